// The fewest-sheets plan's texts: the progress window's labels and the viewer's statistic, which is
// shown only while the job is the one the plan made.

#include "core/viewer/plantexts.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/base/messages.h"
#include "core/model/session.h"
#include "core/optimizer/run.h"
#include "core/planner/fewestsheets.h"

namespace qv {
namespace {

// Figures are built by hand and passed to the text functions, with no planner running, and each
// result is compared to the letter. Three kinds of input appear: bare numbers for the simple
// labels, a PlanProgress for a plan over the stock while it runs, and a RunResult for a finished
// one. planProgressOf turns the last kind into the second, so its test ties the two together. The
// session tests at the end add the condition that the session's job still matches the job stored
// in its last run.
TEST(PlanTexts, ProgressLabels) {
  EXPECT_EQ(planTargetText(), "Fewest Sheets");
  EXPECT_EQ(bestPlanText(0), "Best Plan : -");
  EXPECT_EQ(bestPlanText(1), "Best Plan : 1 sheet");
  EXPECT_EQ(bestPlanText(57), "Best Plan : 57 sheets");
  // A bound of 0 stands for none found yet, so it prints a dash. "proven" appears once the bound
  // equals the best plan, as with 57 and 57.
  EXPECT_EQ(planBoundProgressText(0, 57), "Lower Bound : -");
  EXPECT_EQ(planBoundProgressText(55, 57), "Lower Bound : 55");
  EXPECT_EQ(planBoundProgressText(57, 57), "Lower Bound : 57 proven");
  EXPECT_EQ(planElapsedText(0, 10), "00:00:00 of 00:00:10");
  // Part seconds are dropped, not rounded: 65.9 gives 00:01:05, not 00:01:06.
  EXPECT_EQ(planElapsedText(65.9, 3600), "00:01:05 of 01:00:00");
}

TEST(PlanTexts, ViewerStatisticOfARun) {
  struct Case {
    int64_t sheets, bound;
    const char* text;
  };
  // The noun follows the number printed, so 2 sheets over a bound of 1 reads "1 sheet". Without a
  // bound the statistic is empty, where the progress label shows a dash.
  for (const Case& c : {Case{57, 57, "Proven fewest: 57 sheets"}, Case{1, 1, "Proven fewest: 1 sheet"},
                        Case{57, 55, "Lower bound: 55 sheets"}, Case{2, 1, "Lower bound: 1 sheet"}, Case{57, 0, ""}}) {
    RunResult run;
    run.fewestSheets = true;
    run.sheets = c.sheets;
    run.lowerBound = c.bound;
    EXPECT_EQ(planBoundText(run), c.text) << c.sheets << " sheets, bound " << c.bound;
  }
}

// A report of a plan over the stock: new sheets, remainders cut, the bound in new sheets; with
// several sizes the new area and its bound in m².
PlanProgress stockProgress(int64_t newSheets, int remainders, int64_t bound, bool severalSizes = false,
                           double newArea = 0, double areaBound = 0) {
  PlanProgress p;
  p.overStock = true;
  p.bestSheets = newSheets;
  p.remaindersUsed = remainders;
  p.lowerBound = bound;
  p.severalSizes = severalSizes;
  p.newArea = newArea;
  p.areaBound = areaBound;
  return p;
}

// Zero new sheets has two meanings, told apart by the remainders: with none used there is no plan
// yet and the figures are dashes, while with 4 used the plan needs no new sheet and a bound of 0
// is already proven. With several sizes the area decides instead of the sheet count, so 12 sheets
// at a sheet bound of 12 stay unproven while the area is above its bound.
TEST(PlanTexts, ProgressLabelsOfAPlanOverTheStock) {
  struct Case {
    const char* what;
    PlanProgress progress;
    const char *newSheets, *newArea, *remainders, *bound;
  };
  const Case cases[] = {
      {"no plan yet", stockProgress(0, 0, 0), "New Sheets : -", "New Area : -", "Remainders : -", "Lower Bound : -"},
      {"no plan yet, a bound already", stockProgress(0, 0, 11), "New Sheets : -", "New Area : -", "Remainders : -",
       "Lower Bound : 11"},
      {"above the bound", stockProgress(12, 3, 11, false, 35.72), "New Sheets : 12", "New Area : 35.72 m2",
       "Remainders : 3", "Lower Bound : 11"},
      {"at the bound", stockProgress(12, 3, 12), "New Sheets : 12", "New Area : 0.00 m2", "Remainders : 3",
       "Lower Bound : 12 proven"},
      {"no bound yet", stockProgress(1, 0, 0), "New Sheets : 1", "New Area : 0.00 m2", "Remainders : 0",
       "Lower Bound : -"},
      {"remainders only: no new sheet is the fewest", stockProgress(0, 4, 0), "New Sheets : 0", "New Area : 0.00 m2",
       "Remainders : 4", "Lower Bound : 0 proven"},
      {"several sizes, above the area bound", stockProgress(12, 2, 10, true, 63.41, 61.2), "New Sheets : 12",
       "New Area : 63.41 m2", "Remainders : 2", "Area Bound : 61.20 m2"},
      {"several sizes, at the area bound", stockProgress(12, 2, 12, true, 61.200000001, 61.2), "New Sheets : 12",
       "New Area : 61.20 m2", "Remainders : 2", "Area Bound : 61.20 m2 proven"},
      {"several sizes, a square millimetre above", stockProgress(12, 2, 12, true, 61.200001, 61.2), "New Sheets : 12",
       "New Area : 61.20 m2", "Remainders : 2", "Area Bound : 61.20 m2"},
      {"several sizes, no area bound yet", stockProgress(12, 0, 12, true, 63.41, 0), "New Sheets : 12",
       "New Area : 63.41 m2", "Remainders : 0", "Area Bound : -"},
  };
  // The area cases near 61.2 all print 61.20, so only "proven" separates them: an excess of
  // 0.000000001 m² passes as rounding noise, but 0.000001 m², one square millimetre, counts as
  // above the bound.
  for (const Case& c : cases) {
    const StockPlanLabels labels = stockPlanLabels(c.progress);
    EXPECT_EQ(labels.newSheets, c.newSheets) << c.what;
    EXPECT_EQ(labels.newArea, c.newArea) << c.what;
    EXPECT_EQ(labels.remainders, c.remainders) << c.what;
    EXPECT_EQ(labels.bound, c.bound) << c.what;
  }
  EXPECT_EQ(stockPlanTargetText(), "Fewest New Sheets");
}

// A plan over the stock as the planner hands it back.
RunResult stockPlan(int64_t newSheets, int remainders, int64_t bound, bool severalSizes = false, int64_t newArea = 0,
                    int64_t areaBound = 0) {
  // The areas here are whole square millimetres, unlike the m² of stockProgress: 63410000 is 63.41
  // m².
  RunResult run;
  run.fewestSheets = true;
  run.overStock = true;
  run.newSheets = newSheets;
  // The total includes the remainders, so it differs from newSheets whenever any is used. With 12
  // new sheets, 3 remainders and a bound of 12, comparing the total of 15 would miss the proof.
  run.sheets = newSheets + remainders;
  run.lowerBound = bound;
  run.severalSizes = severalSizes;
  run.newArea = newArea;
  run.areaLowerBound = areaBound;
  // The run holds one entry per remainder, whereas PlanProgress holds just their number.
  for (int i = 0; i < remainders; ++i) run.remaindersUsed.push_back(RemainderUse{i, "R" + std::to_string(i), 900, 600});
  return run;
}

TEST(PlanTexts, ViewerStatisticOfAPlanOverTheStock) {
  struct Case {
    const char* what;
    RunResult run;
    const char* text;
  };
  const Case cases[] = {
      {"at the bound", stockPlan(12, 3, 12), "Proven fewest: 12 new sheets"},
      {"one new sheet at the bound", stockPlan(1, 2, 1), "Proven fewest: 1 new sheet"},
      {"above the bound", stockPlan(12, 3, 11), "Lower bound: 11 new sheets"},
      {"above a bound of one", stockPlan(2, 3, 1), "Lower bound: 1 new sheet"},
      {"no bound", stockPlan(12, 3, 0), ""},
      {"remainders only", stockPlan(0, 3, 0), "Proven fewest: 0 new sheets"},
      {"several sizes above the area bound", stockPlan(12, 2, 10, true, 63410000, 61200000),
       "Lower bound: 61.20 m2 of new sheets"},
      {"several sizes at the area bound", stockPlan(12, 2, 12, true, 61200000, 61200000),
       "Proven least: 61.20 m2 of new sheets"},
      {"several sizes without an area bound", stockPlan(12, 2, 12, true, 63410000, 0), ""},
  };
  // With several sizes and no area bound the text is empty, even though the sheet bound of 12
  // equals the 12 new sheets.
  for (const Case& c : cases) EXPECT_EQ(planBoundText(c.run), c.text) << c.what;
}

TEST(PlanTexts, AFinishedPlanGivesTheProgressOfItsFigures) {
  const PlanProgress stock = planProgressOf(stockPlan(12, 3, 11, true, 63410000, 61200000));
  EXPECT_TRUE(stock.overStock);
  EXPECT_TRUE(stock.severalSizes);
  EXPECT_EQ(stock.bestSheets, 12);  // the new sheets, not the 15 sheets with the remainders
  EXPECT_EQ(stock.lowerBound, 11);
  EXPECT_EQ(stock.remaindersUsed, 3);
  // Square millimetres become m² on the way: 63410000 / 1000000 = 63.41.
  EXPECT_DOUBLE_EQ(stock.newArea, 63.41);
  EXPECT_DOUBLE_EQ(stock.areaBound, 61.2);

  RunResult plain;
  plain.fewestSheets = true;
  plain.sheets = 57;
  plain.lowerBound = 55;
  plain.newSheets = 3;  // not a plan over the stock: its sheets count
  const PlanProgress p = planProgressOf(plain);
  EXPECT_FALSE(p.overStock);
  EXPECT_EQ(p.bestSheets, 57);
  EXPECT_EQ(p.lowerBound, 55);
  EXPECT_EQ(bestPlanText(p.bestSheets), "Best Plan : 57 sheets");
}

// Each test gets a fresh fixture, so the session starts without a run. The messenger is declared
// before the session because members are built in that order and the session's constructor takes
// it.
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
    // The bound stays below the 3 sheets, so the expected text is the "Lower bound" form and not
    // the proven one.
    run.lowerBound = 2;
    run.job = job;
    // The session and the run hold separate copies of the same job. The tests then change the
    // session's copy, and the run keeps the job it was made for.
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
  // The pieces are still those of the plan; only the totals differ, 2 sheets against 3 and 1
  // layout against 2. Comparing the piece rows alone would leave the statistic on show.
  session.job.totalSheets = 2;
  EXPECT_EQ(planBoundTextFor(session), "");

  // Another job opened after the plan.
  keepPlan();
  // The plan was kept afresh just before, so the totals match again and the quantity, 31 against
  // 30, is the sole difference.
  session.job.row(1).quantity = 31;
  EXPECT_EQ(planBoundTextFor(session), "");
}

TEST_F(PlanBoundForSession, NotShownForAPerSheetRun) {
  // The job and the figures are those of the shown plan, so the cleared fewestSheets flag alone
  // must empty the text.
  keepPlan(false);
  EXPECT_EQ(planBoundTextFor(session), "");
}

}  // namespace
}  // namespace qv
