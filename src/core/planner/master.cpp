/*
 * Builds and solves covering programs in which each column is a layout and each row asks for
 * enough pieces of one item. The linear side keeps one CLP model alive: its rows are fixed at
 * construction, columns are appended, and each solve copies the objective, duals and column values
 * out for callers to read. The integer side builds a fresh CBC model per call, then recounts the
 * rounded answer before returning it. Both put the item rows first and the limit rows after them.
 */
#include "core/planner/master.h"

#include <algorithm>
#include <cmath>
#include <coin/CbcEventHandler.hpp>
#include <coin/CbcModel.hpp>
#include <coin/ClpSimplex.hpp>
#include <coin/CoinPackedMatrix.hpp>
#include <coin/OsiClpSolverInterface.hpp>
#include <cstdint>
#include <limits>

namespace qv::planner {

struct MasterProblem::Model {
  ClpSimplex lp;
};

// The rows are complete here and no column exists yet. With 3 items and 2 limits, rows 0 to 2 have
// the demands as lower bounds and rows 3 and 4 have the limits as upper bounds.
MasterProblem::MasterProblem(const std::vector<int>& demand, const std::vector<int>& limits)
    : model_(std::make_unique<Model>()),
      items_(static_cast<int>(demand.size())),
      limits_(static_cast<int>(limits.size())) {
  ClpSimplex& lp = model_->lp;
  lp.setLogLevel(0);
  lp.setRandomSeed(1234567);
  std::vector<double> lower(demand.begin(), demand.end());
  std::vector<double> upper(demand.size(), COIN_DBL_MAX);
  for (int l : limits) {
    lower.push_back(-COIN_DBL_MAX);
    upper.push_back(l);
  }
  CoinPackedMatrix empty(true, 0, 0);
  empty.setDimensions(items_ + limits_, 0);
  lp.loadProblem(empty, nullptr, nullptr, nullptr, lower.data(), upper.data());
  lp.setOptimizationDirection(1.0);
}

// Defined here, where Model is a complete type, because the unique_ptr needs that to delete it.
MasterProblem::~MasterProblem() = default;

void MasterProblem::addColumn(const std::vector<int>& counts) { addColumns({counts}); }

void MasterProblem::addColumns(const std::vector<std::vector<int>>& counts) {
  addColumns(counts, std::vector<double>(counts.size(), 1.0), std::vector<int>(counts.size(), -1));
}

void MasterProblem::addColumns(const std::vector<std::vector<int>>& counts, const std::vector<double>& costs,
                               const std::vector<int>& limitRows) {
  if (counts.empty()) return;
  // Column-wise sparse form: column j owns the entries from starts[j] up to starts[j + 1]. With 2
  // items and 1 limit, counts {2,0} on limit row 0 and {1,3} on none give starts 0,2,4, rows
  // 0,2,0,1 and elements 2,1,1,3.
  std::vector<CoinBigIndex> starts{0};
  std::vector<int> rows;
  std::vector<double> elements;
  for (std::size_t j = 0; j < counts.size(); ++j) {
    const std::vector<int>& c = counts[j];
    for (int i = 0; i < items_; ++i)
      if (c[static_cast<std::size_t>(i)] > 0) {
        rows.push_back(i);
        elements.push_back(c[static_cast<std::size_t>(i)]);
      }
    // An index outside the limits, such as -1, leaves the column unlimited.
    if (limitRows[j] >= 0 && limitRows[j] < limits_) {
      rows.push_back(items_ + limitRows[j]);
      elements.push_back(1.0);
    }
    starts.push_back(static_cast<CoinBigIndex>(rows.size()));
  }
  const std::size_t n = counts.size();
  const std::vector<double> lower(n, 0.0);
  const std::vector<double> upper(n, COIN_DBL_MAX);
  const std::vector<double>& cost = costs;
  model_->lp.addColumns(static_cast<int>(n), lower.data(), upper.data(), cost.data(), starts.data(), rows.data(),
                        elements.data());
  columns_ += static_cast<int>(n);
}

void MasterProblem::startFrom(const MasterProblem& other) {
  const ClpSimplex& from = other.model_->lp;
  ClpSimplex& lp = model_->lp;
  // A basis only fits a problem with the same rows, and the columns of `other` must be a prefix of
  // these. On a mismatch nothing changes, and the next solve starts from the status it already
  // had.
  if (from.statusArray() == nullptr || other.items_ != items_ || other.limits_ != limits_ || other.columns_ > columns_)
    return;
  if (lp.statusArray() == nullptr) lp.createStatus();
  // Extra columns are nonbasic at zero, so the number of basic variables stays that of `other`.
  // Only statuses are copied, so the demands of the two problems may differ.
  for (int j = 0; j < columns_; ++j)
    lp.setColumnStatus(j, j < other.columns_ ? from.getColumnStatus(j) : ClpSimplex::atLowerBound);
  for (int i = 0; i < items_ + limits_; ++i) lp.setRowStatus(i, from.getRowStatus(i));
}

bool MasterProblem::solve() {
  ClpSimplex& lp = model_->lp;
  lp.primal(0, columns_ > 0 ? 0 : 0);
  // On failure the objective, duals and sheets keep the values of the last successful solve.
  if (lp.status() != 0) return false;
  objective_ = lp.objectiveValue();
  duals_.assign(lp.dualRowSolution(), lp.dualRowSolution() + items_);
  // In a minimisation, rows with only a lower bound have duals of at least zero and rows with only
  // an upper bound at most zero. Clamping removes the solver's small violations of those signs.
  for (double& d : duals_) d = std::max(0.0, d);
  limitDuals_.assign(lp.dualRowSolution() + items_, lp.dualRowSolution() + items_ + limits_);
  for (double& d : limitDuals_) d = std::min(0.0, d);
  sheets_.assign(lp.primalColumnSolution(), lp.primalColumnSolution() + columns_);
  return true;
}

namespace {

class AskToGoOn : public CbcEventHandler {
 public:
  explicit AskToGoOn(const std::function<bool()>& keepGoing) : keepGoing_(keepGoing) {}
  CbcAction event(CbcEvent) override { return keepGoing_() ? noAction : stop; }
  // CBC keeps its own clone of the handler, so the callable is held by value and copied along with
  // it.
  CbcEventHandler* clone() const override { return new AskToGoOn(*this); }

