#include "core/planner/stocksearch.h"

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

constexpr double kRelativeGain = 1e-6;  // a layout improves when worth this much more than its cost
constexpr double kAbsoluteGain = 1e-8;  // and at least this (remainders cost very little)
constexpr double kRootShare = 0.5;      // of the time limit: the bound's column generation
constexpr int kBoundCheckRounds = 25;   // rounds between the cheap bounds
constexpr double kSmoothing = 0.6;      // weight of the earlier values in the smoothed ones
constexpr int kDiveRounds = 4;          // rounds of new layouts at each step of a rounding
constexpr int kCloseDiveRounds = 16;    // and of the closer one, as far as the time allows
// A step left of a rounding takes on average about this share of the time of the step just made.
constexpr double kStepsLeftPace = 0.7;
constexpr std::size_t kSmallJob = 40;   // table entries of a job priced at every band length at once
constexpr double kIntegerShare = 0.25;  // of the time left, for the integer program

std::vector<int> clipped(const std::vector<int>& counts, const std::vector<int>& need) {
  std::vector<int> c(counts.size());
  for (std::size_t i = 0; i < counts.size(); ++i) c[i] = std::min(counts[i], std::max(need[i], 0));
  return c;
}

// Whether every row group of the layout is of an item of the problem.
bool fitsItems(const PlanProblem& problem, const PlannedLayout& layout) {
  for (const Band& b : layout.bands)
    for (const RowGroup& g : b.groups) {
      if (g.entry < 1 || g.entry > kTableSize) return false;
      const int row = problem.pieceTypes[static_cast<std::size_t>(g.entry)].row;
      if (row < 1 || row > kMaxRows || problem.itemOfRow[static_cast<std::size_t>(row)] < 0) return false;
    }
  return true;
}

bool anyOf(const std::vector<int>& v) {
  return std::any_of(v.begin(), v.end(), [](int n) { return n > 0; });
}

