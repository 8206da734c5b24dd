/*
 * Checks the names and the contents of the two files of a job, the quote file and the layout file.
 * The layout name is derived from the quote name, and the Session takes both as a pair. A layout
 * file is a run of 30-byte Placement records, which readLayoutFile checks before groupLayouts,
 * layoutTotals and recordPieces work on the decoded list. Later tests patch a sound record field
 * by field to find the exact edge of what is accepted, and give the totals values that no accepted
 * file could hold.
 */
#include "core/model/jobfiles.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/base/errors.h"
#include "core/model/session.h"
#include "placements.h"
#include "test_support.h"

namespace qv {
namespace {

// The cut goes by count and takes no notice of a dot, so trabajo loses ajo, and a name shorter
// than three characters becomes OPT alone. In /tmp/baño the ñ takes two bytes in UTF-8; cutting
// three bytes would give /tmp/baOPT.
TEST(JobFileNames, LayoutNameReplacesTheLastThreeCharacters) {
  struct Case {
    const char* quote;
    const char* layout;
  };
  const Case cases[] = {{"C:\\JOBS\\A.KPZ", "C:\\JOBS\\A.OPT"},
                        {"C:\\OBRAS\\CASA1.KPZ", "C:\\OBRAS\\CASA1.OPT"},
                        {"trabajo", "trabOPT"},
                        {"ab", "OPT"},
                        {"", "OPT"},
                        {"/home/ana/cocina.kpz", "/home/ana/cocina.OPT"},
                        {"/tmp/baño", "/tmp/bOPT"}};  // characters, not bytes
  for (const Case& c : cases) EXPECT_EQ(layoutFileNameFor(c.quote), c.layout) << c.quote;
}

TEST(JobFileNames, SetTogetherAndRefusedWhenUnusable) {
  SilentMessenger m;
  Session s(m);
  setJobFileNames(s, "/jobs/a.kpz");
  EXPECT_EQ(s.quoteFileName, "/jobs/a.kpz");
  EXPECT_EQ(s.layoutFileName, "/jobs/a.OPT");

  const std::string longest = "/" + std::string(75, 'x') + ".kpz";  // 80 characters
  // The limit counts directory and extension too: 1 + 75 + 4 passes, and one more x is refused.
  EXPECT_NO_THROW(setJobFileNames(s, longest));
  EXPECT_THROW(setJobFileNames(s, "/" + std::string(76, 'x') + ".kpz"), IoError);
  // A quote file whose layout file would be itself.
  EXPECT_THROW(setJobFileNames(s, "/jobs/a.opt"), IoError);
  // The comparison disregards case, as the refusal of a.opt shows, whose layout name is a.OPT. OPT
  // maps exactly onto itself.
  EXPECT_THROW(setJobFileNames(s, "OPT"), IoError);
  // A refusal leaves the names as they were.
  EXPECT_EQ(s.quoteFileName, longest);
}

TEST(QuoteFile, ReadsTheFirstRecordAndIgnoresTheRest) {
  test::TempDir dir;
  // The record is 5899 bytes long, and the ten behind it must not matter. Byte 11 is the low byte
  // of the cut width.
  std::vector<uint8_t> bytes(5899 + 10, 0);
  bytes[11] = 4;
  bytes[5899] = 0xAA;
  test::writeBytes(dir.file("a.kpz"), bytes);
  EXPECT_EQ(readQuoteFile(dir.file("a.kpz")).cutWidth, 4);
}

TEST(QuoteFile, ShortFileIsAClearError) {
  test::TempDir dir;
  test::writeBytes(dir.file("short.kpz"), std::vector<uint8_t>(5898, 0));
  try {
    readQuoteFile(dir.file("short.kpz"));
    FAIL();
  } catch (const IoError& e) {
    EXPECT_EQ(e.fileName(), dir.file("short.kpz"));
    EXPECT_EQ(e.reason(), "the file is not a complete quote file");
  }
  EXPECT_THROW(readQuoteFile(dir.file("missing.kpz")), IoError);
}

TEST(QuoteFile, WriteAndReadBackAreIdentical) {
  test::TempDir dir;
  auto job = Job::empty();
  job.stampSignature();
  job.description.set("Kitchen");
  // The comparison below is on raw bytes, because comparing texts would not notice the loss of a
  // byte behind the end of the text. Such bytes have to survive writing and reading.
  job.row(1).description.raw = {};
  job.row(1).description.raw[9] = 0x77;  // a byte behind the (empty) text
  writeQuoteFile(dir.file("j.kpz"), job);
  EXPECT_EQ(test::readBytes(dir.file("j.kpz")).size(), 5899u);
  EXPECT_EQ(readQuoteFile(dir.file("j.kpz")).toBytes(), job.toBytes());
}

Placement rec(uint16_t layout, uint16_t sheetsUpToHere, uint16_t repeat, uint16_t piecesPerRow, uint16_t fullRows,
              uint16_t piecesInPartialRow) {
  // The order of arguments changes here: rec takes sheetsUpToHere before repeat, test::placement
  // takes repeat first. Pieces of 500 x 200 and sheets of 2000 x 800 are fixed, and the totals
  // below count on them.
  Placement c = test::placement(layout, repeat, sheetsUpToHere, 1, 500, 200, piecesPerRow, fullRows, 2000, 800);
  c.piecesInPartialRow = piecesInPartialRow;
  return c;
}

TEST(LayoutFile, GroupsLayoutsAndDerivesTotals) {
  test::TempDir dir;
  // Layouts of 2, 1 and 3 sheets: the third covers sheets 4..6.
  const std::vector<Placement> records = {rec(1, 2, 2, 2, 1, 0), rec(1, 2, 2, 1, 1, 1), rec(2, 3, 1, 0, 0, 4),
                                          rec(3, 6, 3, 2, 3, 0)};
  writeLayoutFile(dir.file("a.OPT"), records);
  EXPECT_EQ(test::readBytes(dir.file("a.OPT")).size(), 4u * 30u);
  const auto back = readLayoutFile(dir.file("a.OPT"));
  ASSERT_EQ(back, records);
  // Records with the same layout number form one layout, so the first two join and four records
  // give three layouts.
  const auto layouts = groupLayouts(back);
  ASSERT_EQ(layouts.size(), 3u);
  EXPECT_EQ(layouts[0].records.size(), 2u);
  EXPECT_EQ(layouts[2].sheetsUpToHere - layouts[2].repeat + 1, 4);
  EXPECT_EQ(layoutNumber(back, 2).records.size(), 1u);
  EXPECT_TRUE(layoutNumber(back, 9).records.empty());

  const LayoutTotals t = layoutTotals(back);
  // A record places piecesPerRow x fullRows + piecesInPartialRow pieces on a sheet, times repeat:
  // 4 + 4 + 4 + 18 = 30. Sheets are counted per layout and not per record, 2 + 1 + 3 = 6, or the
  // shared sheets of layout 1 would count twice.
  EXPECT_EQ(t.piecesPlaced, (2 + 2) * 2 + 4 + 6 * 3);
  EXPECT_EQ(t.surfaceUsed, 100000 * t.piecesPlaced);
  EXPECT_EQ(t.sheetsSurface, 1600000 * 6);
  EXPECT_EQ(t.sheets, 6);
  EXPECT_EQ(t.layouts, 3);
  // Each piece carries the cut width once along each side: at 4 mm a 500 x 200 placement is 496 x 196.
  EXPECT_EQ(netPieceArea(back, 4), int64_t{496} * 196 * t.piecesPlaced);
  EXPECT_EQ(netPieceArea(back, 0), t.surfaceUsed);
}

TEST(LayoutFile, EmptyFileIsAnEmptyResult) {
  test::TempDir dir;
  test::writeBytes(dir.file("e.OPT"), {});
  EXPECT_TRUE(readLayoutFile(dir.file("e.OPT")).empty());
  EXPECT_EQ(layoutTotals({}).sheets, 0);
}

TEST(LayoutFile, PieceRectanglesOfARecord) {
  Placement c = rec(1, 1, 1, 2, 2, 1);
  c.bandStart = 1000;
  c.rowStart = 100;
  const auto pieces = recordPieces(c);
  // Full rows of two start at x 1000 and y 100, with steps of 500 and 200. The partial row follows
  // them at 100 + 2 x 200 = 500 and starts at bandStart again.
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[1].x, 1500);
  EXPECT_EQ(pieces[1].y, 100);
  EXPECT_EQ(pieces[3].y, 300);
  EXPECT_EQ(pieces[4].x, 1000);  // the partial row
  EXPECT_EQ(pieces[4].y, 500);
  // No full rows and 4 pieces in the partial row: one row at rowStart.
  const auto partial = recordPieces(rec(1, 1, 1, 2, 0, 4));
  ASSERT_EQ(partial.size(), 4u);
  EXPECT_EQ(partial[3].x, 1500);
  EXPECT_EQ(partial[3].y, 0);
}

// A record as a run with a cut width of 3 writes it: pieces of 1220 x 400 (1223 x 403 with the cut),
// one per row, three rows, on a sheet of 2440 x 1220, cut twice.
const char* const kSoundRecord =
    "01 00  01 00  01 00  02 00  00 00  00 00  01 00  03 00  00 00  C7 04  93 01  88 09  C4 04  FF FF FF FF";

struct Patch {
  std::size_t offset;  // of a 16-bit field
  uint16_t value;
};
// Works on a fresh copy, so cases cannot affect one another, and writes the low byte first, as the
// record stores its fields. An offset must lie inside the record with room for two bytes.
std::vector<uint8_t> patched(const char* record, std::initializer_list<Patch> patches) {
  std::vector<uint8_t> b = test::hex(record);
  for (const Patch& p : patches) {
    b[p.offset] = static_cast<uint8_t>(p.value);
    b[p.offset + 1] = static_cast<uint8_t>(p.value >> 8);
  }
  return b;
}
// Offsets of the record's fields.
constexpr std::size_t kType = 4, kBandStart = 8, kRowStart = 10, kPerRow = 12, kFullRows = 14, kPartial = 16,
                      kPieceLength = 18, kPieceWidth = 20, kSheetLength = 22, kSheetWidth = 24;

TEST(LayoutFile, DamagedRecordsAreRefusedWithTheirNumber) {
  struct Case {
    std::vector<uint8_t> record;
    const char* fault;  // "" for a sound record
  };
  // Both directions allow 255 mm past the edge: 1472 + 1223 = 2695 = 2440 + 255 along the length,
  // 266 + 3 x 403 = 1475 = 1220 + 255 across, and 1 mm more is refused. The overhang must also be
  // smaller than the piece: 49 x 50 = 2450 is 10 over and passes, 50 x 50 = 2500 is 60 over and is
  // refused. The piece count may reach 65535.
  const Case cases[] = {
      {test::hex(kSoundRecord), ""},
      {patched(kSoundRecord, {{kSheetLength, 0}, {kSheetWidth, 0}}), "its sheet of 0 x 0 mm has no size"},
      {patched(kSoundRecord, {{kSheetWidth, 0}}), "its sheet of 2440 x 0 mm has no size"},
      {patched(kSoundRecord, {{kType, 0}}), ""},
      {patched(kSoundRecord, {{kType, 300}}), ""},
      {patched(kSoundRecord, {{kType, 301}}), "its piece type 301 is not one of 0 to 300"},
      {patched(kSoundRecord, {{kType, 65535}}), "its piece type 65535 is not one of 0 to 300"},
      {patched(kSoundRecord, {{kPerRow, 65535}, {kFullRows, 65535}}), "it holds 4294836225 pieces on one sheet"},
      {patched(kSoundRecord, {{kPieceLength, 0}}), "its pieces of 0 x 403 mm have no size"},
      {patched(kSoundRecord, {{kPieceWidth, 0}}), "its pieces of 1223 x 0 mm have no size"},
      // Along the length: the last piece's cut may pass the edge by up to 255 mm.
      {patched(kSoundRecord, {{kBandStart, 1217}}), ""},
      {patched(kSoundRecord, {{kBandStart, 1472}}), ""},
      {patched(kSoundRecord, {{kBandStart, 1473}}), "its pieces reach beyond its sheet of 2440 x 1220 mm"},
      {patched(kSoundRecord, {{kPerRow, 3}}), "its pieces reach beyond its sheet of 2440 x 1220 mm"},
      {patched(kSoundRecord, {{kFullRows, 2}, {kPartial, 3}}), "its pieces reach beyond its sheet of 2440 x 1220 mm"},
      // Across the width, a partial row counting as a row.
      {patched(kSoundRecord, {{kRowStart, 266}}), ""},
      {patched(kSoundRecord, {{kRowStart, 267}}), "its pieces reach beyond its sheet of 2440 x 1220 mm"},
      {patched(kSoundRecord, {{kFullRows, 4}}), "its pieces reach beyond its sheet of 2440 x 1220 mm"},
      {patched(kSoundRecord, {{kFullRows, 3}, {kPartial, 1}, {kRowStart, 10}}),
       "its pieces reach beyond its sheet of 2440 x 1220 mm"},
      // The cut may pass the edge by less than the piece: 49 pieces of 50 mm on 2440 mm, not 50.
      {patched(kSoundRecord, {{kPieceLength, 50}, {kPerRow, 49}}), ""},
      {patched(kSoundRecord, {{kPieceLength, 50}, {kPerRow, 50}}),
       "its pieces reach beyond its sheet of 2440 x 1220 mm"},
      // The most pieces one record holds.
      {patched(kSoundRecord, {{kSheetLength, 65535},
                              {kSheetWidth, 1},
                              {kPieceLength, 1},
                              {kPieceWidth, 1},
                              {kPerRow, 65535},
                              {kFullRows, 1}}),
       ""},
      {patched(kSoundRecord, {{kSheetLength, 65535},
                              {kSheetWidth, 2},
                              {kPieceLength, 1},
                              {kPieceWidth, 1},
                              {kPerRow, 65535},
                              {kFullRows, 1},
                              {kPartial, 1}}),
       "it holds 65536 pieces on one sheet"},
      // A record without pieces places nothing, wherever it says.
      {patched(kSoundRecord, {{kPerRow, 0}, {kFullRows, 0}, {kBandStart, 65535}, {kRowStart, 65535}}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    test::TempDir dir;
    const std::string file = dir.file("a.OPT");
    // The case goes behind two sound records, so a refusal must name record 3 and a sound case
    // must still yield three records.
    test::writeBytes(file, test::concat({test::hex(kSoundRecord), test::hex(kSoundRecord), c.record}));
    Placement record;
    record.decode(c.record.data());
    if (*c.fault == '\0') {
      const std::vector<Placement> read = readLayoutFile(file);
      ASSERT_EQ(read.size(), 3u);
      EXPECT_EQ(read[2], record);
      EXPECT_FALSE(placementFault(record).has_value());
      EXPECT_EQ(recordPieces(record).size(), static_cast<std::size_t>(record.piecesPerSheet()));
    } else {
      try {
        readLayoutFile(file);
        ADD_FAILURE() << "read";
      } catch (const IoError& e) {
        EXPECT_EQ(e.fileName(), file);
        EXPECT_EQ(e.reason(), std::string("record 3 is damaged: ") + c.fault);
      }
      // placementFault gives the bare reason, which readLayoutFile puts behind the record number,
      // and recordPieces gives no rectangles for the same record. The three must agree on what is
      // damaged.
      EXPECT_EQ(placementFault(record), std::optional<std::string>(c.fault));
      EXPECT_TRUE(recordPieces(record).empty());
    }
  }
}

TEST(LayoutFile, PiecesOfTheCutWidthSlackStayInsideTheirBounds) {
  // The last piece of a row may pass the sheet's edge by its cut; the rectangles say where it is.
  Placement r;
  r.decode(patched(kSoundRecord, {{kBandStart, 1472}, {kRowStart, 266}}).data());
  const auto pieces = recordPieces(r);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[2].x, 1472);
  // Across the width the last piece ends at 1072 + 403 = 1475, which is also 255 mm past its edge
  // of 1220.
  EXPECT_EQ(pieces[2].y, 266 + 2 * 403);
  EXPECT_EQ(pieces[2].x + pieces[2].length, 2440 + 255);
}

TEST(LayoutFile, TotalsOfRecordsNoFileHoldsDoNotOverflow) {
  Placement r;
  // decode takes the fields without judging them, so layoutTotals has to cope with such values by
  // itself.
  r.decode(
      test::hex("01 00 FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF").data());
  const LayoutTotals t = layoutTotals({r, r});
  // This is 65535 full rows of 65535 pieces and a partial row of as many. The piece count, about
  // 5.6e14, fits 64 bits, but times a piece area of 65535 x 65535 it does not, so the surface
  // stops at the maximum. The sheets count once, since both records belong to layout 1.
  const int64_t perSheet = int64_t{65535} * 65535 + 65535;
  EXPECT_EQ(t.piecesPlaced, 2 * perSheet * 65535);
  EXPECT_EQ(t.surfaceUsed, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(t.sheetsSurface, int64_t{65535} * 65535 * 65535);
  EXPECT_EQ(t.sheets, 65535);
  EXPECT_TRUE(recordPieces(r).empty());
}

}  // namespace
}  // namespace qv
