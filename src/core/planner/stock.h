#pragma once

// The shop's stock for a plan over the stock: the run's own sheet (unlimited), when asked the
// standard sheets of MoreUsed.db of the job's material and type (full and half, unlimited), and when
// asked the available remainders of the store residuo.db of the job's material and type (each at
// most once; remainders of one size are one stock size with a limit). The files are only read.
//
// What a plan costs: the new-sheet area it buys, in sheets of the run's own size (1 per such
// sheet), and a little for the remainder area it consumes (kRemainderWeight per sheet of area), so
// that among plans that buy as little, the one that leaves the store the most is the cheapest.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/optimizer/run.h"
#include "core/planner/fewestsheets.h"
#include "core/planner/layouts.h"

namespace qv::planner {

// The weight of consumed remainder area against bought area. Small enough that all the remainders of
// a store of thousands of sheets' area never outweigh one new sheet.
inline constexpr double kRemainderWeight = 1e-5;
// And of a new sheet as such, so that of two plans that buy the same area and consume the same
// remainder area the one with fewer sheets (a full sheet rather than two halves) is the cheaper.
inline constexpr double kSheetWeight = 1e-3;

enum class StockKind : uint8_t { RunSheet, StandardSheet, HalfSheet, Remainder };

struct StockSize {
  StockKind kind = StockKind::RunSheet;
  int length = 0;
  int width = 0;
  double cost = 1.0;                     // per sheet
  int limit = -1;                        // sheets of the size that may be cut (-1: unlimited, new sheets)
  std::vector<RemainderUse> remainders;  // a remainder size: its remainders, in file order
  bool isNew() const { return kind != StockKind::Remainder; }
  int64_t area() const { return int64_t{length} * width; }
};

struct Stock {
  std::vector<StockSize> sizes;  // the run's sheet first, then the other new sizes, then the remainders
  int64_t runSheetArea = 0;
  int newSizes() const;
  int remainderSizes() const;
  // The most the remainders can add to a plan's cost: all of them consumed.
  double remainderCostTotal() const;
};

// The stock of a plan on the run's sheet (the job's own, or the standard sheet of the sheet source):
// MoreUsed.db and residuo.db of the input's working folder, by the options. Records that are not
// sound (a size of 0, a record cut short) and sizes on which no piece of the job fits are left out;
// a missing file adds nothing. File errors raise IoError.
[[nodiscard]] Stock readStock(const RunInput& input, const PlanOptions& options, int runSheetLength, int runSheetWidth);

// The problem of one stock size over the items of `common` (the same items and demand): the table
// entries that fit the size.
[[nodiscard]] PlanProblem problemForSize(const PlanProblem& common, int length, int width);

// One layout of a plan over the stock, on `copies` sheets of stock size `size`.
struct StockLayout {
  int size = 0;
  PlannedLayout layout;
  int copies = 1;
};

struct StockPlan {
  std::vector<StockLayout> layouts;
  double cost(const Stock& stock) const;
  int64_t newSheets(const Stock& stock) const;
  int remaindersUsed(const Stock& stock) const;
};

// The result of a plan over the stock as a run gives it: remainder layouts first (one sheet each,
// the remainders of a size in file order), then the new sheets, fullest first; totals, remaining
// quantities, unplaced rows, the remainders to mark. Nothing when a layout is not sound or more
// remainders of a size are cut than the stock holds. `problems` per stock size.
[[nodiscard]] std::optional<RunResult> stockPlanResult(const RunInput& input, const Stock& stock,
                                                       const std::vector<PlanProblem>& problems, const StockPlan& plan);

// Fills in the stock figures of a result (overStock, severalSizes, newSheets, newArea,
// remainderArea, remaindersUsed) from its records; a result of the per-sheet run or of the plan
// without the store becomes comparable with a plan over the stock.
void describeStockUse(RunResult& result, const Stock& stock);

// Whether result `a` buys less new area than `b`, or as much and consumes less remainder area, or
// that too and has fewer new sheets. A result that does not place every piece is worse than one that
// does.
[[nodiscard]] bool cheaper(const RunResult& a, const RunResult& b);
// The cost of a result's stock use (describeStockUse), in sheets of the run's size; infinite when
// it does not place every piece.
[[nodiscard]] double resultCost(const RunResult& r, const Stock& stock);

// The flow of the per-sheet run over the remainders: the remainders of the store in file order,
// one per sheet, then the run's own sheet for the pieces they leave, as the sheet source
// "Utilizar Residuos" followed by adding sheets does. The real store is not changed: the run works
// on a copy in a scratch folder (the result's remainders are to be marked by applyRun). `stop`
// (may be nullptr) ends it early. File errors raise IoError.
[[nodiscard]] RunResult remaindersThenSheets(const RunInput& input, const PlanOptions& options,
                                             const std::atomic<bool>* stop = nullptr);

// The least new area (mm²) at or above `area` that a number of new sheets of the stock's new sizes
// covers: the new-area bound rounded up to what can be bought.
[[nodiscard]] int64_t purchasableArea(const Stock& stock, int64_t area);

// What a bound on a plan's cost proves (0: none): the new sheets (the run's sheet the only new size)
// and the new area (mm², rounded up to what can be bought), the remainders' and the sheets' own
// weights taken off.
[[nodiscard]] int64_t newSheetBound(const Stock& stock, double costBound);
[[nodiscard]] int64_t newAreaBound(const Stock& stock, double costBound);

}  // namespace qv::planner