 private:
  std::function<bool()> keepGoing_;
};

}  // namespace

std::vector<int> solveIntegerPlan(const std::vector<std::vector<int>>& counts, const std::vector<int>& demand,
                                  int fewerThan, double seconds, const std::function<bool()>& keepGoing) {
  // Sheet counts are whole, so "fewer than" becomes a cost ceiling just above the next lower
  // count: fewerThan 10 gives 9.000001, which admits 9 sheets and rules out 10.
  return solveIntegerPlan(counts, std::vector<double>(counts.size(), 1.0), std::vector<int>(counts.size(), -1), demand,
                          {}, fewerThan - 1 + 1e-6, seconds, keepGoing);
}

std::vector<int> solveIntegerPlan(const std::vector<std::vector<int>>& counts, const std::vector<double>& costs,
                                  const std::vector<int>& limitRows, const std::vector<int>& demand,
                                  const std::vector<int>& limits, double costBelow, double seconds,
                                  const std::function<bool()>& keepGoing) {
  const int items = static_cast<int>(demand.size());
  const int limitCount = static_cast<int>(limits.size());
  const int n = static_cast<int>(counts.size());
  // No columns or no time gives an empty result, even if the demand is all zero.
  if (n == 0 || seconds <= 0) return {};
  CoinPackedMatrix matrix(true, 0, 0);
  matrix.setDimensions(items + limitCount, 0);
  for (int j = 0; j < n; ++j) {
    const std::vector<int>& c = counts[static_cast<std::size_t>(j)];
    std::vector<int> rows;
    std::vector<double> el;
    for (int i = 0; i < items; ++i)
      if (c[static_cast<std::size_t>(i)] > 0) {
        rows.push_back(i);
        el.push_back(c[static_cast<std::size_t>(i)]);
      }
    const int limitRow = limitRows[static_cast<std::size_t>(j)];
    if (limitRow >= 0 && limitRow < limitCount) {
      rows.push_back(items + limitRow);
      el.push_back(1.0);
    }
    matrix.appendCol(static_cast<int>(rows.size()), rows.data(), el.data());
  }
  std::vector<double> colLower(static_cast<std::size_t>(n), 0.0);
  std::vector<double> colUpper(static_cast<std::size_t>(n), COIN_DBL_MAX);
  const std::vector<double>& objective = costs;
  std::vector<double> rowLower(demand.begin(), demand.end());
  std::vector<double> rowUpper(demand.size(), COIN_DBL_MAX);
  for (int l : limits) {
    rowLower.push_back(-COIN_DBL_MAX);
    rowUpper.push_back(l);
  }
  OsiClpSolverInterface solver;
  solver.messageHandler()->setLogLevel(0);
  solver.getModelPtr()->setLogLevel(0);
  solver.loadProblem(matrix, colLower.data(), colUpper.data(), objective.data(), rowLower.data(), rowUpper.data());
  for (int j = 0; j < n; ++j) solver.setInteger(j);
  CbcModel cbc(solver);
  cbc.setLogLevel(0);
  cbc.messageHandler()->setLogLevel(0);
  cbc.setNumberThreads(0);
  cbc.setRandomSeed(1234567);
  cbc.setMaximumSeconds(seconds);
  cbc.setCutoff(costBelow);
  const bool wholeCosts = std::all_of(costs.begin(), costs.end(), [](double c) { return c == 1.0; });
  // With unit costs a better plan saves at least one whole sheet, so branches that cannot improve
  // by nearly 1 are cut off. Other costs may differ by fractions and need the tiny increment.
  cbc.setCutoffIncrement(wholeCosts ? 0.999 : 1e-7);
  cbc.setIntegerTolerance(1e-6);
  AskToGoOn handler(keepGoing);
  cbc.passInEventHandler(&handler);
  cbc.branchAndBound();
  const double* best = cbc.bestSolution();
  // Null when nothing under the cutoff was found. A search ended early by the time or by keepGoing
  // can still have a solution here, which need not be optimal.
  if (best == nullptr) return {};
  std::vector<int> out(static_cast<std::size_t>(n), 0);
  double total = 0.0;
  std::vector<int64_t> used(limits.size(), 0);
  for (int j = 0; j < n; ++j) {
    // Values are whole only within the tolerance: 2.9999995 must become 3, where a plain cast
    // would give 2. Cost, limits and coverage are therefore recomputed from the rounded numbers.
    out[static_cast<std::size_t>(j)] = static_cast<int>(std::lround(best[j]));
    total += out[static_cast<std::size_t>(j)] * costs[static_cast<std::size_t>(j)];
    const int limitRow = limitRows[static_cast<std::size_t>(j)];
    if (limitRow >= 0 && limitRow < limitCount)
      used[static_cast<std::size_t>(limitRow)] += out[static_cast<std::size_t>(j)];
  }
  for (int r = 0; r < limitCount; ++r)
    if (used[static_cast<std::size_t>(r)] > limits[static_cast<std::size_t>(r)]) return {};
  // Checked here rather than trusted: every item covered, and fewer sheets.
  for (int i = 0; i < items; ++i) {
    int64_t covered = 0;
    for (int j = 0; j < n; ++j)
      covered +=
          int64_t{out[static_cast<std::size_t>(j)]} * counts[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
    if (covered < demand[static_cast<std::size_t>(i)]) return {};
  }
  // The small slack absorbs floating-point error from summing the costs.
  if (total > costBelow + 1e-9) return {};
  return out;
}

}  // namespace qv::planner
