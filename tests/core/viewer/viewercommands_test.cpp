/*
 * Runs the viewer's commands on real files in a temporary folder: erasing a layout, checking the
 * layouts against the job, and printing the layouts and the piece list. writeJob puts a quote file
 * and a matching layout file on disk and copies the job into the session; a command then works
 * from these, and the test reads the files back or looks at what a recording canvas was told to
 * draw. The session's job and the files can differ, and several tests change one alone to show
 * which of them a command uses. Text helpers are tested without files.
 */
#include "core/viewer/viewercommands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/remainders/remainderfile.h"
#include "core/viewer/printpages.h"
#include "placements.h"
#include "recording_canvas.h"
#include "test_support.h"

namespace qv {
namespace {

using test::hex;
using test::readBytes;

// A placement of 500 x 300 pieces, 150000 in area each, on a 1000 x 600 sheet. Two rows of two
// therefore fill the sheet exactly, which keeps the expected yields simple. A remainder of -1
// marks an ordinary sheet; from 0 up it is the index of a record in the remainder store.
Placement layoutRecord(uint16_t layout, uint16_t repeat, uint16_t sheetsUpToHere, uint16_t piecesPerRow,
                       uint16_t fullRows, int32_t remainder = -1) {
  Placement r = test::placement(layout, repeat, sheetsUpToHere, 1, 500, 300, piecesPerRow, fullRows);
  r.remainder = remainder;
  return r;
}

// Gives each test a temporary work folder and a session whose file names derive from one job name,
// so that commands and tests open the same files through session.path.
class EraseTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::RecordingMessenger messenger;
  Session session{messenger};

  void SetUp() override {
    session.workDir = dir.path().string();
    setJobFileNames(session, "OBRA.KPZ");
  }

  // Four layouts repeated 1, 3, 3 and 2 times: sheets 1, 2-4, 5-7, 8-9.
  void writeJob(std::vector<Placement> records) {
    Job job = Job::empty();
    job.stampSignature();
    job.description.set("Cocina");
    job.totalPieces = 30;
    // The layout count has to be set before recomputeTotals, which adds up sheet surface only for
    // layouts within that count; with 0 the total surface and the yield would come out as zero.
    job.layouts = static_cast<uint16_t>(groupLayouts(records).size());
    job.totalSheets = static_cast<int32_t>(layoutTotals(records).sheets);
    recomputeTotals(job, records);
    writeQuoteFile(session.path(session.quoteFileName), job);
    writeLayoutFile(session.path(session.layoutFileName), records);
    session.job = job;
  }
  // The sheets hold 4, 4, 4 and 2 pieces. The argument makes the second layout, the one most tests
  // erase, use a sheet from the remainder store.
  std::vector<Placement> fourLayouts(int32_t remainderOfSecond = -1) {
    return {layoutRecord(1, 1, 1, 2, 2), layoutRecord(2, 3, 4, 2, 2, remainderOfSecond), layoutRecord(3, 3, 7, 2, 2),
            layoutRecord(4, 2, 9, 2, 1)};
  }
  // Both readers go to the disk on every call, so a test sees what a command wrote and not what
  // the session remembers.
  std::vector<Placement> layoutFile() { return readLayoutFile(session.path(session.layoutFileName)); }
  Job quoteFile() { return readQuoteFile(session.path(session.quoteFileName)); }
};

TEST_F(EraseTest, ErasingAMiddleLayoutRenumbersTheRestAndRecomputesTheTotals) {
  writeJob(fourLayouts());
  session.job.description.set("changed in memory only");
  // The return value is the layout to show next: the one before the erased layout, but never less
  // than 1.
  EXPECT_EQ(eraseLayout(session, 2), 1);

  const std::vector<Placement> after = layoutFile();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], layoutRecord(1, 1, 1, 2, 2));
  EXPECT_EQ(after[1].layout, 2);
  // Layout 2 stood for 3 sheets, so the running counts after it fall by 3: 7 becomes 4 and 9
  // becomes 6.
  EXPECT_EQ(after[1].sheetsUpToHere, 4);
  EXPECT_EQ(after[2].layout, 3);
  EXPECT_EQ(after[2].sheetsUpToHere, 6);
  // The moved record of the old layout 3, byte for byte.
  const std::vector<uint8_t> bytes = readBytes(session.path(session.layoutFileName));
  // Records are 30 bytes long, so bytes 30 to 59 are the second record after the erase.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 30, bytes.begin() + 60),
            hex("02 00 04 00 01 00 03 00 00 00 00 00 02 00 02 00 00 00 F4 01 2C 01 E8 03 58 02 FF FF FF FF"));

  // The job is read again from its quote file, so the change in memory is gone.
  const Job job = quoteFile();
  EXPECT_EQ(session.job, job);
  EXPECT_EQ(job.description.str(), "Cocina");
  EXPECT_EQ(job.layouts, 3);
  EXPECT_EQ(job.totalSheets, 6);
  EXPECT_EQ(job.piecesUsed, 4 + 12 + 4);
  EXPECT_EQ(job.surfaceUsed, 150000 * 20);
  EXPECT_EQ(job.totalSurface, 600000 * 6);
  // 20 pieces of 150000 on 6 sheets of 600000, which have room for 24, give about 83.33 percent.
  EXPECT_NEAR(job.totalYield.value(), 100.0 * 20 / 24, 1e-9);
  EXPECT_FALSE(fileExists(session.path("bak.opt")));
}

