#include "core/planner/fewestsheets.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <thread>
#include <utility>

#include "core/base/format.h"
#include "core/catalog/sheetfile.h"
#include "core/optimizer/default_search.h"
#include "core/optimizer/fast_search.h"
#include "core/planner/layouts.h"
#include "core/planner/master.h"
#include "core/planner/plansearch.h"
#include "core/planner/stock.h"
#include "core/planner/stocksearch.h"

namespace qv {

using planner::Family;
using planner::LayoutPricer;
using planner::MasterProblem;
using planner::Plan;
using planner::PlannedLayout;
using planner::PlanProblem;
using planner::Stock;
using planner::StockPlan;

namespace {

using Clock = std::chrono::steady_clock;

int32_t fit32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Forwards the starting per-sheet run's progress to the planner's observer and notes when each
// sheet begins, for the sheet cap.
class StartObserver : public RunObserver {
 public:
  StartObserver(PlanObserver* target, Clock::time_point start) : target_(target), start_(start) {}
  void runStarted(const RunProgress& p, uint16_t t) override {
    if (target_) target_->runStarted(p, t);
  }
  void sheetStarted(const RunProgress& p, uint16_t l, uint16_t w, int32_t r) override {
    sheetStart_.store(seconds());
    if (target_) target_->sheetStarted(p, l, w, r);
    report();
  }
  void bestWaste(double w) override {
    if (target_) target_->bestWaste(w);
  }
  void elapsed(double s) override {
    if (target_) target_->elapsed(s);
    report();
  }
  void layoutStored(const RunProgress& p) override {
    if (target_) target_->layoutStored(p);
    report();
  }
  void paused(const RunProgress& p) override {
    if (target_) target_->paused(p);
  }
  double seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  double sheetStart() const { return sheetStart_.load(); }

 private:
  void report() {
    const double now = seconds();
    if (target_ && now - lastReport_ >= 0.1) {
      lastReport_ = now;
      target_->planProgress({0, 0, now});
    }
  }
  PlanObserver* target_;
  Clock::time_point start_;
  std::atomic<double> sheetStart_{0.0};
  double lastReport_ = -1.0;
};

// What the window is shown of a plan while it works: the search's best plan, or the per-sheet
// run's beside it when that is done and better (only shown: the search never sees it).
class ShownProgress : public PlanObserver {
 public:
  explicit ShownProgress(PlanObserver* target) : target_(target) {}
  void perSheetDone(int64_t sheets) { perSheet_.store(sheets); }
  void planProgress(const PlanProgress& p) override {
    if (!target_) return;
    PlanProgress shown = p;
    const int64_t side = perSheet_.load();
    if (side > 0 && (shown.bestSheets == 0 || side < shown.bestSheets)) shown.bestSheets = side;
    target_->planProgress(shown);
  }
  void paused(const RunProgress& p) override {
    if (target_) target_->paused(p);
  }

