// The stored records, checked against bytes laid out by hand at their offsets.

#include "core/model/records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/catalog/sheetfile.h"
#include "core/remainders/remainderfile.h"
#include "test_support.h"

namespace qv {
namespace {

// Overwrites in place and never grows b. memcpy checks no bounds, so b must already reach at +
// bytes.size().
void put(std::vector<uint8_t>& b, std::size_t at, const std::vector<uint8_t>& bytes) {
  std::memcpy(b.data() + at, bytes.data(), bytes.size());
}

// A job with every field set, as bytes.
std::vector<uint8_t> sampleJobBytes() {
  // 175 bytes before the rows, 150 rows of 38 and 24 bytes of totals make 5899.
  std::vector<uint8_t> b(5899, 0);
  put(b, 0, test::hex("62 79 3A 20 57 65 6D 62 0D 0A 1B"));  // "by: Wemb" CR LF ESC
  put(b, 11, {3});                                           // cut width
  // A text is a length byte followed by its characters in a field of fixed size. Length 6 ends the
  // text before F1, which must not appear in the decoded description.
  put(b, 12, test::hex("06 43 6F 63 69 6E 61 F1"));          // "Cocina"; the 0xF1 stands behind the text
  // A six-byte real: the first byte is the exponent plus 129, so 0x90 gives 2^15, and the top
  // mantissa bit is implied. AE 0E thus stands for 0x8EAE = 36526, the days since 30 December
  // 1899.
  put(b, 113, test::hex("90 00 00 00 AE 0E"));               // 1 January 2000
  put(b, 119, test::hex("E6 0C"));                           // 3302
  put(b, 121, test::hex("86 09"));                           // 2438
  put(b, 123, test::hex("04 31 38 6D 6D"));                  // "18mm"
  put(b, 144, test::hex("03 4D 44 46"));                     // "MDF"
  // Row 1 at 175: 500 x 300 x 2, turn, "Puerta"
  put(b, 175, test::hex("F4 01 2C 01 02 00 01 06 50 75 65 72 74 61"));
  // Row 150 at 175 + 38 * 149 = 5837: 400 x 400 x 65535, no turn
  put(b, 5837, test::hex("90 01 90 01 FF FF 00"));
  put(b, 5875, test::hex("01 00"));              // TotalPieces 1
  put(b, 5877, test::hex("02 00"));              // PiecesUsed 2
  // The same format: 0x87 gives 2^6 = 64, and 0x48 with the implied bit is 200/128, so 64 x 1.5625
  // = 100.
  put(b, 5879, test::hex("87 00 00 00 00 48"));  // yield 100.0
  put(b, 5885, test::hex("00 00 00 80"));        // TotalSurface = INT32_MIN
  put(b, 5889, test::hex("FF FF FF 7F"));        // SurfaceUsed = INT32_MAX
  put(b, 5893, test::hex("34 12"));              // Layouts 0x1234
  put(b, 5895, test::hex("FE FF FF FF"));        // TotalSheets -2
  return b;
}

TEST(JobRecord, DecodesEveryFieldAtItsOffset) {
  const auto bytes = sampleJobBytes();
  const Job job = Job::fromBytes(bytes.data());
  EXPECT_TRUE(job.hasSignature());
  EXPECT_EQ(job.cutWidth, 3);
  EXPECT_EQ(job.description.str(), "Cocina");
  EXPECT_EQ(job.date.value(), 36526.0);
  EXPECT_EQ(job.sheetLength, 3302);
  EXPECT_EQ(job.sheetWidth, 2438);
  EXPECT_EQ(job.sheetType.str(), "18mm");
  EXPECT_EQ(job.material.str(), "MDF");
  EXPECT_EQ(job.row(1).length, 500);
  EXPECT_EQ(job.row(1).width, 300);
  EXPECT_EQ(job.row(1).quantity, 2);
  EXPECT_EQ(job.row(1).mayTurn, 1);
  EXPECT_EQ(job.row(1).description.str(), "Puerta");
  EXPECT_EQ(job.row(150).length, 400);
  // Shows that the quantity is unsigned and that decoding does not hold it to the 1000 that an
  // import allows.
  EXPECT_EQ(job.row(150).quantity, 65535);
  EXPECT_EQ(job.row(2).length, 0);
  EXPECT_EQ(job.totalPieces, 1);
  EXPECT_EQ(job.piecesUsed, 2);
  EXPECT_EQ(job.totalYield.value(), 100.0);
  // The extreme values would come out differently if the field were read unsigned or with fewer
  // than four bytes.
  EXPECT_EQ(job.totalSurface, INT32_MIN);
  EXPECT_EQ(job.surfaceUsed, INT32_MAX);
  EXPECT_EQ(job.layouts, 0x1234);
  EXPECT_EQ(job.totalSheets, -2);
}

TEST(JobRecord, WritesBackEveryByteIncludingThoseBehindTheTexts) {
  auto bytes = sampleJobBytes();
  for (std::size_t i = 0; i < 40; ++i) bytes[180 + i] ^= 0x5A;  // noise in the description behind the text
  // Bytes that no text length covers, such as the F1 behind "Cocina", have to come back too, so
  // loading and saving a job does not alter them.
  EXPECT_EQ(Job::fromBytes(bytes.data()).toBytes(), bytes);
}

TEST(JobRecord, EmptyJobAndSignature) {
  Job job = Job::empty();
  std::vector<uint8_t> want(5899, 0);
  // An empty job is not all zeros: it starts with a sheet of 3302 x 2438.
  put(want, 119, test::hex("E6 0C 86 09"));
  EXPECT_EQ(job.toBytes(), want);
  EXPECT_FALSE(job.hasSignature());
  job.stampSignature();
  const auto stamped = job.toBytes();
  EXPECT_EQ(std::vector<uint8_t>(stamped.begin(), stamped.begin() + 11), test::hex("62 79 3A 20 57 65 6D 62 0D 0A 1B"));
  // Only the first eight bytes count.
  job.signature[8] = job.signature[9] = job.signature[10] = 0;
  EXPECT_TRUE(job.hasSignature());
  job.stampSignature();
  // Index 7 is the last byte that counts, and a capital B for the small b is enough to fail.
  // Stamping again first restores the bytes cleared above, leaving this as the only difference.
  job.signature[7] = 'B';
  EXPECT_FALSE(job.hasSignature());
}

TEST(PlacementRecord, ThirtyBytesLittleEndian) {
  // Thirteen two-byte fields and a four-byte remainder, 13 x 2 + 4 = 30. The low byte comes first:
  // 2C 01 is 0x012C = 300.
  const auto bytes =
      test::hex("02 00 06 00 2C 01 03 00 E8 03 C8 00 02 00 01 00 04 00 F4 01 C8 00 E6 0C 86 09 FF FF FF FF");
  Placement c;
  c.decode(bytes.data());
  EXPECT_EQ(c.layout, 2);
  EXPECT_EQ(c.sheetsUpToHere, 6);
  EXPECT_EQ(c.pieceType, 300);
  EXPECT_EQ(c.repeat, 3);
  EXPECT_EQ(c.bandStart, 1000);
  EXPECT_EQ(c.rowStart, 200);
  EXPECT_EQ(c.piecesPerRow, 2);
  EXPECT_EQ(c.fullRows, 1);
  EXPECT_EQ(c.piecesInPartialRow, 4);
  EXPECT_EQ(c.pieceLength, 500);
  EXPECT_EQ(c.pieceWidth, 200);
  EXPECT_EQ(c.sheetLength, 3302);
  EXPECT_EQ(c.sheetWidth, 2438);
  // Four FF bytes read as -1, so the remainder field is signed.
  EXPECT_EQ(c.remainder, -1);
  std::vector<uint8_t> out(30);
  c.encode(out.data());
  EXPECT_EQ(out, bytes);
}

TEST(CatalogSheetRecord, FiftySixBytes) {
  std::vector<uint8_t> b(56, 0xCC);  // bytes behind the texts are kept as they are
  put(b, 0, test::hex("03 4D 44 46"));
  put(b, 31, test::hex("04 31 38 6D 6D"));
  put(b, 52, test::hex("E6 0C 86 09"));
  CatalogSheet l;
  l.decode(b.data());
  EXPECT_EQ(l.material.str(), "MDF");
  EXPECT_EQ(l.type.str(), "18mm");
  EXPECT_EQ(l.length, 3302);
  EXPECT_EQ(l.width, 2438);
  // Starts as zeros, so a CC byte that encode failed to write would show in the comparison.
  std::vector<uint8_t> out(56);
  l.encode(out.data());
  EXPECT_EQ(out, b);
}

TEST(RemainderRecord, SixtyNineBytes) {
  // The offsets add up as 4 for the size, 16 for the code, 1 for used, 6 for the date and 21 each
  // for type and material. The material field is shorter here than the 31 bytes it has in the
  // catalog record, so the two layouts cannot be swapped.
  std::vector<uint8_t> b(69, 0);
  put(b, 0, test::hex("B0 04 20 03"));                  // 1200 x 800
  put(b, 4, test::hex("04 52 2D 30 31"));               // "R-01"
  put(b, 20, {1});                                      // used
  put(b, 21, test::hex("90 00 00 00 AE 0E"));           // 1 January 2000
  put(b, 27, test::hex("05 31 35 20 6D 6D"));           // "15 mm"
  put(b, 48, test::hex("08 4D 65 6C 61 6D 69 6E 61"));  // "Melamina"
  Remainder r;
  r.decode(b.data());
  EXPECT_EQ(r.length, 1200);
  EXPECT_EQ(r.width, 800);
  EXPECT_EQ(r.code.str(), "R-01");
  EXPECT_EQ(r.used, 1);
  EXPECT_EQ(r.changed.value(), 36526.0);
  EXPECT_EQ(r.type.str(), "15 mm");
  EXPECT_EQ(r.material.str(), "Melamina");
  std::vector<uint8_t> out(69);
  r.encode(out.data());
  EXPECT_EQ(out, b);
}

}  // namespace
}  // namespace qv