class StockSearch {
 public:
  StockSearch(const Stock& stock, const std::vector<PlanProblem>& problems, RunControl& control,
              StockObserver* observer, Clock::time_point start, double limit, int threads)
      : stock_(stock),
        problems_(problems),
        demand_(problems.front().demand),
        control_(control),
        observer_(observer),
        start_(start),
        deadline_(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(0.9 * limit))),
        rootDeadline_(start +
                      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kRootShare * limit))),
        workers_(searchWorkers(threads)) {
    for (std::size_t s = 0; s < stock_.sizes.size(); ++s) {
      limitRow_.push_back(stock_.sizes[s].isNew() ? -1 : static_cast<int>(limits_.size()));
      if (!stock_.sizes[s].isNew()) limits_.push_back(stock_.sizes[s].limit);
      for (Family f : {Family::BandsAlongLength, Family::BandsAlongWidth}) {
        auto pricer = std::make_unique<LayoutPricer>(problems_[s], f);
        pricer->setTick([this] { return mustFinish_ || !stopped(); });
        pricer->setWorkers(&workers_);
        pricers_.push_back(std::move(pricer));
      }
    }
  }

  StockOutcome run(const Incumbent& incumbent, const std::vector<PlannedLayout>& runSheetLayouts) {
    incumbent_ = incumbent;
    addSingleItemLayouts();
    for (const PlannedLayout& l : runSheetLayouts)
      if (fitsItems(problems_.front(), l)) addLayout(0, l);
    remaindersFirst();
    rootColumnGeneration();
    if (!stopped() && !proven()) dive(0, kCloseDiveRounds);
    if (!proven()) dive(0, 0);
    if (!stopped() && !proven()) dive(0, kDiveRounds);
    if (!stopped() && !proven()) integerPlan(kIntegerShare);
    for (unsigned variant = 1; !stopped() && !proven(); ++variant) {
      dive(variant, kDiveRounds);
      if (variant % 3 == 0 && !stopped() && !proven()) integerPlan(kIntegerShare);
    }
    report(true);
    return {best_, costBound_};
  }

 private:
  double elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  bool timeUp() const { return Clock::now() >= deadline_; }
  bool stopped() {
    uint32_t f = control_.pending();
    if ((f & RunControl::kPause) != 0) {
      if (observer_) observer_->paused();
      control_.waitWhilePaused();
      f = control_.pending();
    }
    if ((f & RunControl::kStop) != 0) stop_ = true;
    report(false);
    return stop_ || timeUp();
  }
  void report(bool always) {
    const double now = elapsed();
    if (observer_ && (always || now - lastReport_ >= 0.1)) {
      lastReport_ = now;
      observer_->stockProgress({best_.layouts.empty() ? nullptr : &best_, costBound_, now});
    }
  }
  double bestCost() const { return best_.layouts.empty() ? incumbent_.cost : std::min(incumbent_.cost, bestCost_); }
  // The best plan meets the bound: its new sheets the bound's rounding (one new size), or its new
  // area the least that can be bought at or above the bound.
  bool proven() const {
    if (costBound_ <= 0.0) return false;
    if (std::isfinite(incumbent_.cost) && meetsBound(incumbent_.newSheets, incumbent_.newArea)) return true;
    if (best_.layouts.empty()) return false;
    int64_t bought = 0;
    for (const StockLayout& l : best_.layouts)
      if (stock_.sizes[static_cast<std::size_t>(l.size)].isNew())
        bought += stock_.sizes[static_cast<std::size_t>(l.size)].area() * l.copies;
    return meetsBound(best_.newSheets(stock_), bought);
  }
  bool meetsBound(int64_t newSheets, int64_t newArea) const {
    if (stock_.newSizes() == 1) return newSheets <= newSheetBound(stock_, costBound_);
    return newArea <= newAreaBound(stock_, costBound_);
  }

  double threshold(std::size_t s, const std::vector<double>& limitDuals) const {
    const double c = stock_.sizes[s].cost;
    const double pi = limitRow_[s] >= 0 ? limitDuals[static_cast<std::size_t>(limitRow_[s])] : 0.0;
    return c - pi;
  }
  static bool improves(double value, double threshold) {
    return value > threshold * (1.0 + kRelativeGain) + kAbsoluteGain;
  }

  bool addLayout(int size, const PlannedLayout& layout) {
    if (layout.bands.empty()) return false;
    for (std::size_t j = 0; j < pool_.size(); ++j)
      if (poolSize_[j] == size && pool_[j] == layout) return false;
    pool_.push_back(layout);
    poolSize_.push_back(size);
    poolCounts_.push_back(itemCounts(problems_[static_cast<std::size_t>(size)], layout));
    return true;
  }

  // Every item on the cheapest new size it fits, alone: with them every plan can be completed.
  void addSingleItemLayouts() {
    mustFinish_ = true;
    for (std::size_t i = 0; i < demand_.size(); ++i) {
      std::vector<double> values(demand_.size(), 0.0);
      std::vector<int> limit(demand_.size(), 0);
      values[i] = 1.0;
      limit[i] = demand_[i];
      for (std::size_t s = 0; s < stock_.sizes.size(); ++s) {
        if (!stock_.sizes[s].isNew()) continue;
        bool any = false;
        for (std::size_t f = 0; f < 2; ++f)
          any |= addLayout(static_cast<int>(s), pricer(s, f).price(values, limit, false).layout);
        if (any) break;
      }
    }
    mustFinish_ = false;
  }

  LayoutPricer& pricer(std::size_t size, std::size_t family) { return *pricers_[2 * size + family]; }

  // The most valuable layout of size s under `values`, of either family.
  Priced priceSize(std::size_t s, const std::vector<double>& values, const std::vector<int>& limit, bool exact) {
    Priced best;
    for (std::size_t f = 0; f < 2; ++f) {
      Priced p = pricer(s, f).price(values, limit, exact);
      if (p.value > best.value) best = std::move(p);
    }
    return best;
  }

  // A first plan: each remainder (largest first) as full as the faster search makes it (the values
  // the pieces' surfaces), then new sheets of the run's size sheet after sheet. Made whatever the
  // time or a Stop.
  void remaindersFirst() {
    mustFinish_ = true;
    std::vector<int> need = demand_;
    std::vector<int> left = limits_;
    StockPlan plan;
    std::vector<double> surface(need.size(), 0.0);
    const double sheet = static_cast<double>(stock_.runSheetArea);
    const PlanProblem& common = problems_.front();
    for (std::size_t k = 0; k < common.pieceTypes.size(); ++k) {
      const PieceType& t = common.pieceTypes[k];
      if (t.row < 1 || t.row > kMaxRows || t.length == 0) continue;
      const int item = common.itemOfRow[static_cast<std::size_t>(t.row)];
      if (item >= 0) surface[static_cast<std::size_t>(item)] = static_cast<double>(t.length) * t.width / sheet;
    }
    std::vector<std::size_t> order;
    for (std::size_t s = 0; s < stock_.sizes.size(); ++s)
      if (!stock_.sizes[s].isNew()) order.push_back(s);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return stock_.sizes[a].area() > stock_.sizes[b].area(); });
    const bool exact = common.entries.size() <= kSmallJob;
    for (std::size_t s : order)
      for (int n = 0; n < stock_.sizes[s].limit && anyOf(need); ++n) {
        const Priced p = priceSize(s, surface, need, exact);
        if (p.layout.bands.empty()) break;
        addLayout(static_cast<int>(s), p.layout);
        if (!use(plan, static_cast<int>(s), p.layout, need, left)) break;
      }
    while (anyOf(need)) {
      const Priced p = priceSize(0, surface, need, exact);
      if (p.layout.bands.empty()) break;
      addLayout(0, p.layout);
      const std::vector<int> counts = itemCounts(problems_.front(), p.layout);
      int copies = std::numeric_limits<int>::max();
      for (std::size_t i = 0; i < need.size(); ++i)
        if (counts[i] > 0) copies = std::min(copies, need[i] / counts[i]);
      bool took = false;
      for (int n = 0; n < std::max(copies, 1); ++n) took |= use(plan, 0, p.layout, need, left);
      if (!took) break;
    }
    // Items that fit only another new size.
    completeFromPool(plan, need, left);
    mustFinish_ = false;
    if (!anyOf(need)) keep(plan);
  }

  // Completes a plan from the pool's layouts of new sheets, the fullest for what is left first.
  void completeFromPool(StockPlan& plan, std::vector<int>& need, std::vector<int>& left) {
    while (anyOf(need)) {
      int bestJ = -1;
      int bestPieces = 0;
      for (std::size_t j = 0; j < pool_.size(); ++j) {
        if (!stock_.sizes[static_cast<std::size_t>(poolSize_[j])].isNew()) continue;
        const std::vector<int> c = clipped(poolCounts_[j], need);
        const int pieces = std::accumulate(c.begin(), c.end(), 0);
        if (pieces > bestPieces) {
          bestPieces = pieces;
          bestJ = static_cast<int>(j);
        }
      }
      if (bestJ < 0 ||
          !use(plan, poolSize_[static_cast<std::size_t>(bestJ)], pool_[static_cast<std::size_t>(bestJ)], need, left))
        return;
    }
  }

  // One sheet of `layout` on size `size`, holding no more than `need`; lowers need (and the
  // remainders left). False when it adds nothing or no remainder of the size is left.
  bool use(StockPlan& plan, int size, const PlannedLayout& layout, std::vector<int>& need, std::vector<int>& left) {
    const int row = limitRow_[static_cast<std::size_t>(size)];
    if (row >= 0 && left[static_cast<std::size_t>(row)] <= 0) return false;
    const PlanProblem& problem = problems_[static_cast<std::size_t>(size)];
    const PlannedLayout kept = clipLayout(problem, layout, need);
    if (kept.bands.empty()) return false;
    const std::vector<int> counts = itemCounts(problem, kept);
    for (std::size_t i = 0; i < need.size(); ++i) need[i] -= counts[i];
    if (row >= 0) left[static_cast<std::size_t>(row)] -= 1;
    for (StockLayout& l : plan.layouts)
      if (l.size == size && l.layout == kept) {
        l.copies += 1;
        return true;
      }
    plan.layouts.push_back({size, kept, 1});
    return true;
  }

  void keep(const StockPlan& plan) {
    const double c = plan.cost(stock_);
    if (best_.layouts.empty() || c < bestCost_ - 1e-12) {
      best_ = plan;
      bestCost_ = c;
    }
  }

  // The pool's layouts that hold pieces of `need` on a size with sheets left, as columns.
  std::vector<int> addPoolColumns(MasterProblem& master, const std::vector<int>& need, const std::vector<int>& left) {
    std::vector<int> columns;
    std::vector<std::vector<int>> counts;
    std::vector<double> costs;
    std::vector<int> rows;
    for (std::size_t j = 0; j < pool_.size(); ++j) {
      const std::size_t s = static_cast<std::size_t>(poolSize_[j]);
      if (limitRow_[s] >= 0 && left[static_cast<std::size_t>(limitRow_[s])] <= 0) continue;
      std::vector<int> c = clipped(poolCounts_[j], need);
      if (!anyOf(c)) continue;
      counts.push_back(std::move(c));
      costs.push_back(stock_.sizes[s].cost);
      rows.push_back(limitRow_[s]);
      columns.push_back(static_cast<int>(j));
    }
    master.addColumns(counts, costs, rows);
    return columns;
  }

  // One round of pricing every size under the master's duals; returns the layouts added. `upper`
  // (when given) receives per size the value no layout of it exceeds (bound: with the exact search).
  int priceRound(MasterProblem& master, const std::vector<int>& need, const std::vector<int>& left,
                 std::vector<int>& columns, bool exact, std::vector<double>* upper = nullptr, double boundSeconds = 0.0,
                 const std::vector<double>* smoothed = nullptr) {
    const std::vector<double> values = master.duals();
    const std::vector<double> limitDuals = master.limitDuals();
    int added = 0;
    if (upper) upper->assign(stock_.sizes.size(), 0.0);
    for (std::size_t s = 0; s < stock_.sizes.size(); ++s) {
      if (limitRow_[s] >= 0 && left[static_cast<std::size_t>(limitRow_[s])] <= 0) continue;
      const double thr = threshold(s, limitDuals);
      std::vector<Priced> found;
      if (upper) {
        double u = 0.0;
        const double enough = thr * (1.0 + kRelativeGain) + kAbsoluteGain;
        for (std::size_t f = 0; f < 2; ++f) {
          Priced p;
          u = std::max(u, pricer(s, f).upperBound(values, need, enough, boundSeconds, &p));
          found.push_back(std::move(p));
        }
        (*upper)[s] = u;
      } else if (smoothed != nullptr) {
        // Priced under the smoothed values, worth what the current ones say.
        for (std::size_t f = 0; f < 2; ++f) {
          Priced p = pricer(s, f).price(*smoothed, need, exact);
          const std::vector<int> counts = itemCounts(problems_[s], p.layout);
          p.value = 0.0;
          for (std::size_t i = 0; i < counts.size(); ++i) p.value += values[i] * std::min(counts[i], need[i]);
          found.push_back(std::move(p));
        }
      } else {
        for (std::size_t f = 0; f < 2; ++f) found.push_back(pricer(s, f).price(values, need, exact));
      }
      for (const Priced& p : found) {
        if (!improves(p.value, thr) || !addLayout(static_cast<int>(s), p.layout)) continue;
        master.addColumns({clipped(poolCounts_.back(), need)}, {stock_.sizes[s].cost}, {limitRow_[s]});
        columns.push_back(static_cast<int>(pool_.size()) - 1);
        added += 1;
      }
      if (stop_) break;
    }
    return added;
  }

  void raiseBound(const std::vector<double>& values, const std::vector<double>& upper) {
    costBound_ = std::max(costBound_, stockCostBound(stock_, demand_, values, upper));
  }

  void rootColumnGeneration() {
    MasterProblem master(demand_, limits_);
    std::vector<int> columns = addPoolColumns(master, demand_, limits_);
    std::vector<double> smoothed;
    for (int round = 0;; ++round) {
      if (stopped() || !master.solve()) return;
      const bool last = Clock::now() >= rootDeadline_;
      if (!last) {
        // Smoothed values first (a mix with the ones before): fewer rounds where the values swing.
        const std::vector<double>& duals = master.duals();
        if (smoothed.size() != duals.size()) smoothed = duals;
        for (std::size_t i = 0; i < duals.size(); ++i)
          smoothed[i] = kSmoothing * smoothed[i] + (1 - kSmoothing) * duals[i];
        int added = priceRound(master, demand_, limits_, columns, false, nullptr, 0.0, &smoothed);
        if (added == 0) {
          smoothed = duals;
          added = priceRound(master, demand_, limits_, columns, false);
        }
        if (added > 0) {
          if (round > 0 && round % kBoundCheckRounds == 0) {
            // The cheap bound of the bands filled each on its own, now and then.
            std::vector<double> upper;
            const std::vector<double> values = master.duals();
            upper.assign(stock_.sizes.size(), 0.0);
            for (std::size_t s = 0; s < stock_.sizes.size() && !stopped(); ++s)
              for (std::size_t f = 0; f < 2; ++f)
                upper[s] = std::max(upper[s], pricer(s, f).upperBound(values, demand_));
            if (!stop_) raiseBound(values, upper);
            if (proven()) return;
          }
          continue;
        }
        if (priceRound(master, demand_, limits_, columns, true) > 0) continue;
      }
      if (stopped()) return;
      // No layout found improves: the exact search looks for one, or proves there is none.
      std::vector<double> upper;
      const std::vector<double> values = master.duals();
      const double leftSeconds = std::max(0.2, std::chrono::duration<double>(rootDeadline_ - Clock::now()).count());
      const int added = priceRound(master, demand_, limits_, columns, true, &upper,
                                   leftSeconds / static_cast<double>(stock_.sizes.size()));
      if (!stop_) raiseBound(values, upper);
      if (added == 0 || last || proven()) {
        if (master.solve()) root_ = master.sheets(), rootColumns_ = columns;
        return;
      }
    }
  }

  // Residual rounding: the linear program of the pieces left (and the remainders left), `rounds`
  // rounds of new layouts, its layouts of whole sheets kept (one sheet of the largest when none),
  // and again on what is left. variant > 0: one of the three largest, picked by a generator
  // seeded with it.
  void dive(unsigned variant, int rounds) {
    std::mt19937 pick(variant);
    std::vector<int> need = demand_;
    std::vector<int> left = limits_;
    StockPlan plan;
    const int mostRounds = rounds;
    while (anyOf(need)) {
      if (rounds > 0 ? stopped() : !best_.layouts.empty() && stopped()) return;
      const Clock::time_point stepStart = Clock::now();
      MasterProblem master(need, left);
      std::vector<int> columns = addPoolColumns(master, need, left);
      if (!master.solve()) return;
      int made = 0;
      for (; made < rounds && !stopped(); ++made) {
        if (priceRound(master, need, left, columns, false) == 0) break;
        if (!master.solve()) return;
      }
      if (mostRounds > 0 && stop_) return;
      if (!master.solve()) return;
      if (mostRounds > 0) {
        // The rounds of the next step: the time left shared out over the steps left (about the
        // sheets of this linear program, each at the pace of the steps left).
        const Clock::time_point now = Clock::now();
        const double perRound = std::chrono::duration<double>(now - stepStart).count() / (made + 1);
        const double stepsLeft = std::max(1.0, kStepsLeftPace * std::ceil(master.objective() - 1e-6));
        const double leftSeconds = std::chrono::duration<double>(deadline_ - now).count();
        rounds = std::clamp(static_cast<int>(std::floor(leftSeconds / stepsLeft / perRound)) - 1, 0, mostRounds);
      }
      const std::vector<double>& x = master.sheets();
      std::vector<int> order(columns.size());
      std::iota(order.begin(), order.end(), 0);
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return x[a] > x[b]; });
      bool took = false;
      for (int j : order) {
        const int copies = static_cast<int>(std::floor(x[j] + 1e-6));
        for (int n = 0; n < copies; ++n)
          took |= use(plan, poolSize_[static_cast<std::size_t>(columns[j])],
                      pool_[static_cast<std::size_t>(columns[j])], need, left);
      }
      if (!took && !order.empty()) {
        const int c = columns[order[largestColumnPicked(x, order, variant, pick)]];
        took = use(plan, poolSize_[static_cast<std::size_t>(c)], pool_[static_cast<std::size_t>(c)], need, left);
      }
      if (!took) {
        completeFromPool(plan, need, left);
        break;
      }
      if (plan.cost(stock_) >= bestCost() - 1e-12) return;  // no cheaper than the best plan
    }
    if (!anyOf(need)) keep(plan);
  }

  // The integer program over the pool, for a plan cheaper than the best.
  void integerPlan(double share) {
    std::vector<std::vector<int>> counts;
    std::vector<double> costs;
    std::vector<int> rows;
    for (std::size_t j = 0; j < pool_.size(); ++j) {
      counts.push_back(clipped(poolCounts_[j], demand_));
      costs.push_back(stock_.sizes[static_cast<std::size_t>(poolSize_[j])].cost);
      rows.push_back(limitRow_[static_cast<std::size_t>(poolSize_[j])]);
    }
    const double leftSeconds = std::chrono::duration<double>(deadline_ - Clock::now()).count();
    const double seconds = std::min(leftSeconds, std::max(0.3, share * leftSeconds));
    const double below = bestCost() - 1e-9;
    if (!std::isfinite(below)) return;
    const std::vector<int> x =
        solveIntegerPlan(counts, costs, rows, demand_, limits_, below, seconds, [this] { return !stopped(); });
    if (x.empty()) return;
    std::vector<int> need = demand_;
    std::vector<int> left = limits_;
    StockPlan plan;
    for (std::size_t j = 0; j < x.size(); ++j)
      for (int n = 0; n < x[j]; ++n) use(plan, poolSize_[j], pool_[j], need, left);
    if (!anyOf(need)) keep(plan);
  }

  const Stock& stock_;
  const std::vector<PlanProblem>& problems_;
  std::vector<int> demand_;
  RunControl& control_;
  StockObserver* observer_;
  Clock::time_point start_;
  Clock::time_point deadline_;
  Clock::time_point rootDeadline_;
  Workers workers_;
  std::vector<std::unique_ptr<LayoutPricer>> pricers_;  // per size, both families
  std::vector<int> limitRow_;                           // per size: its limit row, -1 for new sheets
  std::vector<int> limits_;                             // per limit row: the remainders of the size
  std::vector<PlannedLayout> pool_;
  std::vector<int> poolSize_;
  std::vector<std::vector<int>> poolCounts_;
  std::vector<double> root_;
  std::vector<int> rootColumns_;
  Incumbent incumbent_;
  double costBound_ = 0.0;
  StockPlan best_;
  double bestCost_ = std::numeric_limits<double>::infinity();
  std::atomic<bool> stop_{false};
  bool mustFinish_ = false;
  double lastReport_ = -1.0;
};

}  // namespace

