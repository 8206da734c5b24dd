// The fewest-sheets planner: its layouts are sound two-stage layouts that the layout file stores,
// its plans never use more sheets than the per-sheet run, its bound is the known minimum on jobs
// small enough to check by hand, and Stop keeps a complete plan.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../optimizer/optimizer_fixture.h"
#include "core/model/jobfiles.h"
#include "core/optimizer/default_search.h"
#include "core/planner/fewestsheets.h"
#include "core/planner/layouts.h"
#include "core/planner/master.h"
#include "core/planner/workers.h"

namespace qv {
namespace {

using test::JobFixture;
using test::Row;

struct Box {
  int x0, y0, x1, y1;
};

// Whether the pieces form a two-stage layout with bands along x (transposed: along y): every
// band is a strip of the sheet that no piece crosses, and within it every row is a strip that no
// piece crosses, holding pieces of one extent across, side by side from the row's start.
bool twoStage(std::vector<Box> pieces, bool transposed) {
  if (transposed)
    for (Box& b : pieces) b = {b.y0, b.x0, b.y1, b.x1};
  std::sort(pieces.begin(), pieces.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
  std::size_t i = 0;
  while (i < pieces.size()) {
    int end = pieces[i].x1;
    std::size_t j = i;
    while (j < pieces.size() && pieces[j].x0 < end) end = std::max(end, pieces[j++].x1);
    // pieces[i, j) are one band; its rows by their extent across.
    std::vector<Box> band(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                          pieces.begin() + static_cast<std::ptrdiff_t>(j));
    std::sort(band.begin(), band.end(), [](const Box& a, const Box& b) { return a.y0 < b.y0; });
    std::size_t r = 0;
    while (r < band.size()) {
      std::size_t s = r;
      while (s < band.size() && band[s].y0 < band[r].y1) {
        if (band[s].y0 != band[r].y0 || band[s].y1 != band[r].y1) return false;
        ++s;
      }
      r = s;
    }
    i = j;
  }
  return true;
}

// Everything a plan's result must satisfy: sound records numbered as a run numbers them, pieces
// inside the sheet and apart, two-stage layouts, the fullest layout first, quantities conserved and
// totals equal to the sums.
void checkPlan(const RunResult& r, const Session& s, const std::string& context) {
  SCOPED_TRACE(context);
  const Job& job = s.job;
  const PieceTypeTable& table = s.pieceTypes;
  const std::vector<SheetLayout> layouts = groupLayouts(r.records);
  ASSERT_EQ(static_cast<int>(layouts.size()), r.layouts);
  int64_t sheets = 0, pieces = 0, surface = 0;
  int64_t lastSurface = INT64_MAX;
  std::map<int, int64_t> placed;
  for (std::size_t n = 0; n < layouts.size(); ++n) {
    const SheetLayout& l = layouts[n];
    ASSERT_EQ(l.layout, n + 1);
    ASSERT_GE(l.repeat, 1);
    sheets += l.repeat;
    EXPECT_EQ(l.sheetsUpToHere, sheets);
    std::vector<Box> boxes;
    int64_t layoutSurface = 0;
    for (const Placement& c : l.records) {
      EXPECT_FALSE(placementFault(c)) << *placementFault(c);
      EXPECT_EQ(c.repeat, l.repeat);
      EXPECT_EQ(c.sheetsUpToHere, l.sheetsUpToHere);
      EXPECT_EQ(c.sheetLength, job.sheetLength);
      EXPECT_EQ(c.sheetWidth, job.sheetWidth);
      EXPECT_EQ(c.remainder, -1);
      ASSERT_GE(c.pieceType, 1);
      const PieceType& e = table[c.pieceType];
      EXPECT_EQ(c.pieceLength, e.length);
      EXPECT_EQ(c.pieceWidth, e.width);
      const PieceRow& p = job.row(e.row);
      const bool turned = c.pieceLength != p.length + job.cutWidth;
      if (turned) {
        EXPECT_NE(p.mayTurn, 0) << "a piece that may not turn is turned";
      }
      for (const PieceRect& q : recordPieces(c)) {
        EXPECT_LE(q.x + q.length, job.sheetLength);
        EXPECT_LE(q.y + q.width, job.sheetWidth);
        boxes.push_back({q.x, q.y, q.x + q.length, q.y + q.width});
      }
      placed[e.row] += c.piecesPerSheet() * l.repeat;
      pieces += c.piecesPerSheet() * l.repeat;
      layoutSurface += int64_t{e.length} * e.width * c.piecesPerSheet();
    }
    for (std::size_t a = 0; a < boxes.size(); ++a)
      for (std::size_t b = a + 1; b < boxes.size(); ++b)
        EXPECT_FALSE(boxes[a].x0 < boxes[b].x1 && boxes[b].x0 < boxes[a].x1 && boxes[a].y0 < boxes[b].y1 &&
                     boxes[b].y0 < boxes[a].y1)
            << "layout " << l.layout << ": pieces overlap";
    EXPECT_TRUE(twoStage(boxes, false) || twoStage(boxes, true)) << "layout " << l.layout << " is not two-stage";
    EXPECT_LE(layoutSurface, lastSurface) << "layout " << l.layout << " is fuller than the one before it";
    lastSurface = layoutSurface;
    surface += layoutSurface * l.repeat;
  }
  for (int row = 1; row <= kMaxRows; ++row)
    EXPECT_EQ(placed[row] + r.remaining[row], job.row(row).quantity) << "row " << row;
  EXPECT_EQ(r.sheets, sheets);
  EXPECT_EQ(r.piecesPlaced, pieces);
  EXPECT_EQ(r.surfaceUsed, surface);
  EXPECT_EQ(r.totalSurface, int64_t{job.sheetLength} * job.sheetWidth * sheets);
  EXPECT_EQ(r.job.totalSheets, sheets);
  EXPECT_EQ(r.job.layouts, r.layouts);
  EXPECT_EQ(r.job.piecesUsed, static_cast<uint16_t>(pieces));
  EXPECT_EQ(r.job.surfaceUsed, surface);
  EXPECT_EQ(r.job.totalSurface, r.totalSurface);
  EXPECT_TRUE(r.fewestSheets);
  EXPECT_LE(r.lowerBound, r.sheets);
}

RunResult planAndApply(JobFixture& f, double seconds, PlanObserver* observer = nullptr, int threads = 0) {
  FewestSheetsPlanner planner;
  planner.setObserver(observer);
  PlanOptions options;
  options.timeLimitSeconds = seconds;
  options.searchThreads = threads;
  const RunResult r = planner.plan(runInputFor(f.session, 99), options);
  applyRun(f.session, r);
  return r;
}

TEST(FewestSheets, TheNinePiecesOfAJobGoOnOneSheet) {
  JobFixture f;
  f.prepare(
      2440, 1830, 3,
      {{1500, 300, 2, false}, {1200, 450, 3, true}, {900, 900, 1, false}, {450, 350, 2, true}, {700, 500, 1, true}});
  const RunResult r = planAndApply(f, 5.0);
  checkPlan(r, f.session, "nine pieces");
  EXPECT_TRUE(r.allPlaced());
  EXPECT_EQ(r.end, RunEnd::AllPlaced);
  EXPECT_EQ(r.sheets, 1);
  EXPECT_EQ(r.lowerBound, 1);
  EXPECT_TRUE(r.provenFewest());
  // The layout file holds what the result holds, and the viewer's reader takes it.
  EXPECT_EQ(readLayoutFile(f.session.path(f.session.layoutFileName)), r.records);
}

// Jobs whose fewest sheets follow by hand (the bound is more than the pieces' area suggests).
TEST(FewestSheets, TheBoundIsTheKnownMinimumOnSmallJobs) {
  struct Case {
    const char* name;
    uint16_t length, width;
    uint8_t cut;
    std::vector<Row> rows;
    int64_t fewest;
  };
  const std::vector<Case> cases = {
      // One 600 x 600 piece a sheet: four sheets, where the area says two.
      {"one a sheet", 1000, 1000, 0, {{600, 600, 4, false}}, 4},
      // At most four 500 x 400 pieces on a two-stage layout of 1000 x 1000: nine take three sheets.
      {"four a sheet", 1000, 1000, 0, {{500, 400, 9, true}}, 3},
      // Two 497 x 497 a sheet, but one with a cut width of 4 mm: three pieces take two or three.
      {"cut width", 1000, 600, 0, {{497, 497, 3, false}}, 2},
      {"only one with the cut width", 1000, 600, 4, {{497, 497, 3, false}}, 3},
      // The long pieces fit only across the width, side by side along the length.
      {"across", 1000, 2000, 0, {{300, 1900, 6, false}}, 2},
  };
  for (const Case& c : cases) {
    JobFixture f;
    f.prepare(c.length, c.width, c.cut, c.rows);
    const RunResult r = planAndApply(f, 5.0);
    checkPlan(r, f.session, c.name);
    EXPECT_TRUE(r.allPlaced()) << c.name;
    EXPECT_EQ(r.lowerBound, c.fewest) << c.name;
    EXPECT_EQ(r.sheets, c.fewest) << c.name;
  }
}

// Random small jobs: the plan is sound, never uses more sheets than the per-sheet run, and is the
// same plan when made again.
TEST(FewestSheets, NeverMoreSheetsThanThePerSheetRunOnRandomJobs) {
  std::mt19937 random(20240611);
  for (int n = 0; n < 6; ++n) {
    std::uniform_int_distribution<int> rows(2, 6), size(120, 1100), quantity(1, 7);
    std::vector<Row> job;
    const int count = rows(random);
    for (int k = 0; k < count; ++k)
      job.push_back({static_cast<uint16_t>(size(random)), static_cast<uint16_t>(size(random) / 2 + 60),
                     static_cast<uint16_t>(quantity(random)), (random() & 1) != 0});
    const uint8_t cut = n % 2 == 0 ? 0 : 3;
    const std::string name = "job " + std::to_string(n);

    JobFixture perSheet;
    perSheet.prepare(2440, 1220, cut, job);
    const std::unique_ptr<SheetSearch> search = makeDefaultSheetSearch();
    const RunResult each = perSheet.run(*search);

    JobFixture f;
    f.prepare(2440, 1220, cut, job);
    const RunResult r = planAndApply(f, 5.0);
    checkPlan(r, f.session, name);
    EXPECT_EQ(r.piecesPlaced, each.piecesPlaced) << name;
    EXPECT_LE(r.sheets, each.sheets) << name;
    EXPECT_GE(r.lowerBound, 1) << name;

    const RunResult again = planAndApply(f, 5.0);
    if (r.provenFewest()) {
      EXPECT_EQ(again.records, r.records) << name;
    }
  }
}

// Pieces that fit the sheet in no orientation they may take stay unplaced, with the per-sheet
// run's reason; the others are planned.
TEST(FewestSheets, PiecesThatFitNoSheetAreUnplacedWithTheirReason) {
  JobFixture f;
  f.prepare(2000, 1000, 4, {{400, 300, 5, true}, {2000, 500, 2, false}, {900, 1500, 1, false}});
  const RunResult r = planAndApply(f, 5.0);
  checkPlan(r, f.session, "unplaced");
  EXPECT_EQ(r.end, RunEnd::NothingFits);
  EXPECT_EQ(r.piecesPlaced, 5);
  ASSERT_EQ(r.unplaced.size(), 2u);
  EXPECT_EQ(r.unplaced[0].reason, UnplacedReason::TooLargeWithCutWidth);
  EXPECT_EQ(r.unplaced[0].text, "with the cut width of 4 mm it does not fit the sheet 2000x1000");
  EXPECT_EQ(r.unplaced[1].reason, UnplacedReason::FitsOnlyTurned);
  EXPECT_EQ(r.unplaced[1].quantity, 1);
}

// Presses Stop at the first progress report and keeps the last one.
class StopAtOnce : public PlanObserver {
 public:
  explicit StopAtOnce(RunControl& control) : control_(control) {}
  void planProgress(const PlanProgress& p) override {
    control_.requestStop();
    last = p;
    reports += 1;
  }
  PlanProgress last;
  int reports = 0;

 private:
  RunControl& control_;
};

// Twelve rows of three to six pieces, a third of them not turnable: a job the plan takes a while
// over.
void prepareTwelveRows(JobFixture& f) {
  std::vector<Row> rows;
  for (int k = 0; k < 12; ++k)
    rows.push_back({static_cast<uint16_t>(230 + 61 * k), static_cast<uint16_t>(150 + 37 * k),
                    static_cast<uint16_t>(3 + k % 4), k % 3 != 0});
  f.prepare(2440, 1830, 3, rows);
}

TEST(FewestSheets, StopKeepsACompletePlan) {
  JobFixture f;
  prepareTwelveRows(f);
  FewestSheetsPlanner planner;
  StopAtOnce stop(planner.control());
  planner.setObserver(&stop);
  PlanOptions options;
  options.timeLimitSeconds = 30.0;
  const RunResult r = planner.plan(runInputFor(f.session, 99), options);
  applyRun(f.session, r);
  checkPlan(r, f.session, "stopped");
  EXPECT_TRUE(r.allPlaced());
  EXPECT_GE(stop.reports, 1);
  // The last report is the plan's own.
  EXPECT_EQ(stop.last.bestSheets, r.sheets);
  EXPECT_EQ(stop.last.lowerBound, r.lowerBound);
}

// A plan cut short by a short limit (in the middle of its column generation or of a residual
// rounding, whose rounds of new layouts follow the time left) or by a Stop at once is complete and
// about as good as the per-sheet run's: it is not completed from layouts of one item each, a sheet
// for every row.
TEST(FewestSheets, APlanCutShortIsCompleteAndSound) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> size(90, 900), quantity(1, 3);
  std::vector<Row> job;
  for (int k = 0; k < 130; ++k)
    job.push_back({static_cast<uint16_t>(size(random)), static_cast<uint16_t>(size(random) / 2 + 50),
                   static_cast<uint16_t>(quantity(random)), (random() & 1) != 0});
  JobFixture perSheet;
  perSheet.prepare(2440, 1830, 3, job);
  const std::unique_ptr<SheetSearch> search = makeDefaultSheetSearch();
  const RunResult each = perSheet.run(*search, 90);  // a lower target: a quicker run
  ASSERT_TRUE(each.allPlaced());
  for (double seconds : {0.0, 0.2, 0.6, 1.5}) {  // 0: a Stop at once
    JobFixture f;
    f.prepare(2440, 1830, 3, job);
    RunResult r;
    if (seconds == 0.0) {
      FewestSheetsPlanner planner;
      StopAtOnce stop(planner.control());
      planner.setObserver(&stop);
      PlanOptions options;
      options.timeLimitSeconds = 30.0;
      r = planner.plan(runInputFor(f.session, 99), options);
      applyRun(f.session, r);
    } else {
      r = planAndApply(f, seconds);
    }
    const std::string name = seconds == 0.0 ? "stopped" : "limit " + std::to_string(seconds) + " s";
    checkPlan(r, f.session, name);
    EXPECT_TRUE(r.allPlaced()) << name;
    EXPECT_LE(r.sheets, each.sheets + 1) << name;
  }
}

// A Stop pressed before the plan begins (the window shows its button first) is not lost: the plan
// ends at once with a complete plan, and the next plan of the same planner runs as usual.
TEST(FewestSheets, AStopBeforeThePlanBeginsEndsItAtOnce) {
  JobFixture f;
  prepareTwelveRows(f);
  FewestSheetsPlanner planner;
  planner.control().requestStop();
  PlanOptions options;
  options.timeLimitSeconds = 3600.0;  // a lost Stop would hold the test for an hour
  const RunResult r = planner.plan(runInputFor(f.session, 99), options);
  applyRun(f.session, r);
  checkPlan(r, f.session, "stopped before it began");
  EXPECT_TRUE(r.allPlaced());
  EXPECT_FALSE(planner.control().stopRequested());
}

// The layouts whose first cuts run the other way are stored as blocks the viewer draws: the full
// rows as one block, the partial row as a column of its own.
TEST(FewestSheetsLayouts, BandsAlongTheWidthBecomeBlocksAndColumns) {
  PieceTypeTable table{};
  table[1] = {300, 200, 1};
  RemainingQuantities left{};
  left[1] = 7;
  const planner::PlanProblem problem = planner::makeProblem(1000, 700, table, left);
  planner::PlannedLayout layout;
  layout.family = planner::Family::BandsAlongWidth;
  // A band 600 wide (three pieces of 200 across) from the sheet's edge: seven pieces, two full
  // rows along the length and a partial row of one.
  layout.bands.push_back({600, {{1, 7, 3}}});
  const std::vector<Placement> records = planner::layoutRecords(problem, layout, 1);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].bandStart, 0);
  EXPECT_EQ(records[0].rowStart, 0);
  EXPECT_EQ(records[0].piecesPerRow, 2);
  EXPECT_EQ(records[0].fullRows, 3);
  EXPECT_EQ(records[1].bandStart, 600);
  EXPECT_EQ(records[1].piecesPerRow, 1);
  EXPECT_EQ(records[1].fullRows, 1);
  EXPECT_FALSE(planner::layoutGeometryFault(records, table, 1000, 700));
  // Two layouts' worth on one sheet overlap, and the check says so.
  std::vector<Placement> twice = records;
  twice.insert(twice.end(), records.begin(), records.end());
  EXPECT_TRUE(planner::layoutGeometryFault(twice, table, 1000, 700));
  // A piece past the sheet's edge.
  std::vector<Placement> shifted = records;
  shifted[1].bandStart = 800;
  EXPECT_TRUE(planner::layoutGeometryFault(shifted, table, 1000, 700));
}

