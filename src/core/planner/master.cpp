#include "core/planner/master.h"

#include <cmath>
#include <coin/CbcEventHandler.hpp>
#include <coin/CbcModel.hpp>
#include <coin/ClpSimplex.hpp>
#include <coin/CoinPackedMatrix.hpp>
#include <coin/OsiClpSolverInterface.hpp>
#include <limits>

namespace qv::planner {

struct MasterProblem::Model {
  ClpSimplex lp;
};

MasterProblem::MasterProblem(const std::vector<int>& demand)
    : model_(std::make_unique<Model>()), items_(static_cast<int>(demand.size())) {
  ClpSimplex& lp = model_->lp;
  lp.setLogLevel(0);
  lp.setRandomSeed(1234567);
  std::vector<double> lower(demand.begin(), demand.end());
  std::vector<double> upper(demand.size(), COIN_DBL_MAX);
  CoinPackedMatrix empty(true, 0, 0);
  empty.setDimensions(items_, 0);
  lp.loadProblem(empty, nullptr, nullptr, nullptr, lower.data(), upper.data());
  lp.setOptimizationDirection(1.0);
}

MasterProblem::~MasterProblem() = default;

void MasterProblem::addColumn(const std::vector<int>& counts) {
  std::vector<int> rows;
  std::vector<double> elements;
  for (int i = 0; i < items_; ++i)
    if (counts[static_cast<std::size_t>(i)] > 0) {
      rows.push_back(i);
      elements.push_back(counts[static_cast<std::size_t>(i)]);
    }
  model_->lp.addColumn(static_cast<int>(rows.size()), rows.data(), elements.data(), 0.0, COIN_DBL_MAX, 1.0);
  columns_ += 1;
}

bool MasterProblem::solve() {
  ClpSimplex& lp = model_->lp;
  lp.primal(0, columns_ > 0 ? 0 : 0);
  if (lp.status() != 0) return false;
  objective_ = lp.objectiveValue();
  duals_.assign(lp.dualRowSolution(), lp.dualRowSolution() + items_);
  for (double& d : duals_) d = std::max(0.0, d);
  sheets_.assign(lp.primalColumnSolution(), lp.primalColumnSolution() + columns_);
  return true;
}

namespace {

class AskToGoOn : public CbcEventHandler {
 public:
  explicit AskToGoOn(const std::function<bool()>& keepGoing) : keepGoing_(keepGoing) {}
  CbcAction event(CbcEvent) override { return keepGoing_() ? noAction : stop; }
  CbcEventHandler* clone() const override { return new AskToGoOn(*this); }

