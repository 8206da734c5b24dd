#pragma once

// The texts of a fewest-sheets plan for the user: the labels of the progress window while the plan
// is searched, and the statistic of the layout viewer that says how close the plan is to the fewest
// sheets possible. A plan over the shop's stock (stored remainders, standard and half sheets beside
// the job's sheet) counts the new sheets it needs, and with new sheets of several sizes their area.

#include <cstdint>
#include <string>

#include "core/base/language.h"

namespace qv {

struct PlanProgress;
struct RunResult;
struct Session;

// The progress window in the plan's mode, in `language` (its words and its decimal separator, as
// every text of this file):
//   planTargetText: "Fewest Sheets"
//   bestPlanText: "Best Plan : 57 sheets"; 0: "Best Plan : -"
//   planBoundProgressText: "Lower Bound : 55"; equal: "Lower Bound : 57 proven"; 0: "Lower Bound : -"
//   planElapsedText: "00:00:03 of 00:00:10"
std::string planTargetText(const Language& language = programWords());
std::string bestPlanText(int64_t sheets, const Language& language = programWords());
std::string planBoundProgressText(int64_t bound, int64_t best, const Language& language = programWords());
std::string planElapsedText(double seconds, double limitSeconds, const Language& language = programWords());

// The same for a plan over the stock (PlanProgress::overStock). A plan has been found once it needs
// a new sheet or cuts a remainder; before that every figure is "-". The
// target: "Fewest New Sheets".
std::string stockPlanTargetText(const Language& language = programWords());
struct StockPlanLabels {
  std::string newSheets;   // "New Sheets : 12"; "New Sheets : -"
  std::string newArea;     // "New Area : 63.41 m2" (m² of the new sheets); "New Area : -"
  std::string remainders;  // "Remainders : 3" (the remainders the plan cuts); "Remainders : -"
  // One size: the bound in new sheets, "Lower Bound : 11", "Lower Bound : 12 proven" when the plan
  // needs that many (also "Lower Bound : 0 proven" for a plan without new sheets), else
  // "Lower Bound : -". Several sizes: the bound in area, "Area Bound : 61.20 m2", "Area Bound :
  // 63.41 m2 proven" when the plan's new area is no larger, else "Area Bound : -".
  std::string bound;
};
StockPlanLabels stockPlanLabels(const PlanProgress& progress, const Language& language = programWords());

// A finished plan as its last progress report would give it (the elapsed time left at 0): the
// window's labels end on the plan kept.
PlanProgress planProgressOf(const RunResult& plan);

// The viewer's statistic of a plan with a proven bound: "Proven fewest: 57 sheets" when the plan
// uses the bound's sheets, else "Lower bound: 55 sheets" (no plan of two-stage guillotine layouts
// uses fewer); "" without a bound. A plan over the stock counts its new sheets: "Proven fewest: 12
// new sheets" (also "Proven fewest: 0 new sheets" for one that cuts remainders only), "Lower bound:
// 11 new sheets"; with new sheets of several sizes their area: "Proven least: 63.41 m2 of new
// sheets", "Lower bound: 61.20 m2 of new sheets".
std::string planBoundText(const RunResult& run, const Language& language = programWords());

// The same for the job the session shows: the text of the session's last run when it is a plan with
// a bound and the job still is the one the plan made (not erased from, nor added to, nor another
// job); else "". In the session's language.
std::string planBoundTextFor(const Session& session);

}  // namespace qv