TEST_F(EraseTest, ErasingTheFirstLayoutStaysOnLayoutOne) {
  writeJob(fourLayouts());
  EXPECT_EQ(eraseLayout(session, 1), 1);
  const std::vector<Placement> after = layoutFile();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].layout, 1);
  // The erased layout was a single sheet: the running count drops from 4 to 3 and the total from 9
  // to 8, while the repeat of 3 belongs to the layout and stays.
  EXPECT_EQ(after[0].sheetsUpToHere, 3);
  EXPECT_EQ(after[0].repeat, 3);
  EXPECT_EQ(quoteFile().totalSheets, 8);
}

TEST_F(EraseTest, ErasingTheLastLayoutLeavesAnEmptyResultAndThenNothingMoreToErase) {
  writeJob({layoutRecord(1, 2, 2, 2, 2)});
  EXPECT_EQ(eraseLayout(session, 1), 1);
  EXPECT_TRUE(layoutFile().empty());
  Job job = quoteFile();
  EXPECT_EQ(job.layouts, 0);
  EXPECT_EQ(job.totalSheets, 0);
  EXPECT_EQ(job.piecesUsed, 0);
  // With no sheets left there is no surface to divide by, and the yield has to be plain zero.
  EXPECT_EQ(job.totalYield.value(), 0.0);

  const std::vector<uint8_t> quoteBefore = readBytes(session.path(session.quoteFileName));
  // Erasing from an empty result is allowed: it returns 1 again and leaves the quote file as it
  // was, byte for byte.
  EXPECT_EQ(eraseLayout(session, 1), 1);
  EXPECT_EQ(readBytes(session.path(session.quoteFileName)), quoteBefore);
}

TEST_F(EraseTest, ARemainderSheetGoesBackToTheStore) {
  writeJob(fourLayouts(1));
  const std::string store = dir.file("Residuo.db");  // spelt as some installations have it
  for (int i = 0; i < 3; ++i) {
    Remainder r;
    r.length = static_cast<uint16_t>(1000 + i);
    r.width = 600;
    r.code.set("R" + std::to_string(i));
    r.used = 1;
    appendRemainderRecord(store, r);
  }
  // Taken before the erase and changed in one byte, so the comparison also proves that records 0
  // and 2 and the rest of record 1 stay as they were. Records are 69 bytes long and counted from
  // 0, which puts the flag at byte 89.
  std::vector<uint8_t> expected = readBytes(store);
  expected[69 + 20] = 0;  // the used flag of record 1
  eraseLayout(session, 2);
  EXPECT_EQ(readBytes(store), expected);
}

