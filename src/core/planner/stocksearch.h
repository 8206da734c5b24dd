#pragma once

// The search of a plan over the stock (core/planner/stock.h): column generation over the layouts
// of every stock size, the availability of each remainder size a row of the master problem, priced
// size by size (both families); the bound is the Lagrangian one of the linear program over the
// whole stock; integer plans by residual rounding (each remainder used at most once) and by the
// integer program over the layouts found.

#include <cstdint>
#include <limits>
#include <vector>

#include "core/optimizer/control.h"
#include "core/planner/plansearch.h"
#include "core/planner/stock.h"

namespace qv::planner {

struct StockOutcome {
  StockPlan plan;          // empty when none cheaper than the incumbent was found
  double costBound = 0.0;  // no plan over the stock costs less
};

// The progress a stock search reports: its best plan and bound so far.
struct StockProgress {
  const StockPlan* best = nullptr;  // nullptr: none yet
  double costBound = 0.0;
  double elapsedSeconds = 0.0;
};

class StockObserver {
 public:
  virtual ~StockObserver() = default;
  virtual void stockProgress(const StockProgress& /*progress*/) {}
  virtual void paused() {}
};

// Searches from `start` for at most `limitSeconds` (it ends at 0.9 of it) on `threads` threads
// (0: one per core); Stop and Pause through `control`. `problems` per stock size, over the same
// items. The plan costs less than the incumbent's, or is empty; the search ends as soon as the
// incumbent or its own best plan meets the bound. `runSheetLayouts`: layouts of the run's sheet
// (stock size 0) found before, to start from. Deterministic unless the time ends it.
struct Incumbent {
  double cost = std::numeric_limits<double>::infinity();
  int64_t newSheets = 0;
  int64_t newArea = 0;  // mm²
};
StockOutcome searchStock(const Stock& stock, const std::vector<PlanProblem>& problems, RunControl& control,
                         StockObserver* observer, PlanClock::time_point start, double limitSeconds, int threads,
                         const Incumbent& incumbent, const std::vector<PlannedLayout>& runSheetLayouts = {});

// The Lagrangian bound of the linear program over the stock from item values `values` (at least 0)
// and, per stock size, a value `upper[s]` no layout of the size exceeds under them: the values are
// scaled so that no new sheet is worth more than it costs, and each remainder size counts its
// limit times what a layout on it would gain.
double stockCostBound(const Stock& stock, const std::vector<int>& demand, const std::vector<double>& values,
                      const std::vector<double>& upper);

}  // namespace qv::planner
