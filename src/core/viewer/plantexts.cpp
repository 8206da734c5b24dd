/*
 * Words the figures of a fewest-sheets plan, both while it is searched and once it is finished.
 * planProgressOf brings a finished run into the form of a progress report, so stockPlanLabels can
 * word both; planBoundText works on the run itself, and planBoundTextFor first checks that the run
 * still belongs to the session's job. A plan over the stock is judged by its new sheets, or by
 * their area when these come in several sizes. A bound of zero or less is treated as no bound.
 */
#include "core/viewer/plantexts.h"

#include <cmath>

#include "core/base/format.h"
#include "core/model/session.h"
#include "core/optimizer/control.h"
#include "core/optimizer/run.h"
#include "core/planner/fewestsheets.h"

namespace qv {

namespace {

// The singular is for exactly 1, so 0 reads as "0 sheets". The cast matches %lld where int64_t is
// a plain long.
std::string sheetCount(int64_t sheets, const Language& language) {
  return format(sheets == 1 ? language.translate("PlanTexts", "%lld sheet").c_str()
                            : language.translate("PlanTexts", "%lld sheets").c_str(),
                static_cast<long long>(sheets));
}

std::string newSheetCount(int64_t sheets, const Language& language) {
  return format(sheets == 1 ? language.translate("PlanTexts", "%lld new sheet").c_str()
                            : language.translate("PlanTexts", "%lld new sheets").c_str(),
                static_cast<long long>(sheets));
}

// Square metres as the user reads them: the language's decimal separator, the unit as written.
std::string squareMetres(double m2, const Language& language) { return language.decimal(m2, 2) + " m2"; }

// The translated string is a temporary at the callers; it lives until their full expression ends,
// which is after format has read it.
std::string count(const char* translated, long long n) { return format(translated, n); }

constexpr double kSquareMetresPerMm2 = 0.000001;

// Areas compared to the square millimetre, so that the same area reached by two sums is equal.
bool noLarger(double m2, double thanM2) { return std::llround(m2 * 1e6) <= std::llround(thanM2 * 1e6); }

}  // namespace

std::string planTargetText(const Language& language) { return language.translate("PlanTexts", "Fewest Sheets"); }

std::string bestPlanText(int64_t sheets, const Language& language) {
  if (sheets <= 0) return language.translate("PlanTexts", "Best Plan : -");
  return format(language.translate("PlanTexts", "Best Plan : %s").c_str(), sheetCount(sheets, language).c_str());
}

std::string planBoundProgressText(int64_t bound, int64_t best, const Language& language) {
  // Tested before the equality, or a bound of 0 with no plan yet (best 0) would read as proven.
  if (bound <= 0) return language.translate("PlanTexts", "Lower Bound : -");
  if (bound == best) return count(language.translate("PlanTexts", "Lower Bound : %lld proven").c_str(), bound);
  return count(language.translate("PlanTexts", "Lower Bound : %lld").c_str(), bound);
}

std::string planElapsedText(double seconds, double limitSeconds, const Language& language) {
  return format(language.translate("PlanTexts", "%s of %s").c_str(), elapsedText(seconds).c_str(),
                elapsedText(limitSeconds).c_str());
}

std::string stockPlanTargetText(const Language& language) {
  return language.translate("PlanTexts", "Fewest New Sheets");
}

StockPlanLabels stockPlanLabels(const PlanProgress& p, const Language& language) {
  StockPlanLabels labels;
  // A bestSheets of 0 alone is ambiguous: it stands for no plan yet as well as for a plan made
  // from remainders only. With 0 sheets and 2 remainders, a plan has been found.
  const bool found = p.bestSheets > 0 || p.remaindersUsed > 0;
  if (!found) {
    labels.newSheets = language.translate("PlanTexts", "New Sheets : -");
    labels.newArea = language.translate("PlanTexts", "New Area : -");
    labels.remainders = language.translate("PlanTexts", "Remainders : -");
  } else {
    labels.newSheets = count(language.translate("PlanTexts", "New Sheets : %lld").c_str(), p.bestSheets);
    labels.newArea =
        format(language.translate("PlanTexts", "New Area : %s").c_str(), squareMetres(p.newArea, language).c_str());
    labels.remainders = format(language.translate("PlanTexts", "Remainders : %d").c_str(), p.remaindersUsed);
  }
  // With several sizes, fewer sheets need not mean less material, so the area is what is compared
  // with its bound.
  if (p.severalSizes) {
    const std::string area = squareMetres(p.areaBound, language);
    if (p.areaBound <= 0)
      labels.bound = language.translate("PlanTexts", "Area Bound : -");
    else if (found && noLarger(p.newArea, p.areaBound))
      labels.bound = format(language.translate("PlanTexts", "Area Bound : %s proven").c_str(), area.c_str());
    else
      labels.bound = format(language.translate("PlanTexts", "Area Bound : %s").c_str(), area.c_str());
  } else if (p.lowerBound > 0) {
    labels.bound = found && p.lowerBound == p.bestSheets
                       ? count(language.translate("PlanTexts", "Lower Bound : %lld proven").c_str(), p.lowerBound)
                       : count(language.translate("PlanTexts", "Lower Bound : %lld").c_str(), p.lowerBound);
  } else {
    // No plan can need fewer than 0 new sheets, so a found plan with none is proven without help
    // from the search's bound.
    labels.bound = found && p.bestSheets == 0
                       ? count(language.translate("PlanTexts", "Lower Bound : %lld proven").c_str(), 0)
                       : language.translate("PlanTexts", "Lower Bound : -");
  }
  return labels;
}

PlanProgress planProgressOf(const RunResult& plan) {
  PlanProgress p;
  // The stock labels read bestSheets as new sheets, so a plan over the stock must hand over
  // newSheets here and not its sheets.
  p.bestSheets = plan.overStock ? plan.newSheets : plan.sheets;
  p.lowerBound = plan.lowerBound;
  p.overStock = plan.overStock;
  p.severalSizes = plan.severalSizes;
  p.remaindersUsed = static_cast<int>(plan.remaindersUsed.size());
  p.newArea = static_cast<double>(plan.newArea) * kSquareMetresPerMm2;
  p.areaBound = static_cast<double>(plan.areaLowerBound) * kSquareMetresPerMm2;
  return p;
}

std::string planBoundText(const RunResult& run, const Language& language) {
  auto proven = [&](const std::string& what) {
    return format(language.translate("PlanTexts", "Proven fewest: %s").c_str(), what.c_str());
  };
  auto lower = [&](const std::string& what) {
    return format(language.translate("PlanTexts", "Lower bound: %s").c_str(), what.c_str());
  };
  if (run.overStock) {
    if (run.severalSizes) {
      if (run.areaLowerBound <= 0) return {};
      if (run.provenFewest())
        return format(language.translate("PlanTexts", "Proven least: %s of new sheets").c_str(),
                      squareMetres(static_cast<double>(run.newArea) * kSquareMetresPerMm2, language).c_str());
      return format(language.translate("PlanTexts", "Lower bound: %s of new sheets").c_str(),
                    squareMetres(static_cast<double>(run.areaLowerBound) * kSquareMetresPerMm2, language).c_str());
    }
    // Has to come before the bound test: such a plan may have a lowerBound of 0, which the next
    // line takes for no bound. The remainders tell it from a run without a plan.
    if (run.newSheets == 0 && !run.remaindersUsed.empty()) return proven(newSheetCount(0, language));
    if (run.lowerBound <= 0) return {};
    if (run.provenFewest()) return proven(newSheetCount(run.newSheets, language));
    // Unproven, the text gives the bound and not the plan's own count: 12 new sheets against a
    // bound of 11 reads as a lower bound of 11.
    return lower(newSheetCount(run.lowerBound, language));
  }
  if (run.lowerBound <= 0) return {};
  if (run.provenFewest()) return proven(sheetCount(run.sheets, language));
  return lower(sheetCount(run.lowerBound, language));
}

std::string planBoundTextFor(const Session& session) {
  const RunResult* run = session.lastRun.get();
  // The null test must stand first, as the others read through the pointer.
  if (!run || !run->fewestSheets || !(session.job == run->job)) return {};
  return planBoundText(*run, *session.language);
}

}  // namespace qv
