#pragma once

// The texts of a fewest-sheets plan for the user: the labels of the progress window while the plan
// is searched, and the statistic of the layout viewer that says how close the plan is to the fewest
// sheets possible.

#include <cstdint>
#include <string>

namespace qv {

struct RunResult;
struct Session;

// The progress window in the plan's mode.
std::string planTargetText();                                      // "Fewest Sheets"
std::string bestPlanText(int64_t sheets);                          // "Best Plan : 57 sheets"; 0: "Best Plan : -"
std::string planBoundProgressText(int64_t bound, int64_t best);    // "Lower Bound : 55"; equal: "Lower Bound : 57
                                                                   // proven"; 0: "Lower Bound : -"
std::string planElapsedText(double seconds, double limitSeconds);  // "00:00:03 of 00:00:10"

// The viewer's statistic of a plan with a proven bound: "Proven fewest: 57 sheets" when the plan
// uses the bound's sheets, else "Lower bound: 55 sheets" (no plan of two-stage guillotine layouts
// uses fewer); "" without a bound.
std::string planBoundText(const RunResult& run);

// The same for the job the session shows: the text of the session's last run when it is a plan with
// a bound and the job still is the one the plan made (not erased from, nor added to, nor another
// job); else "".
std::string planBoundTextFor(const Session& session);

}  // namespace qv
