#pragma once

// The search of a plan on one sheet size: column generation over the layouts of the size (its
// linear program's bound proven with the exact layout search), then integer plans from the layouts
// found (residual rounding, dives with backtracking, the integer program). The fewest-sheets
// planner runs it for the whole job, the plan over the stock for the pieces its remainders leave.

#include <chrono>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "core/optimizer/control.h"
#include "core/planner/fewestsheets.h"
#include "core/planner/layouts.h"

namespace qv::planner {

using PlanClock = std::chrono::steady_clock;

// A plan: layouts and on how many sheets each is cut.
struct Plan {
  std::vector<std::pair<PlannedLayout, int>> layouts;
  int64_t sheets() const {
    int64_t n = 0;
    for (const auto& l : layouts) n += l.second;
    return n;
  }
};

struct OneSizeOutcome {
  Plan plan;                           // empty when none with fewer sheets than the incumbent was found
  int64_t bound = 0;                   // no plan of the problem uses fewer sheets
  std::vector<PlannedLayout> layouts;  // every layout the search found
};

// The column a residual rounding takes one sheet of when none has a whole sheet: the first of
// `order` (columns by their sheets `x`, most first), or with variant > 0 one of the first three
// with sheets, as `pick` (seeded with the variant) chooses.
std::size_t largestColumnPicked(const std::vector<double>& x, const std::vector<int>& order, unsigned variant,
                                std::mt19937& pick);

// Searches from `start` for at most `limitSeconds` (it ends at 0.9 of it), until its plan is
// proven, on `threads` threads (0: one per core); Stop and Pause through `control`, progress to
// `observer` (may be nullptr). The plan has fewer sheets than `incumbentSheets`, or is empty.
OneSizeOutcome searchOneSize(const PlanProblem& problem, RunControl& control, PlanObserver* observer,
                             PlanClock::time_point start, double limitSeconds, int threads, int64_t incumbentSheets);

}  // namespace qv::planner
