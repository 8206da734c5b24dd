#pragma once

// The "fewest sheets" optimization: plans the whole job at once on one sheet size (the job's own
// sheet or a standard sheet) instead of filling one sheet after another, and proves how close the
// plan is to the fewest sheets any plan of two-stage guillotine layouts could use.
//
// It takes the same input as the per-sheet run (RunInput: the prepared job, its piece-type table,
// the sheet source, the working folder) and returns the same kind of result (RunResult), so that
// applyRun, the viewer, printing and the batch command use it unchanged. The result's lowerBound is
// the proven bound; the plan is proven fewest when its sheets equal the bound.
//
// The per-sheet search's plan, made on a second thread beside the plan's search, is the plan to
// beat, so the result never uses more sheets than the default run (unless that run could not end
// within the time limit). Stop (control().requestStop()) ends the search; the plan is then
// completed at once from the layouts found, so the result is always a complete plan (its end is
// not Stopped). The search is deterministic for the same input unless the time limit ends it.
// The observer hears only the planner's own thread. For the remainder sheets (several sizes, one
// of each) the per-sheet run is made, without a bound.
//
// With PlanOptions::overStock the plan is made over the shop's stock (core/planner/stock.h):
// stored remainders, the run's sheet and, when asked, the standard sheets full and half, for the
// least new-sheet area; the store is only read (applyRun marks what the plan cuts).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/optimizer/control.h"
#include "core/optimizer/run.h"

namespace qv {

namespace planner {
struct PlannedLayout;
}

struct PlanOptions {
  double timeLimitSeconds = 10.0;  // the whole search, the starting plan included
  int searchThreads = 0;           // threads of the starting per-sheet run's search (0: one per core)
  // The plan over the shop's stock (core/planner/stock.h): the available remainders of the store
  // whose material and type are the job's, each at most once ("Use Stored Remainders"), and the
  // standard sheets of MoreUsed.db of the job's material and type, full and half ("Also Half and
  // Standard Sheets"), beside the run's own sheet. The store is only read: applyRun marks the
  // remainders the plan uses.
  bool useRemainders = false;
  bool standardSheets = false;
  bool overStock() const { return useRemainders || standardSheets; }
};

// What the progress window shows of a plan.
struct PlanProgress {
  int64_t bestSheets = 0;  // sheets of the best plan so far (0: none yet); over the stock: new sheets
  int64_t lowerBound = 0;  // the proven bound so far (0: none yet), in new sheets
  double elapsedSeconds = 0.0;
  // A plan over the stock:
  bool overStock = false;
  bool severalSizes = false;  // new sheets of more than one size: the bound is in area
  int remaindersUsed = 0;     // remainders the best plan cuts
  double newArea = 0.0;       // m² of new sheets of the best plan
  double areaBound = 0.0;     // m²: no plan buys less new area (0: none yet)
};

// Receives the plan's progress, on the planner's thread. The RunObserver part receives the
// starting per-sheet run's progress.
class PlanObserver : public RunObserver {
 public:
  virtual void planProgress(const PlanProgress& /*progress*/) {}
};

class FewestSheetsPlanner {
 public:
  FewestSheetsPlanner();
  ~FewestSheetsPlanner();
  FewestSheetsPlanner(const FewestSheetsPlanner&) = delete;
  FewestSheetsPlanner& operator=(const FewestSheetsPlanner&) = delete;

  void setObserver(PlanObserver* observer) { observer_ = observer; }
  RunControl& control() { return control_; }

  // Plans the job (step 1 of a run; applyRun keeps it). File errors raise IoError.
  [[nodiscard]] RunResult plan(const RunInput& input, const PlanOptions& options);

 private:
  // The per-sheet run, the user's requests passed on; stopped after budgetSeconds (0: never) or
  // once *abandon is set, each sheet's search skipped after sheetCapSeconds (0: never); its
  // progress goes to `observer` (may be nullptr).
  RunResult perSheetRun(const RunInput& input, int threads, double budgetSeconds, double sheetCapSeconds,
                        bool& stoppedByUser, PlanObserver* observer, const std::atomic<bool>* abandon);

  // The plan on one sheet size (the job's own or the sheet source's standard sheet).
  // `layoutsFound` (when given) receives the layouts its search found.
  RunResult planOneSize(const RunInput& input, const PlanOptions& options, std::chrono::steady_clock::time_point start,
                        std::vector<planner::PlannedLayout>* layoutsFound = nullptr);
  // The plan over the stock (PlanOptions::overStock): the plan without the store and the per-sheet
  // flow over the remainders are the plans to beat, then the search over the stock.
  RunResult planOverStock(const RunInput& input, const PlanOptions& options,
                          std::chrono::steady_clock::time_point start);

  PlanObserver* observer_ = nullptr;
  RunControl control_;
};

}  // namespace qv
