// The optimization run: repeat counts, the layout file, the job's totals, Stop and Skip, and the
// runs that cannot place everything.

#include <gtest/gtest.h>

#include <thread>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "optimizer_fixture.h"

namespace qv::test {
namespace {

TEST(OptimizerRun, OneLayoutRepeatedOnTwoSheets) {
  JobFixture f;
  // Two by two pieces fill a 3210x2250 sheet exactly, so 8 pieces need the same layout 8 / 4 = 2
  // times. That gives one record with repeat 2, not two records.
  f.prepare(3210, 2250, 0, {{1605, 1125, 8, false}});
  RecordingObserver obs;
  const RunResult r = f.run(99, &obs);
  ASSERT_EQ(r.records.size(), 1u);
  const Placement& c = r.records[0];
  EXPECT_EQ(placement(c), (Choice{1, 0, 0, 2, 2, 0}));
  EXPECT_EQ(c.layout, 1);
  EXPECT_EQ(c.repeat, 2);
  EXPECT_EQ(c.sheetsUpToHere, 2);
  const Job& job = f.session.job;
  EXPECT_EQ(job.layouts, 1);
  EXPECT_EQ(job.totalSheets, 2);
  EXPECT_EQ(job.piecesUsed, 8);
  EXPECT_EQ(job.surfaceUsed, 14445000);
  EXPECT_EQ(job.totalSurface, 14445000);
  EXPECT_EQ(job.totalYield.value(), 100.0);
  // Three labels come from the start of the run and two from the single stored layout, which
  // counts both of its sheets at once.
  EXPECT_EQ(obs.labels, (std::vector<std::string>{"Optimization to 99%", "Sheets Used : 0", "Pieces Used : 0 de 8",
                                                  "Sheets Used : 2", "Pieces Used : 8 de 8"}));
  EXPECT_EQ(r.end, RunEnd::AllPlaced);
  EXPECT_TRUE(r.unplaced.empty());

  // The files: the layout file holds the record, byte for byte; the quote file the totals.
  EXPECT_EQ(readBytes(f.layoutFile()), hex("01 00 02 00 01 00 02 00 00 00 00 00 02 00 02 00 00 00"
                                           "45 06 65 04 8A 0C CA 08 FF FF FF FF"));
  EXPECT_EQ(readQuoteFile(f.quoteFile()), job);
  // The scratch file has the layout once, although it is cut on two sheets.
  EXPECT_EQ(readLayoutFile(f.session.path("telmare.tmp")).size(), 1u);
}

TEST(OptimizerRun, ALayoutForTheRestFollows) {
  JobFixture f;
  // With 4 pieces per sheet, 9 pieces repeat the full layout 9 / 4 = 2 times, rounded down, and
  // leave 1 for a second layout. The sheet count in a record is cumulative: 2, then 2 + 1 = 3.
  f.prepare(3210, 2250, 0, {{1605, 1125, 9, false}});
  const RunResult r = f.run();
  ASSERT_EQ(r.records.size(), 2u);
  EXPECT_EQ(r.records[0].repeat, 2);
  EXPECT_EQ(r.records[0].sheetsUpToHere, 2);
  EXPECT_EQ(r.records[1].layout, 2);
  EXPECT_EQ(r.records[1].repeat, 1);
  EXPECT_EQ(r.records[1].sheetsUpToHere, 3);
  EXPECT_EQ(r.records[1].piecesPerSheet(), 1);
  EXPECT_EQ(f.session.job.totalSheets, 3);
  EXPECT_EQ(f.session.job.layouts, 2);
  EXPECT_EQ(f.session.job.piecesUsed, 9);
}

TEST(OptimizerRun, TheTwoSheetWorkedExample) {
  JobFixture f;
  // Row 1 may turn, so it supplies piece types 1 (1000x700) and 2 (700x1000), and row 2 supplies
  // type 3. Pieces of types 1 and 2 draw on the same quantity of 4: two lie straight and two
  // turned on the first sheet.
  f.prepare(2500, 1600, 0, {{1000, 700, 4, true}, {600, 450, 6, false}});
  const RunResult r = f.run(95);
  EXPECT_EQ(placements(r.records), (std::vector<Choice>{
                                       {1, 0, 0, 1, 2, 0},
                                       {2, 1000, 0, 2, 1, 0},
                                       {3, 1000, 1000, 2, 1, 0},
                                       {3, 0, 0, 2, 2, 0},
                                   }));
  // The first sheet takes 4 large and 2 small pieces in three records; the 4 small ones left make
  // up the second.
  const std::vector<uint16_t> layout{1, 1, 1, 2}, sheetsUpToHere{1, 1, 1, 2};
  for (std::size_t i = 0; i < r.records.size(); ++i) {
    EXPECT_EQ(r.records[i].layout, layout[i]);
    EXPECT_EQ(r.records[i].sheetsUpToHere, sheetsUpToHere[i]);
    EXPECT_EQ(r.records[i].repeat, 1);
  }
  const Job& job = f.session.job;
  EXPECT_EQ(job.layouts, 2);
  EXPECT_EQ(job.totalSheets, 2);
  EXPECT_EQ(job.piecesUsed, 10);
  EXPECT_EQ(job.surfaceUsed, 4420000);
  EXPECT_EQ(job.totalSurface, 8000000);
  // 4 x 700000 + 6 x 270000 = 4420000 of 2 x 4000000 mm², which is 55.25%.
  EXPECT_DOUBLE_EQ(job.totalYield.value(), 55.25);
  EXPECT_DOUBLE_EQ(r.yield, 55.25);
  EXPECT_EQ(r.layouts, 2);
  EXPECT_EQ(r.sheets, 2);
  EXPECT_EQ(r.surfaceUsed, 4420000);
  EXPECT_EQ(r.totalSurface, 8000000);
}

// Requests Stop or Skip when a given sheet begins, as a progress window would.
struct Requester : RecordingObserver {
  // Must point to the optimizer's control before the run starts, since the callbacks use it
  // without a check; runWith sets it.
  RunControl* control = nullptr;
  int stopAtSheet = 0;
  int skipAtFirstBestOfSheet = 0;
  int skipAtStartTimes = 0;
  int current = 0;
  bool skipped = false;
  void sheetStarted(const RunProgress& p, uint16_t l, uint16_t w, int32_t rem) override {
    RecordingObserver::sheetStarted(p, l, w, rem);
    // bestWaste gets no sheet number, so the current one is kept here for it.
    current = p.layoutNumber;
    if (p.layoutNumber == stopAtSheet) control->requestStop();
    if (skipAtStartTimes > 0) control->pause();  // the question is asked as the sheet begins
  }
  // The run calls this while it is held, so the answer has to be given and the pause lifted here.
  // Counting down first lets the next start of the sheet go by without another pause.
  void paused(const RunProgress& p) override {
    RecordingObserver::paused(p);
    --skipAtStartTimes;
    // Skip is set before the pause is lifted, so the run finds the answer as soon as it goes on.
    control->requestSkip();  // answered with Skip
    control->resume();
  }
  void bestWaste(double w) override {
    RecordingObserver::bestWaste(w);
    // A reported waste of 100 does not count: the skip waits for a layout that uses some of the
    // sheet. Later improvements report again, and the skipped flag keeps them from asking twice.
    if (current == skipAtFirstBestOfSheet && w < 100.0 && !skipped) {
      skipped = true;
      control->requestSkip();
    }
  }
};

RunResult runWith(JobFixture& f, Requester& req, uint16_t target = 99) {
  ReferenceSheetSearch search;
  Optimizer optimizer(search);
  optimizer.setObserver(&req);
  // The control belongs to the local optimizer, so the pointer is good only until this function
  // returns.
  req.control = &optimizer.control();
  return f.runAndApply(optimizer, target);
}

// On a 1000x1000 sheet no two of these pieces fit together: two lengths make at least 1600 and two
// widths at least 1400. Each size therefore gives one layout of one piece, repeated 3 times.
const std::vector<Row> kFourSheets{{1000, 900, 3, false}, {900, 800, 3, false}, {800, 700, 3, false}};

TEST(OptimizerRun, StopDuringTheThirdSheetKeepsTheFirstTwo) {
  JobFixture full;
  full.prepare(1000, 1000, 0, kFourSheets);
  const RunResult all = full.run();
  // With fewer than three layouts the stop at sheet 3 would not be reached.
  ASSERT_GE(all.layouts, 3);

  JobFixture f;
  f.prepare(1000, 1000, 0, kFourSheets);
  Requester req;
  // Counts layouts, not physical sheets: layouts 1 and 2 already stand for six sheets when the
  // third begins.
  req.stopAtSheet = 3;
  const RunResult r = runWith(f, req);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(r.end, RunEnd::Stopped);
  EXPECT_EQ(r.layouts, 2);
  const Job& job = f.session.job;
  EXPECT_EQ(job.layouts, 2);
  // Totals counted again from the file must agree with the job, so the discarded sheet has left no
  // trace in either.
  const LayoutTotals t = layoutTotals(readLayoutFile(f.layoutFile()));
  EXPECT_EQ(t.layouts, 2);
  EXPECT_EQ(t.piecesPlaced, job.piecesUsed);
  EXPECT_EQ(t.sheets, job.totalSheets);
  EXPECT_EQ(t.sheetsSurface, job.totalSurface);
  EXPECT_EQ(t.surfaceUsed, job.surfaceUsed);
  EXPECT_EQ(readQuoteFile(f.quoteFile()), job);
  // The first two layouts are those of the full run.
  std::vector<Placement> firstTwo;
  for (const Placement& c : all.records)
    if (c.layout <= 2) firstTwo.push_back(c);
  EXPECT_EQ(r.records, firstTwo);
  // The pieces of the discarded sheet count as not placed, and say why.
  int64_t left = 0;
  for (const UnplacedRow& u : r.unplaced) {
    EXPECT_EQ(u.reason, UnplacedReason::Stopped);
    left += u.quantity;
  }
  // Six of the nine pieces are placed, so 3 must be listed as left over.
  EXPECT_EQ(left, r.totalPieces - r.piecesPlaced);
  EXPECT_GT(left, 0);
}

TEST(OptimizerRun, SkipStoresTheBestSoFarAndGoesOn) {
  JobFixture full;
  full.prepare(2500, 1600, 0, {{1000, 700, 4, true}, {600, 450, 6, false}});
  const RunResult all = full.run();

  JobFixture f;
  f.prepare(2500, 1600, 0, {{1000, 700, 4, true}, {600, 450, 6, false}});
  Requester req;
  req.skipAtFirstBestOfSheet = 1;
  const RunResult r = runWith(f, req);
  EXPECT_EQ(r.end, RunEnd::AllPlaced);
  EXPECT_FALSE(r.stopped);
  ASSERT_FALSE(r.records.empty());
  const SheetLayout first = layoutNumber(r.records, 1);
  const SheetLayout best = layoutNumber(all.records, 1);
  // Layout 1 is the first one found rather than the best, so it wastes more than layout 1 of the
  // full run.
  EXPECT_GT(recordsWaste(first.records, 2500, 1600), recordsWaste(best.records, 2500, 1600));
  EXPECT_GT(r.layouts, 1);
  // Skipping costs sheets, not pieces: 4 + 6 are still placed.
  EXPECT_EQ(r.piecesPlaced, 10);
}

TEST(OptimizerRun, SkipBeforeAnyLayoutLaysTheSheetOutAgain) {
  JobFixture full;
  full.prepare(2500, 1600, 0, {{1000, 700, 4, true}, {600, 450, 6, false}});
  const RunResult all = full.run();

  JobFixture f;
  f.prepare(2500, 1600, 0, {{1000, 700, 4, true}, {600, 450, 6, false}});
  Requester req;
  req.skipAtStartTimes = 1;  // skipped before its search found anything
  const RunResult r = runWith(f, req);
  // Stops the test here if the sheet was not started twice, because the checks below index both
  // starts.
  ASSERT_GE(req.sheetsStarted.size(), 2u);
  EXPECT_EQ(req.pauses, 1);
  EXPECT_EQ(req.sheetsStarted[0], 1);
  EXPECT_EQ(req.sheetsStarted[1], 1);  // the same sheet again
  // With nothing found there is nothing to store, so the skipped attempt leaves no layout and uses
  // up no layout number; the records equal those of an undisturbed run.
  EXPECT_EQ(r.records, all.records);
}

TEST(OptimizerRun, PauseFromAnotherThreadHoldsTheRunUntilTheAnswer) {
  // The window's thread pauses, asks, answers Stop and resumes; the run, on its own thread, waits
  // in between and then takes the answer for the sheet it was on.
  JobFixture f;
  f.prepare(1000, 1000, 0, kFourSheets);
  ReferenceSheetSearch search;
  Optimizer optimizer(search);
  struct Gate : RunObserver {
    // Written on the run's thread and polled on the test's, hence atomic. Layout numbers start at
    // 1, so 0 means not paused yet.
    std::atomic<int> pausedAt{0};
    void paused(const RunProgress& p) override { pausedAt.store(p.layoutNumber); }
  } gate;
  optimizer.setObserver(&gate);
  // Set before the thread starts, so the run is held on its first sheet however the threads are
  // scheduled.
  optimizer.control().pause();
  RunResult r;
  std::thread worker([&] { r = f.runAndApply(optimizer); });
  while (gate.pausedAt.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The answer must come before resume. The other way round, the run could go on, or even finish,
  // before it saw the stop.
  optimizer.control().requestStop();
  optimizer.control().resume();
  // The result is written by the worker, so it may be read only after the join.
  worker.join();
  EXPECT_EQ(gate.pausedAt.load(), 1);
  EXPECT_EQ(r.end, RunEnd::Stopped);
  EXPECT_EQ(r.layouts, 0);
  // Applying a run without layouts leaves an empty layout file, not a missing one.
  EXPECT_EQ(fileSizeBytes(f.layoutFile()), 0u);
}

TEST(OptimizerRun, PiecesThatCannotBePlacedEndTheRunAndSayWhy) {
  struct Case {
    const char* name;
    uint16_t length, width;
    uint8_t cut;
    std::vector<Row> rows;
    int placed;
    UnplacedReason reason;
    const char* text;
  };
  // Both jobs pass preparation, whose fit check ignores the turn flag and the cut width, and fail
  // in the run. In the second, 2000 + 3 = 2003 exceeds the sheet's 2000, but the two 500x400
  // pieces are placed before the run gives up.
  const Case cases[] = {
      {"fits only turned",
       2500,
       3210,
       0,
       {{3000, 2000, 1, false}},
       0,
       UnplacedReason::FitsOnlyTurned,
       "it fits the sheet 2500x3210 only turned, and it may not be turned"},
      {"as long as the sheet with a cut width",
       2000,
       1000,
       3,
       {{500, 400, 2, true}, {2000, 300, 2, false}},
       2,
       UnplacedReason::TooLargeWithCutWidth,
       "with the cut width of 3 mm it does not fit the sheet 2000x1000"},
  };
  for (const Case& c : cases) {
    JobFixture f;
    f.prepare(c.length, c.width, c.cut, c.rows);
    const RunResult r = f.run();
    EXPECT_EQ(r.end, RunEnd::NothingFits) << c.name;
    EXPECT_EQ(r.piecesPlaced, c.placed) << c.name;
    EXPECT_FALSE(r.allPlaced()) << c.name;
    ASSERT_EQ(r.unplaced.size(), 1u) << c.name;
    // The piece that cannot be placed is in the last row of both cases, and rows count from 1.
    EXPECT_EQ(r.unplaced[0].row, static_cast<int>(c.rows.size())) << c.name;
    EXPECT_EQ(r.unplaced[0].quantity, c.rows.back().quantity) << c.name;
    EXPECT_EQ(r.unplaced[0].reason, c.reason) << c.name;
    EXPECT_EQ(r.unplaced[0].text, c.text) << c.name;
    // No empty layout is stored; layout numbers and totals agree with the records.
    const std::vector<Placement> records = readLayoutFile(f.layoutFile());
    const LayoutTotals t = layoutTotals(records);
    EXPECT_EQ(t.layouts, f.session.job.layouts) << c.name;
    EXPECT_EQ(t.piecesPlaced, f.session.job.piecesUsed) << c.name;
    EXPECT_EQ(t.sheets, f.session.job.totalSheets) << c.name;
    // Layout numbers must run 1, 2, 3 without a gap, which an empty layout would break.
    for (std::size_t i = 0; i < groupLayouts(records).size(); ++i)
      EXPECT_EQ(groupLayouts(records)[i].layout, i + 1) << c.name;
  }
}

TEST(OptimizerRun, AJobWithoutPiecesStoresNothing) {
  JobFixture f;
  f.prepare(3302, 2438, 0, {});
  const RunResult r = f.run();
  // Nothing to place counts as everything placed, not as NothingFits.
  EXPECT_EQ(r.end, RunEnd::AllPlaced);
  EXPECT_EQ(r.layouts, 0);
  EXPECT_EQ(fileSizeBytes(f.layoutFile()), 0u);
  const Job job = readQuoteFile(f.quoteFile());
  EXPECT_EQ(job.layouts, 0);
  EXPECT_EQ(job.totalSheets, 0);
  EXPECT_EQ(job.totalSurface, 0);
  // Both surfaces are 0 here, and the yield is expected to be 0 rather than the result of dividing
  // by zero.
  EXPECT_EQ(job.totalYield.value(), 0.0);
}

TEST(OptimizerRun, CountsInFullWidthPastTheSixteenBitFields) {
  // 65537 pieces, one per sheet: the job's 16-bit TotalPieces reads 1, which the 16-bit count of
  // placed pieces meets after the first sheet; the run still places all of them. The surfaces pass
  // 2^31 mm²: the 32-bit fields keep their largest value and the yield comes from the full totals.
  JobFixture f;
  // The pieces have the sheet's full length and nearly its full width, so one fills a sheet and
  // the three sizes make three layouts. 1 + 65535 + 1 = 65537, which is 1 in 16 bits.
  f.prepare(1000, 1000, 0, {{1000, 1000, 1, false}, {1000, 999, 65535, false}, {1000, 998, 1, false}});
  ASSERT_EQ(f.session.job.totalPieces, 1);
  const RunResult r = f.run();
  EXPECT_EQ(r.end, RunEnd::AllPlaced);
  EXPECT_EQ(r.totalPieces, 65537);
  EXPECT_EQ(r.piecesPlaced, 65537);
  EXPECT_EQ(r.layouts, 3);
  EXPECT_EQ(r.sheets, 65537);
  ASSERT_EQ(r.records.size(), 3u);
  EXPECT_EQ(r.records[1].repeat, 65535);
  // 65536 becomes 0 in the record, and 65537 in the next record becomes 1.
  EXPECT_EQ(r.records[1].sheetsUpToHere, (1 + 65535) & 0xFFFF);  // the field holds 16 bits
  EXPECT_EQ(r.records[2].sheetsUpToHere, 65537 & 0xFFFF);
  const Job& job = f.session.job;
  EXPECT_EQ(job.piecesUsed, 1);  // 65537 in 16 bits
  EXPECT_EQ(job.totalSheets, 65537);
  // The LL suffixes matter: 65535 x 999000 is about 65 billion and would overflow a 32-bit int.
  const int64_t used = 1000000LL + 65535LL * 999000 + 998000;
  const int64_t sheets = 65537LL * 1000000;
  EXPECT_EQ(r.surfaceUsed, used);
  EXPECT_EQ(r.totalSurface, sheets);
  EXPECT_EQ(job.surfaceUsed, INT32_MAX);
  EXPECT_EQ(job.totalSurface, INT32_MAX);
  // The full totals give 99.9%. Dividing the two capped fields would give 100%, since both hold
  // the same largest value.
  EXPECT_NEAR(job.totalYield.value(), 100.0 * used / sheets, 1e-9);
}

TEST(OptimizerRun, TheRunLeavesTheSessionAndTheJobsFilesToApplyRun) {
  JobFixture f;
  f.prepare(3210, 2250, 0, {{1605, 1125, 9, false}});
  // Marker bytes in place of an old layout: any write to the file during the run would show.
  writeBytes(f.layoutFile(), std::vector<uint8_t>(30, 0xAB));
  const Job prepared = f.session.job;
  const std::vector<uint8_t> quoteBefore = readBytes(f.quoteFile());
  RunInput input = runInputFor(f.session, 99);
  EXPECT_EQ(input.job, prepared);
  EXPECT_EQ(input.pieceTypes, f.session.pieceTypes);
  EXPECT_EQ(input.sheetSource, kSourceJobSheet);
  EXPECT_EQ(input.workDir, f.session.workDir);

  ReferenceSheetSearch search;
  Optimizer optimizer(search);
  // Works because the input has its own copy of the job, as the later comparison with the prepared
  // job confirms.
  f.session.job = Job::empty();  // the run works on its input, whatever the session holds meanwhile
  const RunResult r = optimizer.run(input);
  EXPECT_EQ(f.session.job, Job::empty());
  EXPECT_EQ(f.session.remaining, RemainingQuantities{});
  EXPECT_EQ(readBytes(f.layoutFile()), std::vector<uint8_t>(30, 0xAB));
  EXPECT_EQ(readBytes(f.quoteFile()), quoteBefore);
  // Its own scratch file holds the last sheet's records.
  EXPECT_EQ(readLayoutFile(f.session.path(kScratchLayoutFile)).size(), 1u);

  // The result: the job with the run's totals, the remaining quantities, the records.
  Job expected = prepared;
  expected.layouts = 2;
  expected.totalSheets = 3;
  expected.piecesUsed = 9;
  expected.surfaceUsed = 9 * 1605 * 1125;
  expected.totalSurface = 3 * 3210 * 2250;
  // 9 of 12 possible pieces give 75%. The job is compared for exact equality, so the value is
  // converted to the job's own number format in the same way.
  expected.totalYield = Real48::fromDouble(static_cast<double>(9 * 1605 * 1125) / (3.0 * 3210 * 2250) * 100.0);
  EXPECT_EQ(r.job, expected);
  EXPECT_EQ(r.remaining, RemainingQuantities{});
  EXPECT_TRUE(r.remaindersTaken.empty());

  // The prepared job goes back first, so the session is as it was when the input was taken.
  f.session.job = prepared;
  EXPECT_EQ(f.session.lastRun, nullptr);
  applyRun(f.session, r);
  // The marker bytes are gone: applyRun, not the run, replaces the layout file.
  EXPECT_EQ(readBytes(f.layoutFile()), encodeLayout(r.records));
  EXPECT_EQ(readQuoteFile(f.quoteFile()), r.job);
  EXPECT_EQ(f.session.job, r.job);
  ASSERT_NE(f.session.lastRun, nullptr);  // kept for the command that started the run
  EXPECT_EQ(f.session.lastRun->records, r.records);
  EXPECT_EQ(f.session.lastRun->job, r.job);
}

TEST(OptimizerRun, ARunReplacesTheOldLayoutFileOnlyAtTheEnd) {
  JobFixture f;
  f.prepare(1000, 1000, 0, kFourSheets);
  writeBytes(f.layoutFile(), std::vector<uint8_t>(90, 0xAB));
  f.session.sheetSource = 3;  // a standard sheet, but there is no MoreUsed.db
  // The error leaves before the layout file is rewritten, so a failed run keeps the 90 old bytes
  // and the earlier result is not lost.
  EXPECT_THROW(f.run(), IoError);
  EXPECT_EQ(readBytes(f.layoutFile()), std::vector<uint8_t>(90, 0xAB));
}

}  // namespace
}  // namespace qv::test