 private:
  std::function<bool()> keepGoing_;
};

}  // namespace

std::vector<int> solveIntegerPlan(const std::vector<std::vector<int>>& counts, const std::vector<int>& demand,
                                  int fewerThan, double seconds, const std::function<bool()>& keepGoing) {
  const int items = static_cast<int>(demand.size());
  const int n = static_cast<int>(counts.size());
  if (n == 0 || seconds <= 0) return {};
  CoinPackedMatrix matrix(true, 0, 0);
  matrix.setDimensions(items, 0);
  for (const std::vector<int>& c : counts) {
    std::vector<int> rows;
    std::vector<double> el;
    for (int i = 0; i < items; ++i)
      if (c[static_cast<std::size_t>(i)] > 0) {
        rows.push_back(i);
        el.push_back(c[static_cast<std::size_t>(i)]);
      }
    matrix.appendCol(static_cast<int>(rows.size()), rows.data(), el.data());
  }
  std::vector<double> colLower(static_cast<std::size_t>(n), 0.0);
  std::vector<double> colUpper(static_cast<std::size_t>(n), COIN_DBL_MAX);
  std::vector<double> objective(static_cast<std::size_t>(n), 1.0);
  std::vector<double> rowLower(demand.begin(), demand.end());
  std::vector<double> rowUpper(demand.size(), COIN_DBL_MAX);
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
  cbc.setCutoff(fewerThan - 1 + 1e-6);
  cbc.setCutoffIncrement(0.999);
  cbc.setIntegerTolerance(1e-6);
  AskToGoOn handler(keepGoing);
  cbc.passInEventHandler(&handler);
  cbc.branchAndBound();
  const double* best = cbc.bestSolution();
  if (best == nullptr) return {};
  std::vector<int> out(static_cast<std::size_t>(n), 0);
  int64_t total = 0;
  for (int j = 0; j < n; ++j) {
    out[static_cast<std::size_t>(j)] = static_cast<int>(std::lround(best[j]));
    total += out[static_cast<std::size_t>(j)];
  }
  // Checked here rather than trusted: every item covered, and fewer sheets.
  for (int i = 0; i < items; ++i) {
    int64_t covered = 0;
    for (int j = 0; j < n; ++j)
      covered +=
          int64_t{out[static_cast<std::size_t>(j)]} * counts[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
    if (covered < demand[static_cast<std::size_t>(i)]) return {};
  }
  if (total >= fewerThan) return {};
  return out;
}

}  // namespace qv::planner

namespace qv::planner {

double layoutValueBound(const BandProgram& program, const std::vector<double>& values, const std::vector<int>& limit,
                        double seconds, const std::function<bool()>& keepGoing, std::vector<ProgramBand>* found) {
  if (found != nullptr) found->clear();
  // Per band slot: its use column, its length and its pieces columns (entry, column).
  struct Slot {
    int use;
    int length;
    std::vector<std::pair<int, int>> pieces;
  };
  std::vector<Slot> slots;
  const double none = std::numeric_limits<double>::infinity();
  // Columns: per band slot (length, copy) its use z, and per entry that fits it rows r and pieces x.
  std::vector<double> colLower, colUpper, objective;
  std::vector<bool> integer;
  CoinPackedMatrix rows(false, 0, 0);
  std::vector<double> rowLower, rowUpper;
  auto column = [&](double lo, double up, double obj) {
    colLower.push_back(lo);
    colUpper.push_back(up);
    objective.push_back(obj);
    integer.push_back(true);
    return static_cast<int>(colLower.size()) - 1;
  };
  auto row = [&](const std::vector<int>& idx, const std::vector<double>& el, double lo, double up) {
    rows.appendRow(static_cast<int>(idx.size()), idx.data(), el.data());
    rowLower.push_back(lo);
    rowUpper.push_back(up);
  };
  const std::size_t items = limit.size();
  std::vector<std::vector<int>> piecesOfItem(items);
  std::vector<int> lengthIdx;
  std::vector<double> lengthEl;
  for (int len : program.bandLengths) {
    if (len <= 0 || len > program.primary) continue;
    int previous = -1;
    for (int c = 0; c < program.primary / len; ++c) {
      const int z = column(0, 1, 0);
      lengthIdx.push_back(z);
      lengthEl.push_back(len);
      if (previous >= 0) row({z, previous}, {1, -1}, -COIN_DBL_MAX, 0);  // copies in order
      previous = z;
      std::vector<int> widthIdx{z};
      std::vector<double> widthEl{-static_cast<double>(program.secondary)};
      slots.push_back({z, len, {}});
      for (std::size_t entry = 0; entry < program.entries.size(); ++entry) {
        const BandProgram::Entry& e = program.entries[entry];
        if (e.along > len || e.across > program.secondary) continue;
        const std::size_t i = static_cast<std::size_t>(e.item);
        if (limit[i] <= 0 || values[i] <= 0) continue;
        const int perRow = len / e.along;
        const int r = column(0, program.secondary / e.across, 0);
        const int x = column(0, limit[i], -values[i]);
        widthIdx.push_back(r);
        widthEl.push_back(e.across);
        row({x, r}, {1, -static_cast<double>(perRow)}, -COIN_DBL_MAX, 0);
        piecesOfItem[i].push_back(x);
        slots.back().pieces.emplace_back(static_cast<int>(entry), x);
      }
      row(widthIdx, widthEl, -COIN_DBL_MAX, 0);
    }
  }
  if (lengthIdx.empty()) return 0.0;
  row(lengthIdx, lengthEl, -COIN_DBL_MAX, program.primary);
  for (std::size_t i = 0; i < items; ++i)
    if (!piecesOfItem[i].empty())
      row(piecesOfItem[i], std::vector<double>(piecesOfItem[i].size(), 1.0), -COIN_DBL_MAX, limit[i]);
  rows.setDimensions(static_cast<int>(rowLower.size()), static_cast<int>(colLower.size()));
  OsiClpSolverInterface solver;
  solver.messageHandler()->setLogLevel(0);
  solver.getModelPtr()->setLogLevel(0);
  solver.loadProblem(rows, colLower.data(), colUpper.data(), objective.data(), rowLower.data(), rowUpper.data());
  for (std::size_t j = 0; j < integer.size(); ++j) solver.setInteger(static_cast<int>(j));
  CbcModel cbc(solver);
  cbc.setLogLevel(0);
  cbc.messageHandler()->setLogLevel(0);
  cbc.setNumberThreads(0);
  cbc.setRandomSeed(1234567);
  cbc.setMaximumSeconds(seconds);
  AskToGoOn handler(keepGoing);
  cbc.passInEventHandler(&handler);
  cbc.branchAndBound();
  const double* best = cbc.bestSolution();
  if (found != nullptr && best != nullptr)
    for (const Slot& slot : slots) {
      if (best[slot.use] < 0.5) continue;
      ProgramBand band;
      band.length = slot.length;
      band.pieces.assign(program.entries.size(), 0);
      for (const auto& [entry, x] : slot.pieces)
        band.pieces[static_cast<std::size_t>(entry)] = static_cast<int>(std::lround(best[x]));
      found->push_back(std::move(band));
    }
  const double bound = -cbc.getBestPossibleObjValue();
  if (!std::isfinite(bound)) return none;
  return std::max(0.0, bound);
}

}  // namespace qv::planner