 private:
  PlanObserver* target_;
  std::atomic<int64_t> perSheet_{0};
};

// The result of a plan, as a per-sheet run would give it: the layouts fullest first, the totals,
// the remaining quantities and the rows left unplaced. Nothing when a layout is not sound.
std::optional<RunResult> planResult(const RunInput& input, const PlanProblem& problem, Plan plan) {
  std::stable_sort(plan.layouts.begin(), plan.layouts.end(), [&](const auto& a, const auto& b) {
    return planner::usedSurface(problem, a.first) > planner::usedSurface(problem, b.first);
  });
  RunResult r;
  r.fewestSheets = true;
  r.job = input.job;
  const PieceTypeTable& types = problem.pieceTypes;
  RemainingQuantities remaining{};
  for (int row = 1; row <= kMaxRows; ++row) {
    remaining[row] = input.job.row(row).quantity;
    r.totalPieces += input.job.row(row).quantity;
  }
  int64_t sheets = 0;
  uint16_t piecesField = 0;
  int number = 0;
  for (const auto& [layout, count] : plan.layouts) {
    number += 1;
    std::vector<Placement> records = planner::layoutRecords(problem, layout, static_cast<uint16_t>(number));
    if (planner::layoutGeometryFault(records, types, problem.sheetLength, problem.sheetWidth)) return std::nullopt;
    sheets += count;
    for (Placement& p : records) {
      p.repeat = static_cast<uint16_t>(count);
      p.sheetsUpToHere = static_cast<uint16_t>(sheets);
      const int64_t n = p.piecesPerSheet() * count;
      remaining[types[p.pieceType].row] -= static_cast<int32_t>(n);
      r.piecesPlaced += n;
      piecesField = static_cast<uint16_t>(piecesField + n);  // the field holds 16 bits
      r.surfaceUsed += int64_t{types[p.pieceType].length} * types[p.pieceType].width * n;
      r.records.push_back(p);
    }
  }
  for (int row = 1; row <= kMaxRows; ++row)
    if (remaining[row] < 0) return std::nullopt;
  r.layouts = number;
  r.sheets = sheets;
  r.totalSurface = int64_t{problem.sheetLength} * problem.sheetWidth * sheets;
  r.yield =
      r.totalSurface != 0 ? static_cast<double>(r.surfaceUsed) / static_cast<double>(r.totalSurface) * 100.0 : 0.0;
  r.remaining = remaining;
  r.job.piecesUsed = piecesField;
  r.job.surfaceUsed = fit32(r.surfaceUsed);
  r.job.totalSurface = fit32(r.totalSurface);
  r.job.totalSheets = fit32(sheets);
  r.job.layouts = static_cast<uint16_t>(number);
  r.job.totalYield = Real48::fromDouble(r.yield);
  r.end = r.allPlaced() ? RunEnd::AllPlaced : RunEnd::NothingFits;
  if (r.end == RunEnd::NothingFits) {
    r.endSheetLength = static_cast<uint16_t>(problem.sheetLength);
    r.endSheetWidth = static_cast<uint16_t>(problem.sheetWidth);
  }
  // The rows left: their pieces fit the sheet in no orientation they may take.
  const int k = input.job.cutWidth;
  for (int row = 1; row <= kMaxRows; ++row) {
    if (remaining[row] <= 0) continue;
    const PieceRow& p = input.job.row(row);
    UnplacedRow u;
    u.runRow = row;
    u.row = input.jobRows[row] != 0 ? input.jobRows[row] : row;
    u.quantity = remaining[row];
    explainUnplacedRow(u, p, problem.sheetLength, problem.sheetWidth, k, false,
                       input.language->translate("RunTexts", "the search ended before it placed these pieces"),
                       *input.language);
    r.unplaced.push_back(u);
  }
  return r;
}

}  // namespace

namespace {

// Of the time limit of a plan over the stock: the plan without the store (it ends sooner when it
// is proven), the plan to beat.
constexpr double kPlainShare = 0.2;

// What the window is shown of a plan over the stock: the cheapest plan of its steps so far (the
// plan without the store, the per-sheet flow over the remainders, the search over the stock) and
// the bound over the stock.
class StockShown : public PlanObserver, public planner::StockObserver {
 public:
  StockShown(PlanObserver* target, const Stock& stock, Clock::time_point start)
      : target_(target), stock_(stock), start_(start) {}

  // A complete plan of one of the steps.
  void offer(const RunResult& r) {
    if (!r.allPlaced()) return;
    offer(planner::resultCost(r, stock_), r.newSheets, static_cast<int>(r.remaindersUsed.size()), r.newArea);
  }
  void setCostBound(double bound) { bound_ = std::max(bound_, bound); }

  // The plan without the store, while it is searched.
  void planProgress(const PlanProgress& p) override {
    if (p.bestSheets > 0)
      offer(static_cast<double>(p.bestSheets) * (1.0 + planner::kSheetWeight), p.bestSheets, 0,
            p.bestSheets * stock_.runSheetArea);
    forward();
  }
  void paused(const RunProgress& p) override {
    if (target_) target_->paused(p);
  }
  void stockProgress(const planner::StockProgress& p) override {
    if (p.best != nullptr) {
      int64_t area = 0;
      for (const planner::StockLayout& l : p.best->layouts)
        if (stock_.sizes[static_cast<std::size_t>(l.size)].isNew())
          area += stock_.sizes[static_cast<std::size_t>(l.size)].area() * l.copies;
      offer(p.best->cost(stock_), p.best->newSheets(stock_), p.best->remaindersUsed(stock_), area);
    }
    setCostBound(p.costBound);
    forward();
  }
  void paused() override {
    if (target_) target_->paused(RunProgress{});
  }

  PlanProgress progress() const {
    PlanProgress p;
    p.overStock = true;
    p.severalSizes = stock_.newSizes() > 1;
    p.elapsedSeconds = std::chrono::duration<double>(Clock::now() - start_).count();
    if (std::isfinite(bestCost_)) {
      p.bestSheets = bestNew_;
      p.remaindersUsed = bestRemainders_;
      p.newArea = static_cast<double>(bestArea_) / 1e6;
    }
    if (p.severalSizes)
      p.areaBound = static_cast<double>(planner::newAreaBound(stock_, bound_)) / 1e6;
    else
      p.lowerBound = planner::newSheetBound(stock_, bound_);
    return p;
  }