// The plan does not depend on how many threads search: one thread and several give the same
// layouts (from two threads on, the two families are priced side by side).
TEST(FewestSheets, TheSameLayoutsOnOneThreadAndOnSeveral) {
  const std::vector<Row> job = {{700, 450, 5, true}, {1200, 380, 4, true}, {520, 520, 6, false},
                                {900, 300, 7, true}, {310, 260, 9, true},  {1500, 600, 2, false}};
  std::vector<std::vector<Placement>> records;
  for (int threads : {1, 2, 5}) {
    JobFixture f;
    f.prepare(2440, 1220, 3, job);
    const RunResult r = planAndApply(f, 20.0, nullptr, threads);
    checkPlan(r, f.session, "threads " + std::to_string(threads));
    ASSERT_TRUE(r.provenFewest()) << threads;
    records.push_back(r.records);
  }
  EXPECT_EQ(records[1], records[0]);
  EXPECT_EQ(records[2], records[0]);
}

// The most valuable layout of small random jobs, by enumerating every band and every set of bands:
// the layout search finds it just below its value and proves nothing is worth more just above it,
// in both families.
TEST(FewestSheetsLayouts, TheLayoutSearchAgreesWithEveryLayoutOfSmallJobs) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 40; ++round) {
    const int length = 600 + static_cast<int>(random() % 700);
    const int width = 400 + static_cast<int>(random() % 500);
    const int rows = 2 + static_cast<int>(random() % 2);
    PieceTypeTable table{};
    RemainingQuantities left{};
    std::vector<double> values;
    std::vector<int> demand;
    int entry = 1;
    for (int row = 1; row <= rows; ++row) {
      const int l = 120 + static_cast<int>(random() % 400);
      const int w = 100 + static_cast<int>(random() % 300);
      table[entry++] = {l, w, row};
      if (random() % 2 == 0 && l != w) table[entry++] = {w, l, row};  // may turn
      left[row] = 1 + static_cast<int>(random() % 3);
      demand.push_back(left[row]);
      values.push_back(0.05 + static_cast<double>(random() % 100) / 200.0);
    }
    const planner::PlanProblem problem = planner::makeProblem(length, width, table, left);
    if (problem.itemRows.size() != static_cast<std::size_t>(rows)) continue;  // a piece too large
    for (planner::Family family : {planner::Family::BandsAlongLength, planner::Family::BandsAlongWidth}) {
      const bool alongLength = family == planner::Family::BandsAlongLength;
      const int primary = alongLength ? length : width;
      const int secondary = alongLength ? width : length;
      // Every band: its length (a multiple of a piece's extent along it) and the pieces of each item.
      struct Piece {
        int item, along, across;
      };
      std::vector<Piece> pieces;
      for (int k : problem.entries) {
        const PieceType& t = table[k];
        const int item = problem.itemOfRow[t.row];
        pieces.push_back({item, alongLength ? t.length : t.width, alongLength ? t.width : t.length});
      }
      std::set<int> lengths;
      for (const Piece& p : pieces)
        for (int m = p.along; m <= primary; m += p.along) lengths.insert(m);
      struct Enumerated {
        int length;
        std::vector<int> counts;
        double value;
      };
      std::vector<Enumerated> bands;
      for (int bandLength : lengths) {
        std::vector<int> n(pieces.size(), 0);
        // Every number of pieces of every entry (row groups of full rows, the last one partial).
        std::function<void(std::size_t, int)> choose = [&](std::size_t e, int space) {
          if (e == pieces.size()) {
            std::vector<int> counts(demand.size(), 0);
            double value = 0.0;
            for (std::size_t q = 0; q < pieces.size(); ++q) {
              counts[static_cast<std::size_t>(pieces[q].item)] += n[q];
              value += values[static_cast<std::size_t>(pieces[q].item)] * n[q];
            }
            for (std::size_t i = 0; i < counts.size(); ++i)
              if (counts[i] > demand[i]) return;
            if (value > 0) bands.push_back({bandLength, counts, value});
            return;
          }
          const Piece& p = pieces[e];
          const int perRow = p.along <= bandLength ? bandLength / p.along : 0;
          for (int count = 0; count <= (perRow > 0 ? demand[static_cast<std::size_t>(p.item)] : 0); ++count) {
            const int used = count == 0 ? 0 : (count + perRow - 1) / perRow * p.across;
            if (used > space) break;
            n[e] = count;
            choose(e + 1, space - used);
          }
          n[e] = 0;
        };
        choose(0, secondary);
      }
      // The best set of bands along the sheet within the demand.
      std::map<std::pair<int, std::vector<int>>, double> memo;
      std::function<double(int, const std::vector<int>&)> best = [&](int room, const std::vector<int>& used) {
        const auto key = std::make_pair(room, used);
        if (const auto it = memo.find(key); it != memo.end()) return it->second;
        double most = 0.0;
        for (const Enumerated& b : bands) {
          if (b.length > room) continue;
          std::vector<int> next = used;
          bool fits = true;
          for (std::size_t i = 0; i < next.size() && fits; ++i) fits = (next[i] += b.counts[i]) <= demand[i];
          if (fits) most = std::max(most, b.value + best(room - b.length, next));
        }
        return memo[key] = most;
      };
      const double most = best(primary, std::vector<int>(demand.size(), 0));
      const std::string what = "round " + std::to_string(round) + (alongLength ? ", along" : ", across");
      planner::LayoutPricer pricer(problem, family);
      planner::Priced found;
      EXPECT_LE(pricer.upperBound(values, demand, most + 1e-7, 10.0, &found), most + 1e-6) << what;
      EXPECT_TRUE(found.layout.bands.empty()) << what;
      EXPECT_GE(pricer.upperBound(values, demand, most - 1e-7, 10.0, &found), most - 1e-6) << what;
      EXPECT_NEAR(found.value, most, 1e-6) << what;
    }
  }
}