TEST_F(EraseTest, AnOrdinarySheetLeavesTheStoreUntouched) {
  writeJob(fourLayouts());
  const std::string store = dir.file(kRemainderFile);
  Remainder r;
  r.used = 1;
  appendRemainderRecord(store, r);
  const std::vector<uint8_t> before = readBytes(store);
  eraseLayout(session, 2);
  EXPECT_EQ(readBytes(store), before);
}

// The store is updated before the layout and quote files are written. If it cannot be opened, the
// erase ends with both files unchanged and the layout still in place.
TEST_F(EraseTest, AMissingRemainderStoreStopsTheEraseBeforeTheLayoutFileChanges) {
  writeJob(fourLayouts(0));
  const std::vector<uint8_t> layoutBefore = readBytes(session.path(session.layoutFileName));
  const std::vector<uint8_t> quoteBefore = readBytes(session.path(session.quoteFileName));
  EXPECT_THROW(eraseLayout(session, 2), IoError);
  EXPECT_EQ(readBytes(session.path(session.layoutFileName)), layoutBefore);
  EXPECT_EQ(readBytes(session.path(session.quoteFileName)), quoteBefore);
}

TEST(RecomputeTotalsTest, SheetSurfaceComesFromTheFirstRecordOfEachCountedLayout) {
  Job job = Job::empty();
  Placement a = layoutRecord(1, 2, 2, 2, 1);
  Placement b = layoutRecord(1, 2, 2, 1, 0);
  b.piecesInPartialRow = 1;
  b.sheetLength = 9999;  // only the first record of a layout gives its sheet
  Placement c = layoutRecord(2, 1, 3, 1, 1);
  Placement extra = layoutRecord(3, 5, 8, 1, 1);  // beyond the job's layouts: pieces count, sheet does not
  job.layouts = 2;
  recomputeTotals(job, {a, b, c, extra});
  // Layout 1 is repeated twice and has two records, with 2 pieces and 1 piece a sheet: 4 + 2.
  // Layout 2 adds 1 and the extra layout 5, which makes 12.
  EXPECT_EQ(job.piecesUsed, 2 * 2 + 1 * 2 + 1 + 5);
  EXPECT_EQ(job.surfaceUsed, 150000 * 12);
  // Two sheets of layout 1 and one of layout 2. Had the second record's length of 9999 been used,
  // or the extra layout's 5 sheets, the surface would be larger.
  EXPECT_EQ(job.totalSurface, 600000 * 3);
  EXPECT_NEAR(job.totalYield.value(), 100.0 * 1800000 / 1800000, 1e-9);

  job.layouts = 0;
  recomputeTotals(job, {});
  EXPECT_EQ(job.piecesUsed, 0);
  EXPECT_EQ(job.totalSurface, 0);
  EXPECT_EQ(job.totalYield.raw, (std::array<uint8_t, 6>{}));
}

TEST_F(EraseTest, TheLayoutFileIsCheckedAgainstTheJobInMemory) {
  // fourLayouts: 4 x 1 + 4 x 3 + 4 x 3 + 2 x 2 = 32 pieces of 500 x 300 on 1000 x 600 sheets.
  writeJob(fourLayouts());
  // writeJob leaves the sheet size and the piece rows unset, so the session gets a job here that
  // really describes the 32 pieces in the file.
  Job job = Job::empty();
  job.sheetLength = 1000;
  job.sheetWidth = 600;
  job.row(1).length = 500;
  job.row(1).width = 300;
  job.row(1).quantity = 32;
  job.totalPieces = 32;
  session.job = job;
  const std::vector<uint8_t> layoutBefore = readBytes(session.path(session.layoutFileName));
  EXPECT_TRUE(matchLayoutFile(session).matches());
  // Sizes in the layout file include the cut. With a cut width of 4 the job now expects 504 x 304,
  // and the file still says 500 x 300.
  session.job.cutWidth = 4;
  EXPECT_EQ(matchLayoutFile(session).mismatch, LayoutMismatch::PieceSize);
  EXPECT_EQ(readBytes(session.path(session.layoutFileName)), layoutBefore);
  removeFile(session.path(session.layoutFileName));
  EXPECT_THROW((void)matchLayoutFile(session), IoError);
}