 private:
  void offer(double cost, int64_t newSheets, int remainders, int64_t area) {
    if (cost < bestCost_ - 1e-12) {
      bestCost_ = cost;
      bestNew_ = newSheets;
      bestRemainders_ = remainders;
      bestArea_ = area;
    }
  }
  void forward() {
    if (target_) target_->planProgress(progress());
  }

  PlanObserver* target_;
  const Stock& stock_;
  Clock::time_point start_;
  double bestCost_ = std::numeric_limits<double>::infinity();
  int64_t bestNew_ = 0;
  int bestRemainders_ = 0;
  int64_t bestArea_ = 0;
  double bound_ = 0.0;
};

// The size of the run's sheet: the job's own, or the standard sheet of the sheet source (IoError
// when MoreUsed.db cannot give it).
std::pair<int, int> runSheetSize(const RunInput& input) {
  if (input.sheetSource < 1 || input.sheetSource > 8) return {input.job.sheetLength, input.job.sheetWidth};
  SilentMessenger quiet;
  Session files(quiet);
  files.workDir = input.workDir;
  const CatalogSheet standard = readSheet(files.pathAnyCase(kStandardSheetsFile), input.sheetSource);
  return {standard.length, standard.width};
}

// The items of a plan over the stock: the rows with pieces that fit one of its new sizes (so that
// every plan can be completed), with the table entries that fit any of its sizes.
PlanProblem stockItems(const Stock& stock, const PieceTypeTable& table, const RemainingQuantities& quantities) {
  PlanProblem p;
  p.sheetLength = stock.sizes.front().length;
  p.sheetWidth = stock.sizes.front().width;
  p.pieceTypes = table;
  p.itemOfRow.assign(kMaxRows + 1, -1);
  auto fits = [&](const PieceType& t, bool newOnly) {
    return std::any_of(stock.sizes.begin(), stock.sizes.end(), [&](const planner::StockSize& s) {
      return (!newOnly || s.isNew()) && t.length <= s.length && t.width <= s.width;
    });
  };
  for (int k = 1; k <= kTableSize && table[k].length != 0; ++k) {
    const PieceType& t = table[k];
    if (t.row < 1 || t.row > kMaxRows || quantities[t.row] <= 0 || t.length <= 0 || t.width <= 0) continue;
    if (!fits(t, true) || p.itemOfRow[t.row] >= 0) continue;
    p.itemOfRow[t.row] = static_cast<int>(p.itemRows.size());
    p.itemRows.push_back(t.row);
    p.demand.push_back(quantities[t.row]);
  }
  for (int k = 1; k <= kTableSize && table[k].length != 0; ++k) {
    const PieceType& t = table[k];
    if (t.row >= 1 && t.row <= kMaxRows && p.itemOfRow[t.row] >= 0 && t.length > 0 && t.width > 0 && fits(t, false))
      p.entries.push_back(k);
  }
  return p;
}

}  // namespace

RunResult FewestSheetsPlanner::planOverStock(const RunInput& given, const PlanOptions& options,
                                             std::chrono::steady_clock::time_point start) {
  RunInput input = given;
  if (input.sheetSource == kSourceRemainders) input.sheetSource = kSourceJobSheet;
  const double limit = std::max(0.0, options.timeLimitSeconds);
  auto secondsLeft = [&] { return std::max(0.0, limit - std::chrono::duration<double>(Clock::now() - start).count()); };
  const auto [sheetLength, sheetWidth] = runSheetSize(input);
  const Stock stock = planner::readStock(input, options, sheetLength, sheetWidth);
  PlanObserver* const target = observer_;
  StockShown shown(target, stock, start);
  // The plan without the store: the one to beat, and on a stock of the run's sheet alone the plan.
  PlanOptions plainOptions = options;
  plainOptions.useRemainders = false;
  plainOptions.standardSheets = false;
  const bool onlyRunSheet = stock.sizes.size() <= 1;
  plainOptions.timeLimitSeconds = onlyRunSheet ? limit : kPlainShare * limit;
  observer_ = target != nullptr ? &shown : nullptr;
  RunResult best;
  std::vector<PlannedLayout> plainLayouts;  // the layouts its search found: columns to start from
  try {
    best = planOneSize(input, plainOptions, start, &plainLayouts);
  } catch (...) {
    observer_ = target;
    throw;
  }
  observer_ = target;
  planner::describeStockUse(best, stock);
  shown.offer(best);
  double costBound = 0.0;
  int64_t plainBound = best.lowerBound;
  auto finish = [&](RunResult r) {
    r.fewestSheets = true;
    r.overStock = true;
    r.remaindersToMark = true;
    r.severalSizes = stock.newSizes() > 1;
    if (onlyRunSheet) {
      r.lowerBound = plainBound;
    } else {
      shown.setCostBound(costBound);
      // With several sizes the bound is in area alone.
      r.lowerBound = r.severalSizes ? 0 : planner::newSheetBound(stock, costBound);
      r.areaLowerBound = r.severalSizes ? planner::newAreaBound(stock, costBound) : 0;
    }
    r.remaindersToRelease.clear();
    for (int32_t own : input.ownRemainders)
      if (std::find(r.remaindersTaken.begin(), r.remaindersTaken.end(), own) == r.remaindersTaken.end())
        r.remaindersToRelease.push_back(own);
    r.elapsedSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (target) {
      shown.offer(r);
      target->planProgress(shown.progress());
    }
    return r;
  };
  if (onlyRunSheet || input.pieceTypes[1].length == 0) return finish(best);
  // The user's Stop, for the steps that are not told through control().
  std::atomic<bool> stop{control_.stopRequested()};
  std::atomic<bool> over{false};
  std::thread watch([&] {
    while (!over.load()) {
      if (control_.stopRequested()) stop = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  struct EndWatch {
    std::atomic<bool>& over;
    std::thread& watch;
    ~EndWatch() {
      over = true;
      watch.join();
    }
  } endWatch{over, watch};
  // The per-sheet run's flow: the remainders in file order, then the run's sheet.
  if (!stop.load() && stock.remainderSizes() > 0) {
    RunResult flow = planner::remaindersThenSheets(input, options, &stop);
    planner::describeStockUse(flow, stock);
    shown.offer(flow);
    if (planner::cheaper(flow, best)) best = std::move(flow);
  }
  RemainingQuantities quantities{};
  for (int row = 1; row <= kMaxRows; ++row) quantities[row] = input.job.row(row).quantity;
  const PlanProblem common = stockItems(stock, input.pieceTypes, quantities);
  if (common.itemRows.empty() || stop.load()) return finish(best);
  std::vector<PlanProblem> problems;
  for (const planner::StockSize& s : stock.sizes)
    problems.push_back(planner::problemForSize(common, s.length, s.width));
  const double stockSeconds = secondsLeft();
  const planner::StockOutcome found = planner::searchStock(
      stock, problems, control_, target != nullptr ? &shown : nullptr, Clock::now(), stockSeconds,
      options.searchThreads, {planner::resultCost(best, stock), best.newSheets, best.newArea}, plainLayouts);
  costBound = found.costBound;
  if (!found.plan.layouts.empty())
    if (std::optional<RunResult> r = planner::stockPlanResult(input, stock, problems, found.plan))
      if (planner::cheaper(*r, best)) best = std::move(*r);
  return finish(best);
}

FewestSheetsPlanner::FewestSheetsPlanner() = default;
FewestSheetsPlanner::~FewestSheetsPlanner() = default;

RunResult FewestSheetsPlanner::perSheetRun(const RunInput& input, int threads, double budgetSeconds,
                                           double sheetCapSeconds, bool& stoppedByUser, PlanObserver* observer,
                                           const std::atomic<bool>* abandon) {
  const Clock::time_point start = Clock::now();
  const std::unique_ptr<SheetSearch> search = makeDefaultSheetSearch(threads);
  Optimizer optimizer(*search);
  StartObserver forwarder(observer, start);
  optimizer.setObserver(&forwarder);
  std::atomic<bool> done{false};
  std::atomic<bool> byUser{false};
  // Passes the user's requests on, and ends the run (or a sheet's search) past its time.
  std::thread watch([&] {
    double skippedSheet = -1.0;
    bool budgetStop = false;
    while (!done.load()) {
      const uint32_t p = control_.pending();
      if (p & RunControl::kPause)
        optimizer.control().pause();
      else
        optimizer.control().resume();
      if (p & RunControl::kStop) {
        byUser = true;
        optimizer.control().requestStop();
      }
      if (p & RunControl::kSkip) {
        optimizer.control().requestSkip();
        control_.clearSkip();
      }
      const double now = forwarder.seconds();
      if (abandon != nullptr && abandon->load() && !budgetStop) {
        budgetStop = true;
        optimizer.control().requestStop();
      }
      if (budgetSeconds > 0 && now > budgetSeconds && !budgetStop) {
        budgetStop = true;
        optimizer.control().requestStop();
      }
      const double sheetStart = forwarder.sheetStart();
      if (sheetCapSeconds > 0 && now - sheetStart > sheetCapSeconds && skippedSheet != sheetStart) {
        skippedSheet = sheetStart;
        optimizer.control().requestSkip();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  RunResult result;
  try {
    result = optimizer.run(input);
  } catch (...) {
    done = true;
    watch.join();
    throw;
  }
  done = true;
  watch.join();
  stoppedByUser = byUser.load();
  return result;
}

RunResult FewestSheetsPlanner::plan(const RunInput& input, const PlanOptions& options) {
  const Clock::time_point start = Clock::now();
  // A Stop pressed before the plan began (the window may start the plan a moment after it showed
  // its Stop button) ends it at once; the requests are cleared when the plan ends, for the next.
  struct ClearRequests {
    RunControl& control;
    ~ClearRequests() { control.reset(); }
  } clearRequests{control_};
  if (options.overStock()) return planOverStock(input, options, start);
  return planOneSize(input, options, start);
}

RunResult FewestSheetsPlanner::planOneSize(const RunInput& input, const PlanOptions& options,
                                           std::chrono::steady_clock::time_point start,
                                           std::vector<planner::PlannedLayout>* layoutsFound) {
  const double limit = std::max(0.0, options.timeLimitSeconds);
  auto finish = [&](RunResult r, int64_t bound) {
    r.fewestSheets = true;
    r.lowerBound = bound;
    r.elapsedSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (observer_) observer_->planProgress({r.allPlaced() ? r.sheets : 0, r.lowerBound, r.elapsedSeconds});
    return r;
  };
  bool stoppedByUser = false;
  if (input.sheetSource == kSourceRemainders) {
    // Several sizes, one of each: the per-sheet run alone.
    return finish(perSheetRun(input, options.searchThreads, 0.0, 0.0, stoppedByUser, observer_, nullptr), 0);
  }
  // The per-sheet run's plan, the one to beat, is made on a thread of its own beside the plan's
  // search (which does not see it, so that its result does not depend on how far that run came);
  // it is given up once the search has ended. Its progress is not reported: the observer hears
  // only the planner's thread.
  std::atomic<bool> abandon{false};
  ShownProgress shown(observer_);
  RunResult perSheet;
  std::exception_ptr perSheetFailure;
  std::thread side([&] {
    try {
      bool byUser = false;
      perSheet = perSheetRun(input, options.searchThreads, 0.9 * limit, std::max(0.02, limit / 50.0), byUser, nullptr,
                             &abandon);
      if (perSheet.allPlaced() && !abandon.load()) shown.perSheetDone(perSheet.sheets);
    } catch (...) {
      perSheetFailure = std::current_exception();
    }
  });
  auto endSide = [&] {
    abandon = true;
    side.join();
  };
  Plan plan;
  int64_t bound = 0;
  PlanProblem problem;
  try {
    const auto [sheetLength, sheetWidth] = runSheetSize(input);
    RemainingQuantities quantities{};
    for (int row = 1; row <= kMaxRows; ++row) quantities[row] = input.job.row(row).quantity;
    problem = planner::makeProblem(sheetLength, sheetWidth, input.pieceTypes, quantities);
    if (!problem.itemRows.empty() && sheetLength > 0 && sheetWidth > 0) {
      planner::OneSizeOutcome found =
          planner::searchOneSize(problem, control_, observer_ ? &shown : nullptr, start, limit, options.searchThreads,
                                 std::numeric_limits<int64_t>::max());
      plan = std::move(found.plan);
      bound = found.bound;
      if (layoutsFound != nullptr) *layoutsFound = std::move(found.layouts);
    } else {
      side.join();  // nothing to plan: the per-sheet run's result is the result
    }
  } catch (...) {
    endSide();
    throw;
  }
  if (side.joinable()) endSide();
  if (perSheetFailure) std::rethrow_exception(perSheetFailure);
  const bool perSheetComplete = perSheet.end == RunEnd::AllPlaced || perSheet.end == RunEnd::NothingFits;
  const int64_t incumbent = perSheetComplete ? perSheet.sheets : std::numeric_limits<int64_t>::max();
  if (!plan.layouts.empty() && plan.sheets() <= incumbent) {
    if (std::optional<RunResult> r = planResult(input, problem, plan)) return finish(std::move(*r), bound);
  }
  return finish(perSheet, perSheetComplete ? bound : 0);
}

}  // namespace qv
