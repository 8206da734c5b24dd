// The sheet search split over several workers: whatever the number of workers and the timing, the
// layout and quote files are byte for byte those of the search on one thread; Stop and Skip during
// a split search end with valid files; the worker count asked for is the one used.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/optimizer/default_search.h"
#include "core/optimizer/fast_search.h"
#include "layout_checks.h"
#include "optimizer_fixture.h"

namespace qv::test {
namespace {

struct SplitCase {
  std::string name;
  uint16_t length, width;
  uint8_t cut;
  uint16_t target;
  std::vector<Row> rows;
};

// Cabinet parts from a fixed seed: `rows` rows of 150..1300 x 100..900 mm, 1..`most` pieces each.
std::vector<Row> cabinetRows(uint64_t seed, int rows, int most, bool turn = true) {
  uint64_t x = seed;
  auto next = [&x](int low, int high) {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    return low + static_cast<int>((x >> 33) % uint64_t(high - low + 1));
  };
  std::vector<Row> out;
  for (int r = 0; r < rows; ++r) {
    Row row;
    row.length = static_cast<uint16_t>(next(150, 1300));
    row.width = static_cast<uint16_t>(next(100, 900));
    row.quantity = static_cast<uint16_t>(next(1, most));
    row.turn = turn;
    out.push_back(row);
  }
  return out;
}

// Long narrow parts from a fixed seed (shelves, edge strips): `rows` rows of 600..2700 x 60..400
// mm, 1..`most` pieces each, two rows in five keeping their direction. Their bands hold many rows
// of pieces: the fillings whose search runs long, bounded with the quantities.
std::vector<Row> longNarrowRows(uint64_t seed, int rows, int most) {
  std::vector<Row> out = cabinetRows(seed, rows, most);
  uint64_t x = seed * 2654435761ull + 1;
  for (std::size_t r = 0; r < out.size(); ++r) {
    x = x * 6364136223846793005ull + 1442695040888963407ull;
    out[r].length = static_cast<uint16_t>(600 + (x >> 33) % 2101);
    out[r].width = static_cast<uint16_t>(60 + (x >> 13) % 341);
    out[r].turn = r % 5 >= 2;
  }
  return out;
}

std::vector<SplitCase> splitCases() {
  std::vector<SplitCase> cases;
  // Hard panel jobs: many rows, the target out of reach or met late.
  cases.push_back({"cabinet_30_rows", 2800, 2070, 4, 99, cabinetRows(1, 30, 12)});
  cases.push_back({"cabinet_45_rows", 2800, 2070, 4, 99, cabinetRows(2, 45, 8)});
  cases.push_back({"cabinet_45_rows_target_95", 2800, 2070, 4, 95, cabinetRows(2, 45, 8)});
  cases.push_back({"panel_without_turning", 2750, 1830, 0, 99, cabinetRows(3, 25, 10, false)});
  cases.push_back({"long_narrow_pieces", 2800, 2070, 4, 99, longNarrowRows(5, 40, 12)});
  // A target met by many layouts: the first one the search visits must win.
  cases.push_back({"low_target", 2800, 2070, 4, 70, cabinetRows(4, 30, 6)});
  // Equally good layouts compete: rows of the same size, some that may turn and some not, and
  // sizes that tile the sheet in many ways.
  std::vector<Row> same;
  for (int r = 0; r < 8; ++r) same.push_back({600, 400, static_cast<uint16_t>(3 + r % 4), r % 2 == 0});
  for (int r = 0; r < 6; ++r)
    same.push_back({static_cast<uint16_t>(300 * (1 + r % 3)), 200, static_cast<uint16_t>(5 + r), true});
  cases.push_back({"equal_sizes", 2400, 1200, 0, 99, same});
  std::vector<Row> tiles;
  for (int r = 0; r < 12; ++r)
    tiles.push_back({static_cast<uint16_t>(200 + 100 * (r % 4)), static_cast<uint16_t>(100 + 100 * (r % 3)),
                     static_cast<uint16_t>(2 + r % 5), r % 3 != 0});
  cases.push_back({"tiles_target_100", 2400, 1200, 0, 100, tiles});
  return cases;
}

class SplitSearch : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSearch, WritesTheFilesOfOneWorker) {
  const SplitCase& c = GetParam();
  const Job job = makeJob(c.length, c.width, c.cut, c.rows);
  JobFixture alone;
  alone.prepare(job);
  FastSheetSearch one(1);
  const RunResult a = alone.run(one, c.target);
  ASSERT_TRUE(a.allPlaced());
  EXPECT_EQ(one.sheetsSplit(), 0);
  for (int workers : {2, 5}) {
    SCOPED_TRACE(std::to_string(workers) + " workers");
    JobFixture split;
    split.prepare(job);
    FastSheetSearch many(workers);
    many.setSplitAfter(std::chrono::microseconds(0));  // every sheet split at once
    const RunResult b = split.run(many, c.target);
    EXPECT_GT(many.sheetsSplit(), 0);
    EXPECT_EQ(a.sheets, b.sheets);
    EXPECT_EQ(a.layouts, b.layouts);
    EXPECT_EQ(readBytes(alone.layoutFile()), readBytes(split.layoutFile()));
    EXPECT_EQ(readBytes(alone.quoteFile()), readBytes(split.quoteFile()));
  }
}

INSTANTIATE_TEST_SUITE_P(Jobs, SplitSearch, ::testing::ValuesIn(splitCases()),
                         [](const auto& info) { return info.param.name; });

// Presses Skip once the workers search parts of a sheet, and Stop once they search parts of a
// sheet two sheets later, from another thread as the progress window's buttons do.
class Buttons : public RunObserver {
 public:
  Buttons(RunControl& control, const FastSheetSearch& search) : control_(control), search_(search) {}
  ~Buttons() override {
    done_ = true;
    if (thread_.joinable()) thread_.join();
  }
  void runStarted(const RunProgress&, uint16_t) override {
    thread_ = std::thread([this] {
      int skipSheet = 0;
      int64_t skipParts = 0;
      while (!done_ && !stopped) {
        const int64_t parts = search_.partsBegun();
        if (!skipped && parts > 0) {
          control_.requestSkip();
          skipped = true;
          skipSheet = sheets_;
          skipParts = parts;
        } else if (skipped && sheets_ >= skipSheet + 2 && parts > skipParts) {
          control_.requestStop();
          stopped = true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
    });
  }
  void sheetStarted(const RunProgress&, uint16_t, uint16_t, int32_t) override { ++sheets_; }
  std::atomic<bool> skipped{false};
  std::atomic<bool> stopped{false};

 private:
  RunControl& control_;
  const FastSheetSearch& search_;
  std::atomic<int> sheets_{0};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

TEST(SplitSearchRequests, SkipAndStopEndWithValidFiles) {
  JobFixture f;
  f.prepare(2800, 2070, 4, cabinetRows(7, 150, 12));
  FastSheetSearch search(4);
  search.setSplitAfter(std::chrono::microseconds(0));
  Optimizer optimizer(search);
  RunResult r;
  bool skipped = false, stopped = false;
  {
    Buttons buttons(optimizer.control(), search);
    optimizer.setObserver(&buttons);
    r = f.runAndApply(optimizer);
    optimizer.setObserver(nullptr);
    skipped = buttons.skipped;
    stopped = buttons.stopped;
  }
  ASSERT_TRUE(skipped);
  // The files hold what was stored: valid layouts, without the sheet in work after the Stop.
  EXPECT_EQ(readLayoutFile(f.layoutFile()), r.records);
  checkLayouts(r, f.session, r.totalPieces, "skip and stop", true);
  if (stopped) {
    EXPECT_EQ(r.end, RunEnd::Stopped);
  }
  int64_t left = 0;
  for (const UnplacedRow& u : r.unplaced) left += u.quantity;
  EXPECT_EQ(left, r.totalPieces - r.piecesPlaced);
}

TEST(SplitSearchWorkers, TheCountAskedForIsUsed) {
  const int machine = searchWorkers(0);
  ASSERT_GE(machine, 1);
  ASSERT_LE(machine, std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
  struct Asked {
    int requested, used;
  };
  for (const Asked& a :
       {Asked{0, machine}, Asked{-3, machine}, Asked{1, 1}, Asked{3, 3}, Asked{256, 256}, Asked{1000, 256}}) {
    SCOPED_TRACE(a.requested);
    EXPECT_EQ(searchWorkers(a.requested), a.used);
    EXPECT_EQ(FastSheetSearch(a.requested).workers(), a.used);
    const std::unique_ptr<SheetSearch> made = makeDefaultSheetSearch(a.requested);
    const auto* fast = dynamic_cast<const FastSheetSearch*>(made.get());
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(fast->workers(), a.used);
  }
  // One worker never splits a sheet; several do once a sheet takes longer than the wait.
  JobFixture f;
  f.prepare(2800, 2070, 4, cabinetRows(1, 30, 12));
  FastSheetSearch one(1);
  one.setSplitAfter(std::chrono::microseconds(0));
  (void)f.run(one);
  EXPECT_EQ(one.sheetsSplit(), 0);
}

}  // namespace
}  // namespace qv::test