// Every task runs once, its result in its own slot, round after round, whatever the threads; a
// watched round leaves the calling thread to its watch while other threads are there.
TEST(FewestSheetsWorkers, EveryTaskRunsOnceRoundAfterRound) {
  for (int threads : {1, 2, 8}) {
    planner::Workers workers(threads);
    EXPECT_EQ(workers.size(), threads);
    for (bool watched : {false, true}) {
      for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{300}}) {
        std::vector<int> runs(count, 0);
        std::vector<int> byWorker(count, -1);
        auto task = [&](std::size_t i, int worker) {
          if (watched) std::this_thread::sleep_for(std::chrono::microseconds(200));
          runs[i] += 1;
          byWorker[i] = worker;
        };
        const std::thread::id caller = std::this_thread::get_id();
        bool watchedOnCaller = true;
        if (watched)
          workers.runWatched(count, task, [&] { watchedOnCaller &= std::this_thread::get_id() == caller; });
        else
          workers.run(count, task);
        const std::string what =
            std::to_string(threads) + " threads, " + std::to_string(count) + " tasks" + (watched ? ", watched" : "");
        EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), static_cast<std::ptrdiff_t>(count)) << what;
        for (int w : byWorker) EXPECT_TRUE(w >= (watched && threads > 1 ? 1 : 0) && w < threads) << w << ", " << what;
        EXPECT_TRUE(watchedOnCaller) << what;
      }
    }
  }
}