double stockCostBound(const Stock& stock, const std::vector<int>& demand, const std::vector<double>& values,
                      const std::vector<double>& upper) {
  double theta = 1.0;
  for (std::size_t s = 0; s < stock.sizes.size() && s < upper.size(); ++s)
    if (stock.sizes[s].isNew()) {
      if (!std::isfinite(upper[s])) return 0.0;
      theta = std::max(theta, upper[s] / stock.sizes[s].cost);
    }
  double z = 0.0;
  for (std::size_t i = 0; i < demand.size() && i < values.size(); ++i) z += std::max(0.0, values[i]) * demand[i];
  double bound = z / theta;
  for (std::size_t s = 0; s < stock.sizes.size() && s < upper.size(); ++s)
    if (!stock.sizes[s].isNew()) {
      if (!std::isfinite(upper[s])) return 0.0;
      bound += stock.sizes[s].limit * std::min(0.0, stock.sizes[s].cost - upper[s] / theta);
    }
  return std::max(0.0, bound);
}

StockOutcome searchStock(const Stock& stock, const std::vector<PlanProblem>& problems, RunControl& control,
                         StockObserver* observer, PlanClock::time_point start, double limitSeconds, int threads,
                         const Incumbent& incumbent, const std::vector<PlannedLayout>& runSheetLayouts) {
  if (stock.sizes.empty() || problems.size() != stock.sizes.size() || problems.front().demand.empty()) return {};
  StockSearch search(stock, problems, control, observer, start, limitSeconds, threads);
  return search.run(incumbent, runSheetLayouts);
}

}  // namespace qv::planner
