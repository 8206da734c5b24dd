/*
 * Checks fixed-capacity strings, stored as a length byte followed by one-byte characters, and the
 * conversion between UTF-8 and code page 1252 that they rely on. Text goes in through set, which
 * converts and cuts it, and comes out through str as UTF-8; read and write move the whole field,
 * including bytes beyond the current length.
 */
#include "core/base/shortstring.h"

#include <gtest/gtest.h>

#include "core/base/cp1252.h"
#include "test_support.h"

namespace qv {
namespace {

TEST(ShortString, LongTextIsCutToCapacity) {
  ShortString<100> description;
  description.set(std::string(120, 'x'));
  EXPECT_EQ(description.length(), 100u);
  ShortString<30> piece;
  piece.set(std::string(40, 'p'));
  EXPECT_EQ(piece.bytes(), std::string(30, 'p'));
  ShortString<20> type;
  type.set("abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(type.str(), "abcdefghijklmnopqrst");
}

TEST(ShortString, CutCountsCharactersNotUtf8Bytes) {
  ShortString<5> s;
  s.set("ñññññññ");  // two UTF-8 bytes each, one stored byte each
  EXPECT_EQ(s.length(), 5u);
  EXPECT_EQ(s.str(), "ñññññ");
  // raw[0] is the length byte, so the text starts at raw[1]; 0xF1 is ñ in code page 1252.
  EXPECT_EQ(s.raw[1], 0xF1);
}

TEST(ShortString, BytesBehindTheTextSurviveReadAndWrite) {
  const auto stored = test::hex("03 41 42 43 FF EE DD");
  ShortString<6> s;
  s.read(stored.data());
  EXPECT_EQ(s.str(), "ABC");
  std::vector<uint8_t> out(7);
  s.write(out.data());
  EXPECT_EQ(out, stored);
  // Storing a shorter text keeps what stood behind it.
  s.set("Z");
  s.write(out.data());
  EXPECT_EQ(out, test::hex("01 5A 42 43 FF EE DD"));
}

TEST(ShortString, LengthByteAboveCapacityReadsAsCapacity) {
  const auto stored = test::hex("09 61 62 63");
  // The stored length is 9 but the field holds 3 characters; taking it as 3 keeps str inside the
  // field.
  ShortString<3> s;
  s.read(stored.data());
  EXPECT_EQ(s.str(), "abc");
}

TEST(Cp1252, MapsTheSpecialRangeBothWays) {
  struct Case {
    const char* utf8;
    const char* bytes;
  };
  const Case cases[] = {{"€", "\x80"},           {"Cotización", "Cotizaci\xF3n"},
                        {"lámina", "l\xE1mina"}, {"“x”", "\x93x\x94"},
                        {"Œ™", "\x8C\x99"},      {"plain", "plain"}};
  for (const Case& c : cases) {
    EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8) << c.utf8;
  }
}

// The arrow is three UTF-8 bytes but one character, so it gives a single question mark. The five
// bytes listed have no character in code page 1252, yet they must come back unchanged from a trip
// through UTF-8.
TEST(Cp1252, UnmappableBecomesQuestionMarkAndUndefinedBytesSurvive) {
  EXPECT_EQ(utf8ToCp1252("a→b"), "a?b");
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8("\x81\x8D\x8F\x90\x9D")), "\x81\x8D\x8F\x90\x9D");
  EXPECT_EQ(utf8Length("año"), 3u);
}

}  // namespace
}  // namespace qv
