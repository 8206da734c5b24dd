// The fewest-sheets plan's texts: the progress window's labels and the viewer's statistic, which is
// shown only while the job is the one the plan made.

#include "core/viewer/plantexts.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/base/messages.h"
#include "core/model/session.h"
#include "core/optimizer/run.h"

namespace qv {
namespace {

TEST(PlanTexts, ProgressLabels) {
  EXPECT_EQ(planTargetText(), "Fewest Sheets");
  EXPECT_EQ(bestPlanText(0), "Best Plan : -");
  EXPECT_EQ(bestPlanText(1), "Best Plan : 1 sheet");
  EXPECT_EQ(bestPlanText(57), "Best Plan : 57 sheets");
  EXPECT_EQ(planBoundProgressText(0, 57), "Lower Bound : -");
  EXPECT_EQ(planBoundProgressText(55, 57), "Lower Bound : 55");
  EXPECT_EQ(planBoundProgressText(57, 57), "Lower Bound : 57 proven");
  EXPECT_EQ(planElapsedText(0, 10), "00:00:00 of 00:00:10");
  EXPECT_EQ(planElapsedText(65.9, 3600), "00:01:05 of 01:00:00");
}

TEST(PlanTexts, ViewerStatisticOfARun) {
  struct Case {
    int64_t sheets, bound;
    const char* text;
  };
  for (const Case& c : {Case{57, 57, "Proven fewest: 57 sheets"}, Case{1, 1, "Proven fewest: 1 sheet"},
                        Case{57, 55, "Lower bound: 55 sheets"}, Case{2, 1, "Lower bound: 1 sheet"}, Case{57, 0, ""}}) {
    RunResult run;
    run.fewestSheets = true;
    run.sheets = c.sheets;
    run.lowerBound = c.bound;
    EXPECT_EQ(planBoundText(run), c.text) << c.sheets << " sheets, bound " << c.bound;
  }
}

class PlanBoundForSession : public ::testing::Test {
 protected:
  SilentMessenger quiet;
  Session session{quiet};

  // A plan of 3 sheets, bound 2, kept as applyRun keeps it.
  void keepPlan(bool fewestSheets = true) {
    Job job = Job::empty();
    job.description.set("Kitchen");
    job.sheetLength = 2440;
    job.sheetWidth = 1220;
    job.row(1).length = 600;
    job.row(1).width = 400;
    job.row(1).quantity = 30;
    job.layouts = 2;
    job.totalSheets = 3;
    job.piecesUsed = 30;
    RunResult run;
    run.fewestSheets = fewestSheets;
    run.sheets = 3;
    run.lowerBound = 2;
    run.job = job;
    session.job = job;
    session.lastRun = std::make_shared<const RunResult>(run);
  }
};

TEST_F(PlanBoundForSession, ShownForThePlansJobOnly) {
  EXPECT_EQ(planBoundTextFor(session), "");  // no run yet
  keepPlan();
  EXPECT_EQ(planBoundTextFor(session), "Lower bound: 2 sheets");

  // A layout erased: the job's totals are no longer the plan's.
  session.job.layouts = 1;
  session.job.totalSheets = 2;
  EXPECT_EQ(planBoundTextFor(session), "");

  // Another job opened after the plan.
  keepPlan();
  session.job.row(1).quantity = 31;
  EXPECT_EQ(planBoundTextFor(session), "");
}

TEST_F(PlanBoundForSession, NotShownForAPerSheetRun) {
  keepPlan(false);
  EXPECT_EQ(planBoundTextFor(session), "");
}

}  // namespace
}  // namespace qv