// The bound on a layout's value counts each item's pieces across all its bands: just above the most
// valuable layout's value nothing is found and the bound proves it; just below, the search finds
// that layout, a sound one within the limits, worth what it says.
TEST(FewestSheetsLayouts, TheLayoutBoundCountsPiecesAcrossBands) {
  struct Case {
    const char* name;
    int length, width;
    std::vector<PieceType> types;  // one entry per piece-list row
    std::vector<int> demand;
    std::vector<double> values;
    double best;  // the most valuable layout's value, by hand
  };
  const std::vector<Case> cases = {
      // Bands of one piece each would hold two pieces; there is one.
      {"one piece", 1000, 1000, {{500, 500, 1}}, {1}, {1.0}, 1.0},
      // A band of the large piece, and one of the two small ones side by side across; the third
      // piece type fits only where the small ones are worth more.
      {"three types", 1000, 600, {{700, 600, 1}, {300, 200, 2}, {300, 400, 3}}, {1, 2, 1}, {0.5, 0.3, 0.25}, 1.1},
      // Four bands of the one valuable piece would be worth 4; it may be cut twice, and the rest of
      // the sheet takes the three small pieces (0.6) rather than the long one (0.5).
      {"copies of a band",
       1200,
       500,
       {{300, 500, 1}, {300, 250, 2}, {600, 500, 3}},
       {2, 3, 1},
       {1.0, 0.2, 0.5},
       2.0 + 0.6},
  };
  for (const Case& c : cases) {
    PieceTypeTable table{};
    RemainingQuantities left{};
    for (std::size_t k = 0; k < c.types.size(); ++k) {
      table[k + 1] = c.types[k];
      left[c.types[k].row] = c.demand[k];
    }
    const planner::PlanProblem problem = planner::makeProblem(c.length, c.width, table, left);
    planner::LayoutPricer pricer(problem, planner::Family::BandsAlongLength);
    planner::Priced found;
    const double proven = pricer.upperBound(c.values, c.demand, c.best + 1e-6, 10.0, &found);
    EXPECT_LE(proven, c.best + 1e-6) << c.name;
    EXPECT_TRUE(found.layout.bands.empty()) << c.name;
    const double bound = pricer.upperBound(c.values, c.demand, c.best - 0.01, 10.0, &found);
    EXPECT_GE(bound, c.best - 1e-6) << c.name;
    EXPECT_NEAR(found.value, c.best, 1e-6) << c.name;
    const std::vector<int> counts = planner::itemCounts(problem, found.layout);
    for (std::size_t i = 0; i < counts.size(); ++i) EXPECT_LE(counts[i], c.demand[i]) << c.name;
    const std::vector<Placement> records = planner::layoutRecords(problem, found.layout, 1);
    EXPECT_FALSE(planner::layoutGeometryFault(records, table, c.length, c.width)) << c.name;
    // The faster search finds no more than the bound allows.
    EXPECT_LE(pricer.price(c.values, c.demand, true).value, proven + 1e-6) << c.name;
  }
}

