#include "core/viewer/viewercommands.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/remainders/remainderfile.h"
#include "core/viewer/printpages.h"
#include "recording_canvas.h"
#include "test_support.h"

namespace qv {
namespace {

using test::hex;
using test::readBytes;

Placement layoutRecord(uint16_t layout, uint16_t repeat, uint16_t sheetsUpToHere, uint16_t piecesPerRow,
                       uint16_t fullRows, int32_t remainder = -1) {
  Placement r;
  r.layout = layout;
  r.repeat = repeat;
  r.sheetsUpToHere = sheetsUpToHere;
  r.pieceType = 1;
  r.piecesPerRow = piecesPerRow;
  r.fullRows = fullRows;
  r.pieceLength = 500;
  r.pieceWidth = 300;
  r.sheetLength = 1000;
  r.sheetWidth = 600;
  r.remainder = remainder;
  return r;
}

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
    job.layouts = static_cast<uint16_t>(groupLayouts(records).size());
    job.totalSheets = static_cast<int32_t>(layoutTotals(records).sheets);
    RecalcTotals(job, records);
    writeQuoteFile(session.path(session.quoteFileName), job);
    writeLayoutFile(session.path(session.layoutFileName), records);
    session.job = job;
  }
  std::vector<Placement> fourLayouts(int32_t remainderOfSecond = -1) {
    return {layoutRecord(1, 1, 1, 2, 2), layoutRecord(2, 3, 4, 2, 2, remainderOfSecond), layoutRecord(3, 3, 7, 2, 2),
            layoutRecord(4, 2, 9, 2, 1)};
  }
  std::vector<Placement> layoutFile() { return readLayoutFile(session.path(session.layoutFileName)); }
  Job quoteFile() { return readQuoteFile(session.path(session.quoteFileName)); }
};

TEST_F(EraseTest, ErasingAMiddleLayoutRenumbersTheRestAndRecomputesTheTotals) {
  writeJob(fourLayouts());
  session.job.description.set("changed in memory only");
  EXPECT_EQ(eraseLayout(session, 2), 1);

  const std::vector<Placement> after = layoutFile();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], layoutRecord(1, 1, 1, 2, 2));
  EXPECT_EQ(after[1].layout, 2);
  EXPECT_EQ(after[1].sheetsUpToHere, 4);
  EXPECT_EQ(after[2].layout, 3);
  EXPECT_EQ(after[2].sheetsUpToHere, 6);
  // The moved record of the old layout 3, byte for byte.
  const std::vector<uint8_t> bytes = readBytes(session.path(session.layoutFileName));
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
  EXPECT_NEAR(job.totalYield.value(), 100.0 * 20 / 24, 1e-9);
  EXPECT_FALSE(fileExists(session.path("bak.opt")));
}

TEST_F(EraseTest, ErasingTheFirstLayoutStaysOnLayoutOne) {
  writeJob(fourLayouts());
  EXPECT_EQ(eraseLayout(session, 1), 1);
  const std::vector<Placement> after = layoutFile();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].layout, 1);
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
  EXPECT_EQ(job.totalYield.value(), 0.0);

  const std::vector<uint8_t> quoteBefore = readBytes(session.path(session.quoteFileName));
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

TEST_F(EraseTest, AMissingRemainderStoreStopsTheEraseBeforeTheLayoutFileChanges) {
  writeJob(fourLayouts(0));
  const std::vector<uint8_t> layoutBefore = readBytes(session.path(session.layoutFileName));
  const std::vector<uint8_t> quoteBefore = readBytes(session.path(session.quoteFileName));
  EXPECT_THROW(eraseLayout(session, 2), IoError);
  EXPECT_EQ(readBytes(session.path(session.layoutFileName)), layoutBefore);
  EXPECT_EQ(readBytes(session.path(session.quoteFileName)), quoteBefore);
}

TEST(RecalcTotalsTest, SheetSurfaceComesFromTheFirstRecordOfEachCountedLayout) {
  Job job = Job::empty();
  Placement a = layoutRecord(1, 2, 2, 2, 1);
  Placement b = layoutRecord(1, 2, 2, 1, 0);
  b.piecesInPartialRow = 1;
  b.sheetLength = 9999;  // only the first record of a layout gives its sheet
  Placement c = layoutRecord(2, 1, 3, 1, 1);
  Placement extra = layoutRecord(3, 5, 8, 1, 1);  // beyond the job's layouts: pieces count, sheet does not
  job.layouts = 2;
  RecalcTotals(job, {a, b, c, extra});
  EXPECT_EQ(job.piecesUsed, 2 * 2 + 1 * 2 + 1 + 5);
  EXPECT_EQ(job.surfaceUsed, 150000 * 12);
  EXPECT_EQ(job.totalSurface, 600000 * 3);
  EXPECT_NEAR(job.totalYield.value(), 100.0 * 1800000 / 1800000, 1e-9);

  job.layouts = 0;
  RecalcTotals(job, {});
  EXPECT_EQ(job.piecesUsed, 0);
  EXPECT_EQ(job.totalSurface, 0);
  EXPECT_EQ(job.totalYield.raw, (std::array<uint8_t, 6>{}));
}

class PrintPagesTest : public EraseTest {};

TEST_F(PrintPagesTest, EveryLayoutOnAPageOfItsOwnWithItsHeading) {
  writeJob(fourLayouts());
  session.job.material.set("MDF");
  SheetDrawing d;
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
  const auto headings = [&](int page) {
    std::vector<std::string> out;
    for (const auto& t : canvas.texts)
      if (t.page == page && t.font == "Arial") out.push_back(t.text);
    return out;
  };
  EXPECT_EQ(headings(3), (std::vector<std::string>{
                             "Cocina - Sheet MDF 1000x600 mm - Layout 3 of 4, Repeat 3 Sths. (sheets 5 to 7 of 9)",
                             "Pieces 4 c.   Yield 100.00%   Waste 0.00%   Surf. Sheet 0.60m2   Surf. Used  0.60m2"}));
  EXPECT_EQ(headings(4)[1].substr(0, 11), "Pieces 2 c.");
}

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
    p.mayTurn = r % 2;
    p.description.set("Pieza " + std::to_string(r));
  }
  session.job.description.set("Armario");
  // 1000 pixels high, lines of 14 pixels.
  test::RecordingCanvas canvas(800, 1000);
  const int pages = printPieceList(session, canvas);
  EXPECT_EQ(canvas.pages, pages);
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
      if (x.text == "Page " + std::to_string(page) + " of " + std::to_string(pages))
        ++footers;
      else
        lowest = std::max(lowest, x.y + 14);
      if (x.text.find("Pieza ") != std::string::npos) ++rowsSeen;
    }
    EXPECT_EQ(headings, 1) << page;
    EXPECT_EQ(footers, 1) << page;
    EXPECT_LE(lowest, 1000 - 50 - 14) << page;  // nothing runs into the footer
  }
  EXPECT_EQ(rowsSeen, 150);
  EXPECT_EQ(canvas.textsEqual("Rows: 150   Pieces: 300").size(), 1u);
  EXPECT_EQ(canvas.textsEqual("Rows: 150   Pieces: 300")[0].page, pages);
}

}  // namespace
}  // namespace qv
