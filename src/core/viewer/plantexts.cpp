#include "core/viewer/plantexts.h"

#include <cmath>

#include "core/base/format.h"
#include "core/model/session.h"
#include "core/optimizer/control.h"
#include "core/optimizer/run.h"
#include "core/planner/fewestsheets.h"

namespace qv {

namespace {

std::string sheetCount(int64_t sheets) {
  return format("%lld %s", static_cast<long long>(sheets), sheets == 1 ? "sheet" : "sheets");
}

std::string newSheetCount(int64_t sheets) {
  return format("%lld %s", static_cast<long long>(sheets), sheets == 1 ? "new sheet" : "new sheets");
}

std::string squareMetres(double m2) { return format("%.2f m2", m2); }

constexpr double kSquareMetresPerMm2 = 0.000001;

// Areas compared to the square millimetre, so that the same area reached by two sums is equal.
bool noLarger(double m2, double thanM2) { return std::llround(m2 * 1e6) <= std::llround(thanM2 * 1e6); }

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

std::string stockPlanTargetText() { return "Fewest New Sheets"; }

StockPlanLabels stockPlanLabels(const PlanProgress& p) {
  StockPlanLabels labels;
  const bool found = p.bestSheets > 0 || p.remaindersUsed > 0;
  if (!found) {
    labels.newSheets = "New Sheets : -";
    labels.newArea = "New Area : -";
    labels.remainders = "Remainders : -";
  } else {
    labels.newSheets = format("New Sheets : %lld", static_cast<long long>(p.bestSheets));
    labels.newArea = "New Area : " + squareMetres(p.newArea);
    labels.remainders = format("Remainders : %d", p.remaindersUsed);
  }
  if (p.severalSizes) {
    labels.bound = p.areaBound > 0 ? "Area Bound : " + squareMetres(p.areaBound) +
                                         (found && noLarger(p.newArea, p.areaBound) ? " proven" : "")
                                   : "Area Bound : -";
  } else if (p.lowerBound > 0) {
    labels.bound = format("Lower Bound : %lld", static_cast<long long>(p.lowerBound)) +
                   (found && p.lowerBound == p.bestSheets ? " proven" : "");
  } else {
    labels.bound = found && p.bestSheets == 0 ? "Lower Bound : 0 proven" : "Lower Bound : -";
  }
  return labels;
}

PlanProgress planProgressOf(const RunResult& plan) {
  PlanProgress p;
  p.bestSheets = plan.overStock ? plan.newSheets : plan.sheets;
  p.lowerBound = plan.lowerBound;
  p.overStock = plan.overStock;
  p.severalSizes = plan.severalSizes;
  p.remaindersUsed = static_cast<int>(plan.remaindersUsed.size());
  p.newArea = static_cast<double>(plan.newArea) * kSquareMetresPerMm2;
  p.areaBound = static_cast<double>(plan.areaLowerBound) * kSquareMetresPerMm2;
  return p;
}

std::string planBoundText(const RunResult& run) {
  if (run.overStock) {
    if (run.severalSizes) {
      if (run.areaLowerBound <= 0) return {};
      if (run.provenFewest())
        return "Proven least: " + squareMetres(static_cast<double>(run.newArea) * kSquareMetresPerMm2) +
               " of new sheets";
      return "Lower bound: " + squareMetres(static_cast<double>(run.areaLowerBound) * kSquareMetresPerMm2) +
             " of new sheets";
    }
    if (run.newSheets == 0 && !run.remaindersUsed.empty()) return "Proven fewest: " + newSheetCount(0);
    if (run.lowerBound <= 0) return {};
    if (run.provenFewest()) return "Proven fewest: " + newSheetCount(run.newSheets);
    return "Lower bound: " + newSheetCount(run.lowerBound);
  }
  if (run.lowerBound <= 0) return {};
  if (run.provenFewest()) return "Proven fewest: " + sheetCount(run.sheets);
  return "Lower bound: " + sheetCount(run.lowerBound);
}

std::string planBoundTextFor(const Session& session) {
  const RunResult* run = session.lastRun.get();
  if (!run || !run->fewestSheets || !(session.job == run->job)) return {};
  return planBoundText(*run);
}

}  // namespace qv
