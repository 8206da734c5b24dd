/*
 * Builds the short texts about a fewest-sheets plan from its sheet count and lower bound, where a
 * bound of 0 or less counts as none. The progress texts take plain numbers while the search runs,
 * and the viewer's text reads them from a run's result.
 */
#include "core/viewer/plantexts.h"

#include "core/base/format.h"
#include "core/model/session.h"
#include "core/optimizer/control.h"
#include "core/optimizer/run.h"

namespace qv {

namespace {

std::string sheetCount(int64_t sheets) {
  return format("%lld %s", static_cast<long long>(sheets), sheets == 1 ? "sheet" : "sheets");
}

}  // namespace

std::string planTargetText() { return "Fewest Sheets"; }

std::string bestPlanText(int64_t sheets) {
  return "Best Plan : " + (sheets > 0 ? sheetCount(sheets) : std::string("-"));
}

std::string planBoundProgressText(int64_t bound, int64_t best) {
  if (bound <= 0) return "Lower Bound : -";
  return format("Lower Bound : %lld", static_cast<long long>(bound)) + (bound == best ? " proven" : "");
}

std::string planElapsedText(double seconds, double limitSeconds) {
  return elapsedText(seconds) + " of " + elapsedText(limitSeconds);
}

std::string planBoundText(const RunResult& run) {
  if (run.lowerBound <= 0) return {};
  if (run.provenFewest()) return "Proven fewest: " + sheetCount(run.sheets);
  return "Lower bound: " + sheetCount(run.lowerBound);
}

std::string planBoundTextFor(const Session& session) {
  const RunResult* run = session.lastRun.get();
  // A job changed since the run no longer equals run->job, so the bound of the old plan is not
  // shown for it.
  if (!run || !run->fewestSheets || !(session.job == run->job)) return {};
  return planBoundText(*run);
}

}  // namespace qv
