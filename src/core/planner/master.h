#pragma once

// The linear and integer programs of the fewest-sheets planner over a set of sheet layouts
// (columns): how many sheets of each layout, so that every item's pieces are covered, with the
// fewest sheets. COIN-OR CLP solves the linear program (warm-started as columns are added), CBC
// the integer one.

#include <functional>
#include <memory>
#include <vector>

namespace qv::planner {

// The linear program: minimise the sheets, each item covered at least `demand` times. Over the
// stock, each column has a cost (the sheet's) and may count against a limit: limit row r allows at
// most `limits[r]` sheets of the columns that name it (the remainders of one size).
class MasterProblem {
 public:
  explicit MasterProblem(const std::vector<int>& demand, const std::vector<int>& limits = {});
  ~MasterProblem();
  MasterProblem(const MasterProblem&) = delete;
  MasterProblem& operator=(const MasterProblem&) = delete;

  // A layout holding `counts` pieces of each item.
  void addColumn(const std::vector<int>& counts);
  // Layouts, one per entry of `counts`, at once.
  void addColumns(const std::vector<std::vector<int>>& counts);
  // Layouts with their costs and limit rows (-1: none), one per entry of `counts`.
  void addColumns(const std::vector<std::vector<int>>& counts, const std::vector<double>& costs,
                  const std::vector<int>& limitRows);
  // The next solve starts from the basis of `other`, whose columns are the first ones of this
  // problem (the others start at zero).
  void startFrom(const MasterProblem& other);
  // Solves from the last basis; false when no optimum was found.
  [[nodiscard]] bool solve();

  double objective() const { return objective_; }
  const std::vector<double>& duals() const { return duals_; }
  // Per limit row its dual, at most 0: what one sheet fewer allowed would cost.
  const std::vector<double>& limitDuals() const { return limitDuals_; }
  const std::vector<double>& sheets() const { return sheets_; }  // per column
  int columns() const { return columns_; }

 private:
  struct Model;
  std::unique_ptr<Model> model_;
  int items_ = 0;
  int limits_ = 0;
  int columns_ = 0;
  double objective_ = 0.0;
  std::vector<double> duals_;
  std::vector<double> limitDuals_;
  std::vector<double> sheets_;
};

// The integer program over the columns `counts` (per column, the pieces of each item): sheets per
// column that cover `demand` with fewer than `fewerThan` sheets, found within `seconds` by CBC
// (single-threaded). `keepGoing` is asked now and then; false ends the search. Empty when none
// was found.
std::vector<int> solveIntegerPlan(const std::vector<std::vector<int>>& counts, const std::vector<int>& demand,
                                  int fewerThan, double seconds, const std::function<bool()>& keepGoing);

// The same over the stock: per column its cost and limit row (-1: none), at most `limits[r]` sheets
// of the columns of limit row r, a cost below `costBelow`.
std::vector<int> solveIntegerPlan(const std::vector<std::vector<int>>& counts, const std::vector<double>& costs,
                                  const std::vector<int>& limitRows, const std::vector<int>& demand,
                                  const std::vector<int>& limits, double costBelow, double seconds,
                                  const std::function<bool()>& keepGoing);

}  // namespace qv::planner