// The opening and the closing question are the same for both reasons; the sentence between them
// names the change. Lines are separated by a carriage return alone.
TEST(StaleLayoutsPrintQuestion, NamesWhatChangedAndAsksToGoOn) {
  EXPECT_EQ(staleLayoutsPrintQuestion(LayoutMismatch::Sheet),
            "The layouts were made for an earlier version of the job.\r"
            "The job's sheet has changed since the layouts were made.\r\rPrint them anyway?");
  EXPECT_EQ(staleLayoutsPrintQuestion(LayoutMismatch::PieceTotal),
            "The layouts were made for an earlier version of the job.\r"
            "The piece list has changed since the layouts were made.\r\rPrint them anyway?");
}

// Inherits the work folder and writeJob, since printing starts from the same pair of files as
// erasing.
class PrintPagesTest : public EraseTest {};

TEST_F(PrintPagesTest, AJobCountingMoreLayoutsThanItsFileHoldsPrintsNoEmptyPages) {
  writeJob(fourLayouts());
  session.job.layouts = 65535;  // a damaged or older quote file
  SheetDrawing d;
  test::RecordingCanvas canvas(4800, 6600);
  EXPECT_EQ(printLayouts(session, d, canvas), 4);
  // The canvas starts on page 1 and counts one more for each newPage, so 4 means that no page is
  // begun after the last layout.
  EXPECT_EQ(canvas.pages, 4);
  session.job.layouts = 2;  // fewer: only those, as before
  test::RecordingCanvas two(4800, 6600);
  EXPECT_EQ(printLayouts(session, d, two), 2);
}

TEST_F(PrintPagesTest, EveryLayoutOnAPageOfItsOwnWithItsHeading) {
  writeJob(fourLayouts());
  session.job.material.set("MDF");
  SheetDrawing d;
  // Printing starts from layout 1 whatever layout was on show.
  d.currentSheet = 2;
  test::RecordingCanvas canvas(4800, 6600);
  EXPECT_EQ(printLayouts(session, d, canvas), 4);
  EXPECT_EQ(canvas.pages, 4);
  EXPECT_FALSE(d.toPrinter);
  // Each page has its frame, one white rectangle at (M, 0).
  int frames = 0;
  for (const auto& r : canvas.rects)
    if (r.x1 == 480 && r.y1 == 0 && r.x2 == 4320 && r.y2 == 5280) ++frames;
  EXPECT_EQ(frames, 4);
  // Headings are the texts in Arial; the labels on the pieces use another font, so the font is
  // enough to tell them apart.
  const auto headings = [&](int page) {
    std::vector<std::string> out;
    for (const auto& t : canvas.texts)
      if (t.page == page && t.font == "Arial") out.push_back(t.text);
    return out;
  };
  // The sheet range comes from the layout's last sheet and its repeat: 7 - 3 + 1 = 5, hence sheets
  // 5 to 7.
  EXPECT_EQ(headings(3), (std::vector<std::string>{
                             "Cocina - Sheet MDF 1000x600 mm - Layout 3 of 4, Repeat 3 Sths. (sheets 5 to 7 of 9)",
                             "Pieces 4 c.   Yield 100.00%   Waste 0.00%   Surf. Sheet 0.60m2   Surf. Used  0.60m2"}));
  EXPECT_EQ(headings(4)[1].substr(0, 11), "Pieces 2 c.");
}

