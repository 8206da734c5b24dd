#pragma once

// The linear and integer programs of the fewest-sheets planner over a set of sheet layouts
// (columns): how many sheets of each layout, so that every item's pieces are covered, with the
// fewest sheets. COIN-OR CLP solves the linear program (warm-started as columns are added), CBC
// the integer one.

#include <functional>
#include <memory>
#include <vector>

namespace qv::planner {

// The linear program: minimise the sheets, each item covered at least `demand` times.
class MasterProblem {
 public:
  explicit MasterProblem(const std::vector<int>& demand);
  ~MasterProblem();
  MasterProblem(const MasterProblem&) = delete;
  MasterProblem& operator=(const MasterProblem&) = delete;

  // A layout holding `counts` pieces of each item.
  void addColumn(const std::vector<int>& counts);
  // Solves from the last basis; false when no optimum was found.
  [[nodiscard]] bool solve();

  double objective() const { return objective_; }
  const std::vector<double>& duals() const { return duals_; }
  const std::vector<double>& sheets() const { return sheets_; }  // per column
  int columns() const { return columns_; }

 private:
  struct Model;
  std::unique_ptr<Model> model_;
  int items_ = 0;
  int columns_ = 0;
  double objective_ = 0.0;
  std::vector<double> duals_;
  std::vector<double> sheets_;
};

// The integer program over the columns `counts` (per column, the pieces of each item): sheets per
// column that cover `demand` with fewer than `fewerThan` sheets, found within `seconds` by CBC
// (single-threaded). `keepGoing` is asked now and then; false ends the search. Empty when none
// was found.
std::vector<int> solveIntegerPlan(const std::vector<std::vector<int>>& counts, const std::vector<int>& demand,
                                  int fewerThan, double seconds, const std::function<bool()>& keepGoing);

}  // namespace qv::planner

namespace qv::planner {

// The most valuable two-stage layout as an integer program, for a bound: bands of the given
// lengths (each as often as it fits) along a primary extent, rows of entries across each band.
struct BandProgram {
  int primary = 0;
  int secondary = 0;
  std::vector<int> bandLengths;
  struct Entry {
    int item;
    int along;
    int across;
  };
  std::vector<Entry> entries;
};

// The best layout the program's search found: its bands, each with its length and the pieces of
// each entry of the program.
struct ProgramBand {
  int length = 0;
  std::vector<int> pieces;  // per entry of the program
};

// No layout of the program with at most `limit` pieces of each item is worth more under `values`
// (CBC's bound after at most `seconds`); infinity when it has none. `found` (when given) receives
// the best layout found on the way (no bands when none).
double layoutValueBound(const BandProgram& program, const std::vector<double>& values, const std::vector<int>& limit,
                        double seconds, const std::function<bool()>& keepGoing,
                        std::vector<ProgramBand>* found = nullptr);

}  // namespace qv::planner