// The integer program over layouts: the fewest sheets that cover every item, found only when it
// is fewer than asked for, and never a plan that leaves an item short.
TEST(FewestSheetsIntegerPlan, FewerSheetsThanAskedOrNone) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> counts;  // per layout, pieces of each item
    std::vector<int> demand;
    int fewerThan;
    int64_t sheets;  // 0: none
  };
  const std::vector<Case> cases = {
      // Three layouts of two items each in a ring: the linear program takes half a sheet of
      // each, the plan needs two sheets.
      {"ring", {{1, 1, 0}, {0, 1, 1}, {1, 0, 1}}, {1, 1, 1}, 3, 2},
      {"ring, two asked to beat", {{1, 1, 0}, {0, 1, 1}, {1, 0, 1}}, {1, 1, 1}, 2, 0},
      // A layout with more pieces than needed may cover them; the three mixed layouts beat the
      // layouts of one item.
      {"mixed", {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}}, {2, 2, 2}, 4, 3},
      {"more than needed", {{5, 0}, {0, 1}}, {3, 2}, 10, 3},
      // An item no layout holds.
      {"uncovered", {{1, 0}, {1, 0}}, {1, 1}, 10, 0},
  };
  for (const Case& c : cases) {
    const std::vector<int> x = planner::solveIntegerPlan(c.counts, c.demand, c.fewerThan, 5.0, [] { return true; });
    if (c.sheets == 0) {
      EXPECT_TRUE(x.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(x.size(), c.counts.size()) << c.name;
    int64_t sheets = 0;
    for (int v : x) {
      EXPECT_GE(v, 0) << c.name;
      sheets += v;
    }
    EXPECT_EQ(sheets, c.sheets) << c.name;
    for (std::size_t i = 0; i < c.demand.size(); ++i) {
      int covered = 0;
      for (std::size_t j = 0; j < x.size(); ++j) covered += x[j] * c.counts[j][i];
      EXPECT_GE(covered, c.demand[i]) << c.name << ", item " << i;
    }
  }
}

// A dive's step starts its linear program from the basis of the step before, its layouts clipped
// to the pieces left: the optimum is the one of the same program solved from nothing.
TEST(FewestSheetsMaster, AStepFromTheBasisBeforeReachesTheSameOptimum) {
  std::mt19937 random(20261222);
  for (int round = 0; round < 30; ++round) {
    const int items = 3 + static_cast<int>(random() % 12);
    std::vector<int> demand(static_cast<std::size_t>(items));
    for (int& d : demand) d = 1 + static_cast<int>(random() % 4);
    std::vector<std::vector<int>> layouts;
    for (int i = 0; i < items; ++i) {  // every item covered
      std::vector<int> single(static_cast<std::size_t>(items), 0);
      single[static_cast<std::size_t>(i)] = 1 + static_cast<int>(random() % 3);
      layouts.push_back(single);
    }
    for (int j = 0; j < 3 * items; ++j) {
      std::vector<int> mixed(static_cast<std::size_t>(items), 0);
      for (int& n : mixed) n = random() % 3 == 0 ? 1 + static_cast<int>(random() % 3) : 0;
      layouts.push_back(mixed);
    }
    auto clipped = [&](const std::vector<int>& need) {
      std::vector<std::vector<int>> counts = layouts;
      for (std::vector<int>& c : counts)
        for (std::size_t i = 0; i < c.size(); ++i) c[i] = std::min(c[i], need[i]);
      return counts;
    };
    planner::MasterProblem first(demand);
    first.addColumns(clipped(demand));
    ASSERT_TRUE(first.solve());
    // The pieces of the layout with the most sheets are taken, as a dive does.
    const std::vector<double>& x = first.sheets();
    const std::size_t taken = static_cast<std::size_t>(std::max_element(x.begin(), x.end()) - x.begin());
    std::vector<int> need = demand;
    for (std::size_t i = 0; i < need.size(); ++i) need[i] = std::max(0, need[i] - layouts[taken][i]);
    if (std::all_of(need.begin(), need.end(), [](int n) { return n == 0; })) continue;
    planner::MasterProblem cold(need);
    cold.addColumns(clipped(need));
    ASSERT_TRUE(cold.solve());
    planner::MasterProblem warm(need);
    for (const std::vector<int>& c : clipped(need)) warm.addColumn(c);
    warm.addColumn(std::vector<int>(need.size(), 0));  // a column the step before did not have
    warm.startFrom(first);
    ASSERT_TRUE(warm.solve()) << "round " << round;
    EXPECT_NEAR(warm.objective(), cold.objective(), 1e-7) << "round " << round;
    EXPECT_LE(warm.objective(), first.objective() + 1e-7) << "round " << round;
    ASSERT_EQ(warm.sheets().size(), layouts.size() + 1);
    for (std::size_t i = 0; i < need.size(); ++i) {
      double covered = 0.0;
      for (std::size_t j = 0; j < layouts.size(); ++j) covered += warm.sheets()[j] * std::min(layouts[j][i], need[i]);
      EXPECT_GE(covered, need[i] - 1e-7) << "round " << round << ", item " << i;
    }
  }
}

}  // namespace
}  // namespace qv
