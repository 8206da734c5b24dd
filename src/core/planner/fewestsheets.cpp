#include "core/planner/fewestsheets.h"

#include <memory>
#include <thread>

#include "core/optimizer/default_search.h"

namespace qv {

FewestSheetsPlanner::FewestSheetsPlanner() = default;
FewestSheetsPlanner::~FewestSheetsPlanner() = default;

RunResult FewestSheetsPlanner::plan(const RunInput& input, const PlanOptions& /*options*/) {
  // The starting plan: the per-sheet run, its Stop and Skip forwarded.
  const std::unique_ptr<SheetSearch> search = makeDefaultSheetSearch();
  Optimizer optimizer(*search);
  optimizer.setObserver(observer_);
  control_.reset();
  std::atomic<bool> done{false};
  std::thread forward([&] {
    while (!done.load()) {
      const uint32_t p = control_.pending();
      if (p & RunControl::kPause)
        optimizer.control().pause();
      else
        optimizer.control().resume();
      if (p & RunControl::kStop) optimizer.control().requestStop();
      if (p & RunControl::kSkip) {
        optimizer.control().requestSkip();
        control_.clearSkip();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  RunResult result;
  try {
    result = optimizer.run(input);
  } catch (...) {
    done = true;
    forward.join();
    throw;
  }
  done = true;
  forward.join();
  result.fewestSheets = true;
  if (observer_) observer_->planProgress({result.sheets, result.lowerBound, result.elapsedSeconds});
  return result;
}

}  // namespace qv
