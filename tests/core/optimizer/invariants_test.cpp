// Random small jobs: whatever layouts the run chooses, they must be real cutting patterns.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "layout_checks.h"
#include "optimizer_fixture.h"

namespace qv::test {
namespace {

TEST(RunInvariants, RandomSmallJobs) {
  std::mt19937 rng(20240611);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int n = 0; n < 150; ++n) {
    const uint16_t length = static_cast<uint16_t>(uniform(600, 2600));
    const uint16_t width = static_cast<uint16_t>(uniform(400, 1800));
    const uint8_t cut = static_cast<uint8_t>(uniform(0, 6));
    std::vector<Row> rows;
    const int count = uniform(1, 4);
    for (int i = 0; i < count; ++i) {
      Row row;
      // Mostly pieces that fit, now and then one as long as the sheet or one that fits only turned.
      const int kind = uniform(0, 9);
      row.length = static_cast<uint16_t>(uniform(50, length / 2));
      row.width = static_cast<uint16_t>(uniform(50, std::min<int>(width, length) / 2));
      if (kind == 0) row.length = length;
      if (kind == 1 && width < length) row.width = static_cast<uint16_t>(uniform(width / 2 + 1, width));
      row.quantity = static_cast<uint16_t>(uniform(1, 12));
      row.turn = uniform(0, 1) == 1;
      rows.push_back(row);
    }
    JobFixture f;
    f.prepare(length, width, cut, rows);
    const RunResult r = f.run(static_cast<uint16_t>(uniform(90, 100)));
    std::string context = "job " + std::to_string(n) + ": sheet " + std::to_string(length) + "x" +
                          std::to_string(width) + " cut " + std::to_string(cut);
    for (const Row& row : rows)
      context += " | " + std::to_string(row.length) + "x" + std::to_string(row.width) + "x" +
                 std::to_string(row.quantity) + (row.turn ? "t" : "");
    int64_t wanted = 0;
    for (const Row& row : rows) wanted += row.quantity;
    checkLayouts(r, f.session, wanted, context);
    if (HasFailure()) break;
  }
}

TEST(RunInvariants, AnOptimizerRunAgainGivesTheSameLayouts) {
  // Nothing of one run or sheet leaks into the next: an optimizer that has just run another job (and
  // been stopped in it) lays a job out exactly as a fresh one does.
  const std::vector<Row> first{{700, 420, 9, true}, {380, 250, 14, false}, {1200, 300, 3, true}};
  const std::vector<Row> second{{900, 600, 5, true}, {450, 320, 11, true}, {600, 150, 7, false}};
  JobFixture fresh;
  fresh.prepare(2440, 1830, 4, second);
  const RunResult expected = fresh.run(97);

  JobFixture other;
  other.prepare(2440, 1830, 4, first);
  ReferenceSheetSearch search;
  Optimizer optimizer(search);
  struct StopLate : RunObserver {
    RunControl* control = nullptr;
    void sheetStarted(const RunProgress& p, uint16_t, uint16_t, int32_t) override {
      if (p.layoutNumber == 2) control->requestStop();
    }
  } stopper;
  stopper.control = &optimizer.control();
  optimizer.setObserver(&stopper);
  EXPECT_EQ(other.runAndApply(optimizer, 97).end, RunEnd::Stopped);
  optimizer.setObserver(nullptr);
  other.session.job = makeJob(2440, 1830, 4, second);
  ASSERT_TRUE(prepareSessionJob(other.session));
  const RunResult again = other.runAndApply(optimizer, 97);
  EXPECT_EQ(again.records, expected.records);
  EXPECT_EQ(readBytes(other.layoutFile()), readBytes(fresh.layoutFile()));
  EXPECT_EQ(other.session.job, fresh.session.job);
}

}  // namespace
}  // namespace qv::test