// The words of a text, spaces dropped.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST_F(PrintPagesTest, HeadingLinesAreWrappedAndShrunkToEndInsideThePage) {
  // The recording canvas makes every character `size` pixels wide: at 9 points a line of the page
  // below holds (width - width / 10) / 9 characters.
  struct Case {
    const char* name;
    int pageWidth;
    const char* description;
    const char* material;
    int firstLinePoints;  // the font size of the first heading line
    std::size_t lines;    // the lines printed for both heading lines
  };
  const Case cases[] = {
      // 110 and 83 characters on lines of 60: wrapped at spaces, in the heading's own size.
      {"long material, narrow page", 600, "Cocina", "Melamina Roble Natural Textura", 9, 4},
      // A word of 30 characters does not fit in 25 at 9 points: 7 points, 32 characters a line.
      {"one word wider than the page", 250, "Cocina", "MelaminaRobleNaturalTexturados", 7, 9},
      // 100 characters of description: the fault of "...Layout 1 o" cut off at the page's edge.
      {"long description, wide page", 1200,
       "Cocina Familia Ortiz: bajo mesada, alacena, despensa y muebles altos del lavadero con puertas de vid",
       "Melamina Blanca", 9, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeJob(fourLayouts());
    session.job.description.set(c.description);
    session.job.material.set(c.material);
    // Makes sure the job's field holds the whole name; a shortened one would wrap differently and
    // the line counts above would not apply.
    ASSERT_EQ(session.job.material.str(), c.material);
    SheetDrawing d;
    test::RecordingCanvas canvas(c.pageWidth, 6600);
    ASSERT_EQ(printLayouts(session, d, canvas), 4);

    // A second drawing, left in window mode, supplies the heading text to compare with. It draws
    // on the same canvas, but printing has left that on page 4, so the filter for page 1 below
    // keeps its texts out.
    SheetDrawing shown;
    shown.currentSheet = 1;
    const std::vector<std::string> heading = layoutPageHeading(session, shown.drawSheet(session, canvas), shown);
    std::vector<test::RecordingCanvas::Text> printed;
    for (const auto& t : canvas.texts)
      if (t.page == 1 && t.font == "Arial") printed.push_back(t);
    ASSERT_EQ(printed.size(), c.lines);

    // Nothing is lost: the first lines in bold hold the words of the first heading line, in order,
    // the rest in regular those of the second.
    std::vector<std::string> bold, regular;
    for (const auto& t : printed)
      for (const std::string& w : words(t.text)) (t.style == FontStyle::Bold ? bold : regular).push_back(w);
    EXPECT_EQ(bold, words(heading[0]));
    EXPECT_EQ(regular, words(heading[1]));
    // The drawing takes the top eight tenths of the page, down to 5280; the first heading line
    // must lie below that.
    int previousBottom = 6600 * 8 / 10;
    for (const auto& t : printed) {
      SCOPED_TRACE(t.text);
      EXPECT_EQ(t.size, t.style == FontStyle::Bold ? c.firstLinePoints : kHeadingPoints);
      EXPECT_EQ(t.x, c.pageWidth / 10);
      EXPECT_LE(t.x + static_cast<int>(t.text.size()) * t.size, c.pageWidth);
      EXPECT_GT(t.y, previousBottom);  // each line under the one before
      // A text is its size + 4 pixels high on this canvas, so this is the line's lower edge.
      previousBottom = t.y + t.size + 4;
    }
    EXPECT_LE(previousBottom, 6600);
  }
}

// Spaces where a line breaks are dropped; those at the start of the text or between words on one
// line stay. The whole sample is 27 characters, so 27 keeps it on one line and 26 does not. A word
// wider than the line is left whole on its own line, and an empty text still gives one empty line.
TEST(WrapText, BreaksAtSpacesAndKeepsTheSpacingOfEachLine) {
  test::RecordingCanvas canvas;
  canvas.setFontSize(1);  // one pixel a character
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Pieces 4 c.   Yield 100.00%", 27, {"Pieces 4 c.   Yield 100.00%"}},
      {"Pieces 4 c.   Yield 100.00%", 26, {"Pieces 4 c.   Yield", "100.00%"}},
      {"Pieces 4 c.   Yield 100.00%", 11, {"Pieces 4 c.", "Yield", "100.00%"}},
      {"Pieces 4 c.   Yield 100.00%", 10, {"Pieces 4", "c.   Yield", "100.00%"}},
      {"  two  spaces", 8, {"  two", "spaces"}},
      {"unbreakable word", 5, {"unbreakable", "word"}},
      {"", 5, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(wrapText(canvas, c.text, c.width), c.lines) << c.text << " in " << c.width;
}

// The size asked for is an upper limit. The widest word has 7 characters, so a width of 62 gives
// 62 / 7 = 8 and 44 gives 6, rounded down; the length of the whole text does not matter, as it is
// wrapped afterwards.
TEST(FitFontSize, TheLargestSizeAtWhichTheWidestWordFits) {
  test::RecordingCanvas canvas;
  struct Case {
    const char* text;
    int width;
    int points;
    int expected;
  };
  const Case cases[] = {
      {"a very long heading that is wrapped anyway", 63, 9, 9},  // 7 characters at most
      {"a very long heading that is wrapped anyway", 62, 9, 8},
      {"a very long heading", 44, 9, 6},
      {"abcdefghij", 0, 9, 1},  // nothing fits: the smallest size
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitFontSize(canvas, c.text, c.width, c.points), c.expected) << c.text << " in " << c.width;
    EXPECT_EQ(canvas.textWidth("x"), c.expected);  // the canvas is left at that size
  }
}

