#include "core/planner/plansearch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <utility>

#include "core/optimizer/fast_search.h"
#include "core/planner/master.h"
#include "core/planner/workers.h"

namespace qv::planner {

namespace {

using Clock = PlanClock;

constexpr double kImproving = 1.0 + 1e-6;        // a layout worth more than one sheet under the duals
constexpr double kBoundTolerance = 1e-5;         // of the linear program's optimum, before rounding up
constexpr int kDiveIterations = 8;               // rounds of new layouts for each step of a plan
constexpr int kLongDiveIterations = 16;          // and of the closer plan, while it keeps to the time
constexpr std::size_t kSmallJob = 40;            // piece types (turned ones included) of a small job
constexpr double kSmoothing = 0.6;               // weight of the earlier duals in the smoothed ones
constexpr int kBoundCheckIterations = 25;        // rounds of the bound's column generation between bounds
constexpr long long kBoundCheckNodes = 2000000;  // for each part of the search of such a bound
constexpr double kSettled = 0.002;               // a change of the value between bounds, of the value
constexpr double kRootShare = 0.5;               // of the time limit: the bound's column generation
// A step left of a residual rounding takes on average about this share of the time of the step just
// made (it has fewer pieces to place).
constexpr double kStepsLeftPace = 0.7;
// The dive with backtracking (PlanSearch::backtrackingDive).
constexpr double kDiveTolerance = 1e-6;   // of the linear program's optimum in a dive step
constexpr int kResidualRounds = 3;        // rounds of new layouts for each dive step
constexpr int kConfirmRounds = 2;         // rounds of layouts of every band length before a step is given up
constexpr double kSmallResidual = 8.0;    // sheets left (the linear program's optimum) for the integer program
constexpr double kResidualSeconds = 0.2;  // its time
constexpr int kMostDiscrepancies = 2;     // layouts passed over on one path
constexpr int kChoosingSteps = 3;         // the first steps of a path that may pass a layout over
constexpr int64_t kBudgetDives = 5;       // the dives' steps: this many times those of the first dive
constexpr double kManyPiecesEach = 5.0;   // pieces an item on average: no dives with backtracking
constexpr double kIntegerShare = 0.1;     // of the time left for the integer program, few pieces an item

// The search over the layouts of one sheet size.
class PlanSearch {
 public:
  PlanSearch(const PlanProblem& problem, RunControl& control, PlanObserver* observer, Clock::time_point start,
             double limit, int threads)
      : workers_(searchWorkers(threads)),
        sideBySide_(workers_.size() >= 2 ? 2 : 1),
        problem_(problem),
        control_(control),
        observer_(observer),
        start_(start),
        // The search ends a little before the limit: the plan is completed and stored after it.
        deadline_(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(0.9 * limit))),
        // The bound's column generation leaves time for the plans made from its layouts.
        rootDeadline_(start +
                      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kRootShare * limit))) {
    pricers_.push_back(std::make_unique<LayoutPricer>(problem_, Family::BandsAlongLength));
    pricers_.push_back(std::make_unique<LayoutPricer>(problem_, Family::BandsAlongWidth));
    // Side by side, each family has its share of the threads; its pricing then sees a Stop and the
    // time, and leaves the reports and a Pause to this thread, after it.
    if (sideBySide_.size() == 2) {
      familyWorkers_.push_back(std::make_unique<planner::Workers>((workers_.size() + 1) / 2));
      familyWorkers_.push_back(std::make_unique<planner::Workers>(workers_.size() / 2));
    }
    for (auto& p : pricers_) {
      p->setTick([this] { return mustFinish_ || !(apart_ ? stop_.load() || timeUp() : stopped()); });
      p->setWorkers(&workers_);
    }
  }

  // Runs until the plan is proven fewest, the time is up or the user stops; returns the best plan
  // (empty when it has none better than `incumbentSheets`).
  Plan run(int64_t incumbentSheets) {
    incumbent_ = incumbentSheets;
    bound_ = areaBound();
    addSingleItemLayouts();
    fillSheetAfterSheet();
    rootColumnGeneration();
    // The residual roundings, the plans the dives must beat: first the closer one (more rounds of
    // new layouts at each step, fewer when it would not end in time), then a plan in any case from
    // the layouts found, without pricing, then the quicker rounding, which takes other ways, when
    // there is time.
    if (!stopped() && !proven()) dive(false, 0, kLongDiveIterations);
    if (!proven()) dive(true, 0);
    if (!stopped() && !proven()) dive(false, 0, kDiveIterations);
    // Many pieces of each item: the residual rounding, which keeps many sheets at each step, and
    // the integer program over its layouts. Few: dives with backtracking first, each for a plan
    // with fewer sheets than the best, more of them allowed to go back as long as they fail,
    // within their budget of steps.
    const bool manyEach =
        static_cast<double>(std::accumulate(problem_.demand.begin(), problem_.demand.end(), int64_t{0})) >=
        kManyPiecesEach * static_cast<double>(problem_.demand.size());
    if (!manyEach)
      for (int discrepancies = 0; discrepancies <= kMostDiscrepancies && !stopped() && !proven(); ++discrepancies)
        while (!stopped() && !proven() && diveSteps_ < diveBudget_ && backtrackingDive(discrepancies, kChoosingSteps)) {
        }
    if (!stopped() && !proven()) integerPlan(manyEach ? 0.5 : kIntegerShare);
    // The time left goes to further plans, each step's choice varied, and the integer program
    // over the layouts they add.
    for (unsigned variant = 1; !stopped() && !proven(); ++variant) {
      dive(false, variant);
      if (variant % 4 == 0 && !stopped() && !proven()) integerPlan(manyEach ? 0.25 : kIntegerShare);
    }
    return best_;
  }

  int64_t bound() const { return bound_; }
  const std::vector<PlannedLayout>& layouts() const { return pool_; }

 private:
  double elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  bool timeUp() const { return Clock::now() >= deadline_; }
  bool stopped() {
    tick();
    return stop_ || timeUp();
  }
  bool proven() const { return bestSheets() <= bound_; }
  int64_t bestSheets() const { return best_.layouts.empty() ? incumbent_ : std::min(incumbent_, best_.sheets()); }

  void tick() {
    uint32_t f = control_.pending();
    if ((f & RunControl::kPause) != 0) {
      if (observer_) observer_->paused(RunProgress{});
      control_.waitWhilePaused();
      f = control_.pending();
    }
    if ((f & RunControl::kStop) != 0) stop_ = true;
    const double now = elapsed();
    if (observer_ && now - lastReport_ >= 0.1) {
      lastReport_ = now;
      const int64_t best = bestSheets();
      observer_->planProgress({best == std::numeric_limits<int64_t>::max() ? 0 : best, bound_, now});
    }
  }

  int64_t areaBound() const {
    int64_t area = 0;
    for (std::size_t i = 0; i < problem_.itemRows.size(); ++i) {
      int64_t smallest = std::numeric_limits<int64_t>::max();
      for (int k : problem_.entries)
        if (problem_.pieceTypes[k].row == problem_.itemRows[i])
          smallest = std::min<int64_t>(smallest, int64_t{problem_.pieceTypes[k].length} * problem_.pieceTypes[k].width);
      area += smallest * problem_.demand[i];
    }
    const int64_t sheet = int64_t{problem_.sheetLength} * problem_.sheetWidth;
    return (area + sheet - 1) / sheet;
  }

  // The most valuable layout of each family, side by side when there are threads for both (the
  // same layouts either way).
  std::vector<planner::Priced> priceFamilies(const std::vector<double>& values, const std::vector<int>& limit,
                                             bool exact) {
    std::vector<planner::Priced> priced(pricers_.size());
    if (familyWorkers_.size() != pricers_.size()) {
      for (std::size_t f = 0; f < pricers_.size(); ++f) priced[f] = pricers_[f]->price(values, limit, exact);
      return priced;
    }
    for (std::size_t f = 0; f < pricers_.size(); ++f) pricers_[f]->setWorkers(familyWorkers_[f].get());
    apart_ = true;
    sideBySide_.run(pricers_.size(), [&](std::size_t f, int) { priced[f] = pricers_[f]->price(values, limit, exact); });
    apart_ = false;
    for (auto& p : pricers_) p->setWorkers(&workers_);
    return priced;
  }

  // Adds a layout to the pool (unless it is there already); returns whether it was new.
  bool addLayout(const PlannedLayout& layout) {
    if (layout.bands.empty()) return false;
    for (const PlannedLayout& l : pool_)
      if (l == layout) return false;
    pool_.push_back(layout);
    poolCounts_.push_back(planner::itemCounts(problem_, layout));
    return true;
  }

  // The layouts of one item each, made whatever the time or a Stop: with them every plan can be
  // completed.
  void addSingleItemLayouts() {
    mustFinish_ = true;
    for (std::size_t i = 0; i < problem_.itemRows.size(); ++i) {
      std::vector<double> values(problem_.itemRows.size(), 0.0);
      std::vector<int> limit(problem_.itemRows.size(), 0);
      values[i] = 1.0;
      limit[i] = problem_.demand[i];
      for (const planner::Priced& priced : priceFamilies(values, limit, false)) addLayout(priced.layout);
    }
    mustFinish_ = false;
  }

  // A plan sheet after sheet, each as full as the faster search makes it (the values are the
  // pieces' surfaces): a first plan, and layouts to start the column generation with. It is made
  // whatever the time or a Stop: without it a plan cut short would be completed from the layouts of
  // one item each, a sheet or more for every piece-list row.
  void fillSheetAfterSheet() {
    mustFinish_ = true;
    std::vector<int> need = problem_.demand;
    std::vector<double> surface(need.size(), 0.0);
    const double sheet = static_cast<double>(problem_.sheetLength) * problem_.sheetWidth;
    for (int k : problem_.entries) {
      const PieceType& t = problem_.pieceTypes[k];
      surface[problem_.itemOfRow[t.row]] = static_cast<double>(t.length) * t.width / sheet;
    }
    Plan plan;
    while (std::any_of(need.begin(), need.end(), [](int n) { return n > 0; })) {
      PlannedLayout best;
      double bestValue = 0.0;
      // Every band length on small jobs, where it costs little.
      for (const planner::Priced& priced : priceFamilies(surface, need, problem_.entries.size() <= kSmallJob)) {
        if (priced.value > bestValue) {
          bestValue = priced.value;
          best = priced.layout;
        }
      }
      if (best.bands.empty()) break;  // cannot happen: every item has a layout of its own
      tick();                         // reports, waits out a Pause, and notes a Stop for after this plan
      addLayout(best);
      // As many sheets of it as the pieces allow.
      const std::vector<int> counts = planner::itemCounts(problem_, best);
      int copies = std::numeric_limits<int>::max();
      for (std::size_t i = 0; i < need.size(); ++i)
        if (counts[i] > 0) copies = std::min(copies, need[i] / counts[i]);
      for (int n = 0; n < std::max(copies, 1); ++n) useLayout(plan, best, need);
    }
    mustFinish_ = false;
    if (std::none_of(need.begin(), need.end(), [](int n) { return n > 0; })) keep(plan);
  }

  // Column generation on `master` for `demand`: adds improving layouts until none is left, the
  // time is up or the user stops. With `bound`, the exact search's bounds raise bound_; without,
  // at most `rounds` rounds.
  // Returns whether it converged; `made` (when given) receives the rounds it priced.
  bool columnGeneration(MasterProblem& master, const std::vector<int>& demand, std::vector<int>& columnOfPool,
                        bool bound, int rounds = kDiveIterations, int* made = nullptr) {
    std::vector<double> smoothed;
    double lastChecked = std::numeric_limits<double>::infinity();  // the value at the last bound
    for (int iteration = 0;; ++iteration) {
      if (!bound && iteration >= rounds) return false;
      if (stopped()) return false;
      if (!master.solve()) return false;
      if (made != nullptr) *made = iteration + 1;
      const std::vector<double>& duals = master.duals();
      int added = 0;
      double bestPriced = 0.0;  // the most valuable layout found under these duals
      auto take = [&](const planner::Priced& priced) {
        bestPriced = std::max(bestPriced, priced.value);
        if (takeImproving(priced, master, demand, columnOfPool)) added += 1;
      };
      auto dualValue = [&] {
        double z = 0.0;
        for (std::size_t i = 0; i < demand.size(); ++i) z += duals[i] * demand[i];
        return z;
      };
      // Farley's bound: whatever the duals, no layout is worth more than `upper` under them, so no
      // plan has fewer than z / upper sheets. The search looks for a layout worth more than what
      // proves ceil(z) (each one found is a new column); `budget` seconds at most.
      auto raiseBound = [&](double enough, double budget, long long partNodes) {
        const double z = dualValue();
        double upper = 0.0;
        for (auto& p : pricers_) {
          planner::Priced found;
          const double familyUpper = p->upperBound(duals, demand, enough, budget, &found, partNodes);
          take(found);
          upper = std::max(upper, familyUpper);
        }
        const double farley = z / std::max(1.0, upper);
        bound_ = std::max(bound_, static_cast<int64_t>(std::ceil(farley - kBoundTolerance)));
      };
      // The bound above which ceil(z) is proven.
      auto enoughFor = [&](double z) {
        const double rounded = std::ceil(z - kBoundTolerance);
        return rounded >= 2 ? z / (rounded - 1 + 10 * kBoundTolerance) : std::numeric_limits<double>::infinity();
      };
      // The bound's last round, when its time is up.
      const bool last = bound && Clock::now() >= rootDeadline_;
      if (!last) {
        // Smoothed duals first (a mix with the ones before): fewer rounds where the duals swing
        // and the linear program does not move. A layout found with them is kept when it improves
        // under the current duals; otherwise the current duals are priced.
        if (smoothed.size() != duals.size()) smoothed = duals;
        for (std::size_t i = 0; i < duals.size(); ++i)
          smoothed[i] = kSmoothing * smoothed[i] + (1 - kSmoothing) * duals[i];
        for (planner::Priced& priced : priceFamilies(smoothed, demand, false)) {
          const std::vector<int> counts = planner::itemCounts(problem_, priced.layout);
          priced.value = 0.0;
          for (std::size_t i = 0; i < counts.size(); ++i) priced.value += duals[i] * counts[i];
          take(priced);
        }
        if (added == 0) {
          smoothed = duals;
          for (const planner::Priced& priced : priceFamilies(duals, demand, false)) take(priced);
        }
        if (added > 0) {
          // Now and then, while the linear program still moves, the bound its duals prove when no
          // layout found is worth what would disprove it: once the plan meets it, the search is
          // over.
          // The linear program's value only falls as layouts are added, so once its duals prove
          // that value rounded up, the bound can rise no more: when the value hardly moves any
          // more either, the time left goes to the plans.
          if (bound && iteration > 0 && iteration % kBoundCheckIterations == 0) {
            const double z = dualValue();
            const double enough = enoughFor(z);
            const double rounded = std::ceil(z - kBoundTolerance);
            if (rounded > static_cast<double>(bound_) && bestPriced < enough && !stopped()) {
              raiseBound(enough, std::chrono::duration<double>(rootDeadline_ - Clock::now()).count(), kBoundCheckNodes);
              if (rounded <= static_cast<double>(bound_) && lastChecked - z < kSettled * z) return true;
            }
            if (proven()) return true;
            lastChecked = z;
          }
          continue;
        }
      }
      if (!bound) return true;  // the plan's own steps make do with the faster search
      for (const planner::Priced& priced : priceFamilies(duals, demand, true)) take(priced);
      if (added > 0 && !last) continue;
      if (!stopped()) {
        // Once no new layout is found, a bound below z / (ceil(z) - 1) proves ceil(z).
        const double enough = added == 0 ? enoughFor(dualValue()) : std::numeric_limits<double>::infinity();
        const double left = std::chrono::duration<double>(rootDeadline_ - Clock::now()).count();
        raiseBound(enough, std::max(0.2, left), 0);
      }
      if (added == 0 || proven()) return true;
      if (last) return false;
    }
  }

  static std::vector<int> clippedCounts(const std::vector<int>& counts, const std::vector<int>& demand) {
    std::vector<int> c(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) c[i] = std::min(counts[i], demand[i]);
    return c;
  }

  void rootColumnGeneration() {
    root_ = std::make_unique<MasterProblem>(problem_.demand);
    rootColumns_ = addPoolColumns(*root_, problem_.demand);
    columnGeneration(*root_, problem_.demand, rootColumns_, true);
  }

  // Residual rounding: solve the linear program of the pieces still to place, keep the sheets of
  // its solution rounded down (or one sheet of its largest layout when all are below one), and
  // repeat on what is left, with at most `rounds` rounds of new layouts for it at each step: as
  // many as the time left shares out over the steps left at the pace of the step just made (none
  // from a step on where none fit).
  // quick: no new layouts, the pool only (it stops with the time only when there is a plan
  // already).
  // variant > 0: when no layout has a whole sheet, one of the three largest is taken, as a
  // generator seeded with the variant picks.
  void dive(bool quick, unsigned variant, int rounds = kDiveIterations) {
    std::mt19937 pick(variant);
    const int mostRounds = rounds;
    std::vector<int> need = problem_.demand;
    Plan plan;
    auto anyNeed = [&] { return std::any_of(need.begin(), need.end(), [](int n) { return n > 0; }); };
    // Each step's linear program starts from the basis of the step before: its layouts first.
    std::unique_ptr<MasterProblem> before;
    std::vector<int> columns;
    while (anyNeed()) {
      const bool priced = !quick && rounds > 0;
      // Without pricing the dive goes on after a Stop, unless there is a plan already.
      if (priced ? stopped() : !best_.layouts.empty() && stopped()) return;
      const Clock::time_point stepStart = Clock::now();
      auto step = std::make_unique<MasterProblem>(need);
      MasterProblem& master = *step;
      columns = addPoolColumns(master, need, columns);
      if (before) master.startFrom(*before);
      if (!priced) {
        if (!master.solve()) return;
      } else {
        int made = 0;
        columnGeneration(master, need, columns, false, rounds, &made);
        if (stopped()) return;
        if (!master.solve()) return;
        // The rounds of the next step: the time left shared out over the steps left (at most the
        // sheets of this linear program, each at the pace of the steps left).
        const Clock::time_point now = Clock::now();
        const double stepSeconds = std::chrono::duration<double>(now - stepStart).count();
        // The step's time: building and solving its linear program (about one round) and its rounds.
        const double perRound = stepSeconds / (made + 1);
        const double stepsLeft = std::max(1.0, kStepsLeftPace * std::ceil(master.objective() - kBoundTolerance));
        const double left = std::chrono::duration<double>(deadline_ - now).count();
        rounds = std::clamp(static_cast<int>(std::floor(left / stepsLeft / perRound)) - 1, 0, mostRounds);
      }
      before = std::move(step);
      const std::vector<double>& x = master.sheets();
      std::vector<int> order(columns.size());
      for (std::size_t j = 0; j < order.size(); ++j) order[j] = static_cast<int>(j);
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return x[a] > x[b]; });
      bool took = false;
      for (int j : order) {
        const int copies = static_cast<int>(std::floor(x[j] + 1e-6));
        for (int n = 0; n < copies; ++n) took |= useLayout(plan, pool_[columns[j]], need);
      }
      if (!took && !order.empty()) {
        took = useLayout(plan, pool_[columns[order[largestColumnPicked(x, order, variant, pick)]]], need);
      }
      if (!took) return;  // nothing covers what is left (cannot happen: every item has its own layout)
      if (!plan.layouts.empty() && plan.sheets() >= bestSheets()) {
        if (quick) continue;
        return;  // no better than the best plan
      }
    }
    keep(plan);
  }

  // Diving with backtracking, for a plan with fewer sheets than the best: at each step the linear
  // program of the pieces still to place is solved with new layouts for them, and the layout whose
  // sheets in its solution are nearest a whole number of sheets (at least one) is taken on that
  // many sheets. A step whose sheets so far plus the linear program's optimum leave no room for
  // fewer sheets than the best plan is given up, once no layout (of every band length, too) lowers
  // that optimum; when few sheets are left the integer program over the layouts completes the
  // plan. A dive that fails goes back to pass the layout over at one of its first `choosingSteps`
  // steps and take the next one instead, at most `maxDiscrepancies` layouts passed over on one
  // path (the k-th next one counts k). All dives together take at most kBudgetDives times the
  // steps of the first one, so that the time left goes to the other plans too (steps, not
  // seconds: the same plan for the same input). Returns whether it kept a better plan.
  bool backtrackingDive(int maxDiscrepancies, int choosingSteps) {
    std::vector<int> passedOver;
    const bool first = diveSteps_ == 0;
    const bool found = diveStep(problem_.demand, Plan{}, passedOver, 0, 0, maxDiscrepancies, choosingSteps);
    if (first) diveBudget_ = kBudgetDives * std::max<int64_t>(diveSteps_, 1);
    return found;
  }

  // The pool's layouts that hold pieces of `need`, and those of `kept` (pool indices, ascending)
  // whatever they hold, as columns of `master`; returns their pool indices.
  std::vector<int> addPoolColumns(MasterProblem& master, const std::vector<int>& need,
                                  const std::vector<int>& kept = {}) const {
    std::vector<int> columns;
    std::vector<std::vector<int>> counts;
    std::size_t next = 0;  // in kept
    for (std::size_t j = 0; j < pool_.size(); ++j) {
      const bool keep = next < kept.size() && kept[next] == static_cast<int>(j);
      if (keep) ++next;
      std::vector<int> c = clippedCounts(poolCounts_[j], need);
      if (!keep && std::all_of(c.begin(), c.end(), [](int n) { return n == 0; })) continue;
      counts.push_back(std::move(c));
      columns.push_back(static_cast<int>(j));
    }
    master.addColumns(counts);
    return columns;
  }

  // Adds the layout priced for `need` to the pool and the master problem when it improves.
  bool takeImproving(const planner::Priced& priced, MasterProblem& master, const std::vector<int>& need,
                     std::vector<int>& columns) {
    if (priced.value <= kImproving || !addLayout(priced.layout)) return false;
    master.addColumn(clippedCounts(poolCounts_.back(), need));
    columns.push_back(static_cast<int>(pool_.size()) - 1);
    return true;
  }

  // Rounds of new layouts for the pieces `need` under the duals of `master` (exact: every band
  // length), until none improves (then `converged`) or after `rounds`; false when the linear
  // program has no optimum or the search must end. The master problem is solved on return.
  bool priceResidual(MasterProblem& master, const std::vector<int>& need, std::vector<int>& columns, int rounds,
                     bool exact, bool& converged) {
    converged = false;
    for (int round = 0; round < rounds; ++round) {
      if (stopped() || !master.solve()) return false;
      int added = 0;
      for (const planner::Priced& priced : priceFamilies(master.duals(), need, exact))
        if (takeImproving(priced, master, need, columns)) added += 1;
      if (added == 0) {
        converged = true;
        return true;
      }
    }
    return !stopped() && master.solve();
  }

  // The integer program over the pool for the pieces `need`, on top of `plan`; keeps the plan it
  // completes when it has fewer sheets than the best.
  bool completeByIntegerPlan(const Plan& plan, const std::vector<int>& need, const std::vector<int>& columns) {
    std::vector<std::vector<int>> counts;
    counts.reserve(columns.size());
    for (int j : columns) counts.push_back(clippedCounts(poolCounts_[j], need));
    const double left = std::chrono::duration<double>(deadline_ - Clock::now()).count();
    const int64_t room = bestSheets() - plan.sheets();
    if (room <= 0 || room > std::numeric_limits<int>::max()) return false;
    const std::vector<int> y = planner::solveIntegerPlan(
        counts, need, static_cast<int>(room), std::min(left, kResidualSeconds), [this] { return !stopped(); });
    if (y.empty()) return false;
    Plan complete = plan;
    std::vector<int> rest = need;
    for (std::size_t j = 0; j < y.size(); ++j)
      for (int n = 0; n < y[j]; ++n) useLayout(complete, pool_[columns[j]], rest);
    if (std::any_of(rest.begin(), rest.end(), [](int n) { return n > 0; }) || complete.sheets() >= bestSheets())
      return false;
    keep(complete);
    return true;
  }

  bool diveStep(std::vector<int> need, Plan plan, std::vector<int>& passedOver, int depth, int discrepancies,
                int maxDiscrepancies, int choosingSteps) {
    if (std::all_of(need.begin(), need.end(), [](int n) { return n <= 0; })) {
      if (plan.sheets() >= bestSheets()) return false;
      keep(plan);
      return true;
    }
    if (stopped() || diveSteps_ >= diveBudget_) return false;
    diveSteps_ += 1;
    MasterProblem master(need);
    std::vector<int> columns = addPoolColumns(master, need);
    bool converged = false;
    if (!priceResidual(master, need, columns, kResidualRounds, false, converged)) return false;
    // Fewer sheets than the best plan: at most best - 1 in all, one more sheet at least.
    if (plan.sheets() + 1 > bestSheets() - 1) return false;
    const double room = static_cast<double>(bestSheets() - 1 - plan.sheets()) + kDiveTolerance;
    for (int round = 0; round < kConfirmRounds && master.objective() > room; ++round) {
      bool none = false;
      if (!priceResidual(master, need, columns, 1, true, none)) return false;
      if (none) {
        converged = true;
        break;
      }
      if (!priceResidual(master, need, columns, kResidualRounds, false, converged)) return false;
    }
    if (master.objective() > room && converged) return false;
    if (master.objective() <= kSmallResidual && completeByIntegerPlan(plan, need, columns)) return true;
    const std::vector<double> x = master.sheets();
    auto wholeSheets = [&](int j) { return std::max(1.0, std::round(x[j])); };
    std::vector<int> order;
    for (std::size_t j = 0; j < columns.size(); ++j)
      if (x[j] > 1e-6 && std::find(passedOver.begin(), passedOver.end(), columns[j]) == passedOver.end())
        order.push_back(static_cast<int>(j));
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return std::abs(wholeSheets(a) - x[a]) < std::abs(wholeSheets(b) - x[b]); });
    const std::size_t passedBefore = passedOver.size();
    bool found = false;
    for (std::size_t k = 0; k < order.size() && !found; ++k) {
      if (k > 0 && (discrepancies + static_cast<int>(k) > maxDiscrepancies || depth >= choosingSteps || stopped()))
        break;
      std::vector<int> childNeed = need;
      Plan child = plan;
      bool took = false;
      const int sheets = static_cast<int>(wholeSheets(order[k]));
      for (int n = 0; n < sheets; ++n) took |= useLayout(child, pool_[columns[order[k]]], childNeed);
      if (!took) continue;
      found = diveStep(std::move(childNeed), std::move(child), passedOver, depth + 1,
                       discrepancies + static_cast<int>(k), maxDiscrepancies, choosingSteps);
      passedOver.push_back(columns[order[k]]);
    }
    passedOver.resize(passedBefore);
    return found;
  }

  // One sheet of `layout`, holding no more than `need`; lowers need. False when it adds nothing.
  bool useLayout(Plan& plan, const PlannedLayout& layout, std::vector<int>& need) {
    const PlannedLayout clipped = planner::clipLayout(problem_, layout, need);
    if (clipped.bands.empty()) return false;
    const std::vector<int> counts = planner::itemCounts(problem_, clipped);
    for (std::size_t i = 0; i < need.size(); ++i) need[i] -= counts[i];
    for (auto& l : plan.layouts)
      if (l.first == clipped) {
        l.second += 1;
        return true;
      }
    plan.layouts.emplace_back(clipped, 1);
    return true;
  }

  void keep(const Plan& plan) {
    if (best_.layouts.empty() || plan.sheets() < best_.sheets()) best_ = plan;
  }

  // The integer program over the layouts found, for a plan with fewer sheets than the best.
  void integerPlan(double share) {
    const int64_t target = best_.layouts.empty() ? incumbent_ : best_.sheets();
    if (target > std::numeric_limits<int>::max()) return;
    std::vector<std::vector<int>> counts;
    for (const std::vector<int>& c : poolCounts_) counts.push_back(clippedCounts(c, problem_.demand));
    const double left = std::chrono::duration<double>(deadline_ - Clock::now()).count();
    const double seconds = std::min(left, std::max(0.5, share * left));
    const std::vector<int> x = planner::solveIntegerPlan(counts, problem_.demand, static_cast<int>(target), seconds,
                                                         [this] { return !stopped(); });
    if (x.empty()) return;
    std::vector<int> need = problem_.demand;
    Plan plan;
    for (std::size_t j = 0; j < x.size(); ++j)
      for (int n = 0; n < x[j]; ++n) useLayout(plan, pool_[j], need);
    if (std::all_of(need.begin(), need.end(), [](int n) { return n <= 0; })) keep(plan);
  }

  planner::Workers workers_;
  planner::Workers sideBySide_;  // one thread for each family's pricing (none when there is one thread in all)
  std::vector<std::unique_ptr<planner::Workers>> familyWorkers_;  // each family's share of the threads
  bool apart_ = false;                                            // the families are being priced side by side
  const PlanProblem& problem_;
  RunControl& control_;
  PlanObserver* observer_;
  Clock::time_point start_;
  Clock::time_point deadline_;
  Clock::time_point rootDeadline_;
  std::vector<std::unique_ptr<LayoutPricer>> pricers_;
  std::vector<PlannedLayout> pool_;
  std::vector<std::vector<int>> poolCounts_;
  std::unique_ptr<MasterProblem> root_;
  std::vector<int> rootColumns_;
  int64_t incumbent_ = std::numeric_limits<int64_t>::max();
  int64_t bound_ = 0;
  Plan best_;
  std::atomic<bool> stop_{false};
  bool mustFinish_ = false;
  int64_t diveSteps_ = 0;
  int64_t diveBudget_ = std::numeric_limits<int64_t>::max();
  double lastReport_ = -1.0;
};

}  // namespace

std::size_t largestColumnPicked(const std::vector<double>& x, const std::vector<int>& order, unsigned variant,
                                std::mt19937& pick) {
  if (variant == 0) return 0;
  std::size_t candidates = 0;
  while (candidates < std::min<std::size_t>(3, order.size()) && x[static_cast<std::size_t>(order[candidates])] > 1e-6)
    ++candidates;
  return candidates > 1 ? pick() % candidates : 0;
}

OneSizeOutcome searchOneSize(const PlanProblem& problem, RunControl& control, PlanObserver* observer,
                             PlanClock::time_point start, double limitSeconds, int threads, int64_t incumbentSheets) {
  PlanSearch search(problem, control, observer, start, limitSeconds, threads);
  OneSizeOutcome out;
  out.plan = search.run(incumbentSheets);
  out.bound = search.bound();
  out.layouts = search.layouts();
  return out;
}

}  // namespace qv::planner
