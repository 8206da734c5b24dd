// A Stop request ends the run soon even while one band filling searches for a long time: a job of
// many different rows makes a single filling search for minutes.

#include <chrono>
#include <memory>
#include <thread>

#include "core/optimizer/default_search.h"
#include "core/optimizer/fast_search.h"
#include "optimizer_fixture.h"

namespace qv::test {
namespace {

// 150 rows of different sizes, one to three pieces each, on a sheet of 2750 x 1830 with a cut of 4.
std::vector<Row> manyDifferentRows() {
  std::vector<Row> rows;
  for (int i = 0; i < kMaxRows; ++i)
    rows.push_back({static_cast<uint16_t>(100 + 17 * i), static_cast<uint16_t>(50 + 11 * (i % 40)),
                    static_cast<uint16_t>(1 + i % 3), i % 2 == 1});
  return rows;
}

// Asks the run to stop from another thread, as the progress window's Stop button does.
class StopButton : public RunObserver {
 public:
  void runStarted(const RunProgress&, uint16_t) override {
    pressed_ = std::thread([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      control->requestStop();
    });
  }
  ~StopButton() override {
    if (pressed_.joinable()) pressed_.join();
  }
  RunControl* control = nullptr;

 private:
  std::thread pressed_;
};

class StopDuringABand : public ::testing::TestWithParam<bool> {};

TEST_P(StopDuringABand, EndsTheRunWithinASecondOrTwo) {
  JobFixture f;
  f.prepare(2750, 1830, 4, manyDifferentRows());
  std::unique_ptr<SheetSearch> search =
      GetParam() ? makeDefaultSheetSearch() : std::unique_ptr<SheetSearch>(std::make_unique<ReferenceSheetSearch>());
  Optimizer optimizer(*search);
  StopButton button;
  button.control = &optimizer.control();
  optimizer.setObserver(&button);
  const auto start = std::chrono::steady_clock::now();
  const RunResult r = f.runAndApply(optimizer);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 5.0);
  EXPECT_EQ(r.end, RunEnd::Stopped);
  // The sheet in work is not stored; the layout file holds what was stored before.
  EXPECT_EQ(readLayoutFile(f.layoutFile()), r.records);
  int64_t left = 0;
  for (const UnplacedRow& u : r.unplaced) left += u.quantity;
  EXPECT_EQ(left, r.totalPieces - r.piecesPlaced);
}

INSTANTIATE_TEST_SUITE_P(Searches, StopDuringABand, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Fast" : "Reference"; });

// A filling cut short by a Stop is not remembered: the same engine fills the band as a fresh one
// once the run has begun again.
TEST(StopDuringABand, AFillingCutShortIsNotReused) {
  JobFixture f;
  f.prepare(1000, 600, 0, {{300, 200, 4, false}, {250, 150, 6, true}, {100, 100, 9, false}});
  RemainingQuantities q{};
  for (int r = 1; r <= kMaxRows; ++r) q[r] = f.session.job.row(r).quantity;

  FastBandEngine fresh;
  fresh.begin(f.session.pieceTypes, 600, nullptr);
  const FastBandEngine::Group* groups = nullptr;
  int count = 0;
  const int64_t want = fresh.fill(1000, q, groups, count);
  const int wantCount = count;
  ASSERT_GT(wantCount, 0);

  FastBandEngine engine;
  engine.begin(f.session.pieceTypes, 600, nullptr);
  RunControl control;
  bool stop = false;
  control.requestStop();
  engine.watchStop(&control, &stop);
  engine.fill(1000, q, groups, count);
  EXPECT_TRUE(stop);
  EXPECT_EQ(count, 0);
  control.reset();
  stop = false;
  EXPECT_EQ(engine.fill(1000, q, groups, count), want);
  EXPECT_EQ(count, wantCount);
  EXPECT_FALSE(stop);
  EXPECT_EQ(engine.reused(), 0);
}

}  // namespace
}  // namespace qv::test