// printLayouts switches the drawing to the printer while it works. It must switch back when
// reading fails too, or the next draw in the window would use the page's geometry.
TEST_F(PrintPagesTest, TheTargetIsTheWindowAgainWhenTheLayoutFileCannotBeRead) {
  writeJob(fourLayouts());
  removeFile(session.path(session.layoutFileName));
  SheetDrawing d;
  test::RecordingCanvas canvas(4800, 6600);
  EXPECT_THROW(printLayouts(session, d, canvas), IoError);
  EXPECT_FALSE(d.toPrinter);
}

TEST(PieceListPrintout, LongPieceListRunsOverPagesWithHeadingsAndFooters) {
  test::RecordingMessenger m;
  Session session(m);
  for (int r = 1; r <= kMaxRows; ++r) {
    PieceRow& p = session.job.row(r);
    p.length = static_cast<uint16_t>(100 + r);
    p.width = 50;
    p.quantity = 2;
    // Odd rows may turn and even rows may not, which gives the "yes" of row 1 and the "no" of row
    // 150 below.
    p.mayTurn = r % 2;
    p.description.set("Pieza " + std::to_string(r));
  }
  session.job.description.set("Armario");
  // 1000 pixels high, lines of 14 pixels.
  test::RecordingCanvas canvas(800, 1000);
  const int pages = printPieceList(session, canvas);
  EXPECT_EQ(canvas.pages, pages);
  // With at least three pages there is one in the middle, with neither the start nor the end of
  // the list on it.
  ASSERT_GT(pages, 2);

  const PieceListText t = pieceListText(session);
  ASSERT_EQ(t.rows.size(), 150u);
  EXPECT_EQ(t.rows[0], "   1      101       50         2  yes   Pieza 1");
  EXPECT_EQ(t.rows[149], " 150      250       50         2  no    Pieza 150");
  EXPECT_EQ(t.totals[0], "Rows: 150   Pieces: 300");
  int rowsSeen = 0;
  for (int page = 1; page <= pages; ++page) {
    int headings = 0, footers = 0, lowest = 0;
    for (const auto& x : canvas.texts) {
      if (x.page != page) continue;
      if (x.text == t.heading) ++headings;
      // The footer names the total number of pages, so that number has to be known before the
      // first page is drawn.
      if (x.text == "Page " + std::to_string(page) + " of " + std::to_string(pages))
        ++footers;
      else
        lowest = std::max(lowest, x.y + 14);
      if (x.text.find("Pieza ") != std::string::npos) ++rowsSeen;
    }
    EXPECT_EQ(headings, 1) << page;
    EXPECT_EQ(footers, 1) << page;
    // The bottom 50 pixels and one line of 14 above them are kept for the footer, so other text
    // has to end by 936.
    EXPECT_LE(lowest, 1000 - 50 - 14) << page;  // nothing runs into the footer
  }
  // Counted over all pages: a row lost or printed twice at a page break would change the sum.
  EXPECT_EQ(rowsSeen, 150);
  EXPECT_EQ(canvas.textsEqual("Rows: 150   Pieces: 300").size(), 1u);
  EXPECT_EQ(canvas.textsEqual("Rows: 150   Pieces: 300")[0].page, pages);
}

}  // namespace
}  // namespace qv
