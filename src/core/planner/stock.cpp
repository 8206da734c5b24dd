/*
 * Builds the stock a job can be cut from, prices it, and turns plans over that stock into run
 * results. A stock lists sheet sizes with the run's own size first; plans, and the problems made
 * per size, refer to a size by its index in that list, so the list must not be reordered once a
 * plan exists. A plan's layouts become placement records, which are then numbered, totalled and
 * described by their use of new sheets and remainders. A second path reaches the same kind of
 * result with two per-sheet runs, remainders first and sheets for what is left. Costs are measured
 * in areas of the run's sheet, and the last functions turn a lower bound on cost into bounds on
 * new sheets and new area.
 */
#include "core/planner/stock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <thread>
#include <utility>

#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/base/recordfile.h"
#include "core/catalog/sheetfile.h"
#include "core/catalog/standardsheets.h"
#include "core/optimizer/default_search.h"
#include "core/remainders/remainderfile.h"

namespace qv::planner {

namespace {

// Clamps rather than wraps, so a total too large for a 32-bit job field stays at the limit:
// 3,000,000,000 becomes 2,147,483,647.
int32_t fit32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The files of the input's working folder, found without regard to case.
std::string fileIn(const RunInput& input, const char* name) {
  // The lookup is a Session method, so a throwaway session with a silent messenger is set up just
  // to call it on the input's folder.
  SilentMessenger quiet;
  Session files(quiet);
  files.workDir = input.workDir;
  return files.pathAnyCase(name);
}

// A scratch folder, removed with the object.
class ScratchFolder {
 public:
  // mkdtemp replaces the X's in place, so the pattern must be a writable string, and path_ is
  // taken only after the call has put the real name there.
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-flow-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw IoError(pattern, "cannot make a scratch folder");
    path_ = pattern;
  }
  // Uses the error_code overload because a destructor must not throw; a folder that cannot be
  // removed is left behind silently.
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder when it dies, while the other object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// One sheet layout's records (numbered later) and on how many sheets it is cut.
struct LayoutRecords {
  // The records all describe one sheet; piece counts and areas are multiplied by the copies when
  // the result is totalled.
  std::vector<Placement> records;
  int copies = 1;
};

// A run's result from its layouts: numbers, repeat counts and sheets up to here, totals, remaining
// quantities, unplaced rows. Nothing when a layout holds more pieces of a row than it has.
std::optional<RunResult> resultFromLayouts(const RunInput& input, const std::vector<LayoutRecords>& layouts,
                                           int runSheetLength, int runSheetWidth) {
  // Takes the layouts in their given order, which becomes their numbering. Each record's pieces
  // per sheet times the layout's copies is taken off its row: 4 pieces per sheet on 3 sheets takes
  // 12. Layouts without records or copies are skipped and use up no number.
  RunResult r;
  r.fewestSheets = true;
  r.job = input.job;
  const PieceTypeTable& types = input.pieceTypes;
  RemainingQuantities remaining{};
  for (int row = 1; row <= kMaxRows; ++row) {
    remaining[row] = input.job.row(row).quantity;
    r.totalPieces += input.job.row(row).quantity;
  }
  int64_t sheets = 0;
  // Kept apart from piecesPlaced because it wraps at 65,536 as the job's field does, while the
  // result's own count stays exact.
  uint16_t piecesField = 0;
  int number = 0;
  for (const LayoutRecords& l : layouts) {
    if (l.records.empty() || l.copies <= 0) continue;
    number += 1;
    sheets += l.copies;
    // The first record stands for the whole sheet here, as all records of a layout carry the same
    // sheet size and remainder.
    r.totalSurface += int64_t{l.records.front().sheetLength} * l.records.front().sheetWidth * l.copies;
    // Copied by value, so the caller's layouts keep their records while the copy gets its number,
    // repeat and running sheet count.
    for (Placement p : l.records) {
      if (p.pieceType < 1 || p.pieceType > kTableSize) return std::nullopt;
      p.layout = static_cast<uint16_t>(number);
      p.repeat = static_cast<uint16_t>(l.copies);
      p.sheetsUpToHere = static_cast<uint16_t>(sheets);
      const int64_t n = p.piecesPerSheet() * l.copies;
      const int row = types[p.pieceType].row;
      if (row < 1 || row > kMaxRows) return std::nullopt;
      remaining[row] -= static_cast<int32_t>(n);
      r.piecesPlaced += n;
      piecesField = static_cast<uint16_t>(piecesField + n);  // the field holds 16 bits
      r.surfaceUsed += int64_t{types[p.pieceType].length} * types[p.pieceType].width * n;
      r.records.push_back(p);
    }
    // Entered once per layout whatever its copies, since a remainder is one single sheet;
    // stockPlanResult therefore gives each remainder a layout of its own. A negative remainder
    // means a new sheet.
    if (l.records.front().remainder >= 0) r.remaindersTaken.push_back(l.records.front().remainder);
  }
  // Checked after all layouts are subtracted, as several layouts may draw on the same row and only
  // their sum shows that too many pieces were placed.
  for (int row = 1; row <= kMaxRows; ++row)
    if (remaining[row] < 0) return std::nullopt;
  // Records hold the layout number in 16 bits, so more layouts than that could not be told apart.
  if (number > std::numeric_limits<uint16_t>::max()) return std::nullopt;
  r.layouts = number;
  r.sheets = sheets;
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
    r.endSheetLength = static_cast<uint16_t>(runSheetLength);
    r.endSheetWidth = static_cast<uint16_t>(runSheetWidth);
  }
  for (int row = 1; row <= kMaxRows; ++row) {
    if (remaining[row] <= 0) continue;
    UnplacedRow u;
    u.runRow = row;
    // The run's rows may be numbered differently from the job's; jobRows maps back to the job's
    // row, and a zero there means the run's number is used as it is.
    u.row = input.jobRows[row] != 0 ? input.jobRows[row] : row;
    u.quantity = remaining[row];
    explainUnplacedRow(u, input.job.row(row), runSheetLength, runSheetWidth, input.job.cutWidth, false,
                       input.language->translate("RunTexts", "the search ended before it placed these pieces"),
                       *input.language);
    r.unplaced.push_back(u);
  }
  return r;
}

// The layouts of a run's records, in their order.
std::vector<LayoutRecords> layoutsOf(const std::vector<Placement>& records) {
  // A new layout starts wherever the layout number changes from the record before, so records of
  // one layout must be adjacent. A repeat of 0 counts as one sheet.
  std::vector<LayoutRecords> out;
  for (const Placement& p : records) {
    if (out.empty() || out.back().records.front().layout != p.layout) out.push_back({{}, std::max<int>(1, p.repeat)});
    out.back().records.push_back(p);
  }
  return out;
}

// Runs the per-sheet optimization, stopped once *stop is set.
RunResult perSheetRun(const RunInput& input, int threads, const std::atomic<bool>* stop) {
  const std::unique_ptr<SheetSearch> search = makeDefaultSheetSearch(threads);
  Optimizer optimizer(*search);
  std::atomic<bool> done{false};
  // The optimizer takes its stop through its own control, so a helper thread polls the caller's
  // flag every 5 ms and passes it on. It ends after the request or once the run is done.
  std::thread watch([&] {
    while (!done.load()) {
      if (stop != nullptr && stop->load()) {
        optimizer.control().requestStop();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  RunResult r;
  try {
    r = optimizer.run(input);
  } catch (...) {
    // The thread must be joined before the exception leaves, because destroying a joinable
    // std::thread terminates the program.
    done = true;
    watch.join();
    throw;
  }
  done = true;
  watch.join();
  return r;
}

}  // namespace

// Counts the run's own size as well, so a stock with a valid run sheet gives at least 1.
int Stock::newSizes() const {
  return static_cast<int>(std::count_if(sizes.begin(), sizes.end(), [](const StockSize& s) { return s.isNew(); }));
}

int Stock::remainderSizes() const { return static_cast<int>(sizes.size()) - newSizes(); }

// The cost if every remainder were used, each size's cost times the number of pieces of it in
// store. It is the most that remainders can contribute to any plan's cost, which is what the two
// bounds take off.
double Stock::remainderCostTotal() const {
  double total = 0.0;
  for (const StockSize& s : sizes)
    if (!s.isNew()) total += s.cost * s.limit;
  return total;
}

// Collects the sizes in a fixed order: the run's sheet, catalogue sheets, then remainders grouped
// by size. A new sheet costs its area in run sheets plus kSheetWeight, and a remainder costs its
// area times kRemainderWeight with no charge per sheet. On a 2000 x 1000 run sheet, a 1000 x 500
// remainder costs 0.25 x kRemainderWeight. Without a positive run sheet area the stock comes back
// empty.
Stock readStock(const RunInput& input, const PlanOptions& options, int runSheetLength, int runSheetWidth) {
  Stock stock;
  stock.runSheetArea = int64_t{runSheetLength} * runSheetWidth;
  if (stock.runSheetArea <= 0) return stock;
  const double sheetArea = static_cast<double>(stock.runSheetArea);
  // Seeded with the run's size, so a catalogue sheet of the same length and width is not offered a
  // second time.
  std::set<std::pair<int, int>> newSizes{{runSheetLength, runSheetWidth}};
  // The limit of -1 marks a new size as having no count, while a remainder size starts at 0 and
  // counts up.
  stock.sizes.push_back({StockKind::RunSheet, runSheetLength, runSheetWidth, 1.0 + kSheetWeight, -1, {}});
  const Job& job = input.job;
  if (options.standardSheets) {
    const std::string file = fileIn(input, kStandardSheetsFile);
    if (fileExists(file)) {
      const std::vector<std::vector<uint8_t>> records = readAllRecords(file, CatalogSheet::kSize);
      for (std::size_t slot = 1; slot < std::min(records.size(), kStandardSheetSlots); ++slot) {
        CatalogSheet s;
        s.decode(records[slot].data());
        if (s.length == 0 || s.width == 0) continue;
        if (s.material.bytes() != job.material.bytes() || s.type.bytes() != job.sheetType.bytes()) continue;
        // Comes after the material and type test, so that a sheet of another material cannot block
        // a matching one of the same size.
        if (!newSizes.insert({s.length, s.width}).second) continue;
        StockSize size{slot >= 5 ? StockKind::HalfSheet : StockKind::StandardSheet, s.length, s.width, 0.0, -1, {}};
        size.cost = static_cast<double>(size.area()) / sheetArea + kSheetWeight;
        stock.sizes.push_back(size);
      }
    }
  }
  if (options.useRemainders) {
    const std::vector<Remainder> store = readRemainderFile(fileIn(input, kRemainderFile));
    std::map<std::pair<int, int>, std::size_t> sizeOf;
    // The record number is stored as int32_t, hence the upper limit on n.
    for (std::size_t n = 0; n < store.size() && n <= static_cast<std::size_t>(std::numeric_limits<int32_t>::max());
         ++n) {
      const Remainder& r = store[n];
      // The same matching as the per-sheet run: available (or cut by the layouts the plan replaces),
      // the job's type and material exactly.
      const bool own = std::find(input.ownRemainders.begin(), input.ownRemainders.end(), static_cast<int32_t>(n)) !=
                       input.ownRemainders.end();
      if ((r.used != 0 && !own) || r.length == 0 || r.width == 0) continue;
      if (r.type.bytes() != job.sheetType.bytes() || r.material.bytes() != job.material.bytes()) continue;
      const std::pair<int, int> key{r.length, r.width};
      // Equal remainders share one size entry, which keeps the number of sizes to plan for small;
      // the entry still lists each record, so that every sheet cut can be tied to a particular
      // remainder.
      auto found = sizeOf.find(key);
      if (found == sizeOf.end()) {
        StockSize size{StockKind::Remainder, r.length, r.width, 0.0, 0, {}};
        size.cost = kRemainderWeight * static_cast<double>(size.area()) / sheetArea;
        found = sizeOf.emplace(key, stock.sizes.size()).first;
        stock.sizes.push_back(size);
      }
      // The reference is taken only after the push_back above, which may move the vector's
      // elements.
      StockSize& size = stock.sizes[found->second];
      size.limit += 1;
      size.remainders.push_back({static_cast<int32_t>(n), r.code.str(), r.length, r.width});
    }
  }
  // A size on which no piece of the job fits is no stock for it.
  auto holdsAPiece = [&](const StockSize& size) {
    for (int k = 1; k <= kTableSize && input.pieceTypes[k].length != 0; ++k) {
      const PieceType& t = input.pieceTypes[k];
      if (t.row >= 1 && t.row <= kMaxRows && job.row(t.row).quantity > 0 && t.length <= size.length &&
          t.width <= size.width)
        return true;
    }
    return false;
  };
  // Starts at the second entry, so the run's size stays at index 0 even if no piece fits on it;
  // stockPlanResult relies on finding it there. The indices in sizeOf are stale from here on.
  stock.sizes.erase(std::remove_if(stock.sizes.begin() + 1, stock.sizes.end(),
                                   [&](const StockSize& size) { return !holdsAPiece(size); }),
                    stock.sizes.end());
  return stock;
}

// Narrows the common problem to one sheet size. Only the entries are filtered; they remain indices
// into the unchanged piece type table, in their old order, so layouts on different sizes speak of
// the same types.
PlanProblem problemForSize(const PlanProblem& common, int length, int width) {
  PlanProblem p = common;
  p.sheetLength = length;
  p.sheetWidth = width;
  p.entries.clear();
  for (int k : common.entries) {
    const PieceType& t = common.pieceTypes[k];
    if (t.length <= length && t.width <= width) p.entries.push_back(k);
  }
  return p;
}

// The plan's sizes must be indices into this same stock, since a layout holds no size or cost of
// its own.
double StockPlan::cost(const Stock& stock) const {
  double c = 0.0;
  for (const StockLayout& l : layouts) c += stock.sizes[l.size].cost * l.copies;
  return c;
}

int64_t StockPlan::newSheets(const Stock& stock) const {
  int64_t n = 0;
  for (const StockLayout& l : layouts)
    if (stock.sizes[l.size].isNew()) n += l.copies;
  return n;
}

// Counting copies is counting remainders here, as each copy is cut from a separate one.
int StockPlan::remaindersUsed(const Stock& stock) const {
  int n = 0;
  for (const StockLayout& l : layouts)
    if (!stock.sizes[l.size].isNew()) n += l.copies;
  return n;
}

// Needs one problem per stock size, in the same order. Each layout is turned into records and
// checked against its sheet's size. The result is empty if a size index or copy count is invalid,
// the geometry fails, the plan takes more remainders of a size than exist, or more pieces of a row
// are placed than the job has.
std::optional<RunResult> stockPlanResult(const RunInput& input, const Stock& stock,
                                         const std::vector<PlanProblem>& problems, const StockPlan& plan) {
  std::vector<LayoutRecords> remainderLayouts;
  std::vector<std::pair<int64_t, LayoutRecords>> newLayouts;  // by used surface
  // Next unused remainder per size, shared by all layouts of that size so that none is given out
  // twice.
  std::vector<std::size_t> nextRemainder(stock.sizes.size(), 0);
  for (const StockLayout& l : plan.layouts) {
    if (l.size < 0 || static_cast<std::size_t>(l.size) >= stock.sizes.size() || l.copies <= 0) return std::nullopt;
    const StockSize& size = stock.sizes[l.size];
    const PlanProblem& problem = problems[l.size];
    std::vector<Placement> records = layoutRecords(problem, l.layout, 1);
    if (records.empty()) continue;
    if (layoutGeometryFault(records, input.pieceTypes, size.length, size.width)) return std::nullopt;
    if (size.isNew()) {
      newLayouts.push_back({usedSurface(problem, l.layout), {records, l.copies}});
      continue;
    }
    // Splits a layout into single sheets, each with its own record. With remainders 4 and 9 in a
    // size, two copies become one layout on 4 and one on 9; a third copy would make the plan fail.
    for (int n = 0; n < l.copies; ++n) {
      std::size_t& next = nextRemainder[l.size];
      if (next >= size.remainders.size()) return std::nullopt;
      std::vector<Placement> one = records;
      for (Placement& p : one) p.remainder = size.remainders[next].record;
      next += 1;
      remainderLayouts.push_back({std::move(one), 1});
    }
  }
  // Remainders come first, in the order of their records in the store. New sheets follow with the
  // fullest by used surface first, and the stable sort leaves equal ones in the plan's order.
  std::sort(remainderLayouts.begin(), remainderLayouts.end(), [](const LayoutRecords& a, const LayoutRecords& b) {
    return a.records.front().remainder < b.records.front().remainder;
  });
  std::stable_sort(newLayouts.begin(), newLayouts.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<LayoutRecords> all = std::move(remainderLayouts);
  for (auto& l : newLayouts) all.push_back(std::move(l.second));
  const StockSize& run = stock.sizes.front();
  std::optional<RunResult> r = resultFromLayouts(input, all, run.length, run.width);
  if (r) describeStockUse(*r, stock);
  return r;
}

// Derives the stock figures from the records alone, so it can be applied to any result whose
// records of one layout are adjacent. The lists are cleared first because remaindersTaken may
// already have been filled when the result was made; without that, each remainder would appear
// twice.
void describeStockUse(RunResult& result, const Stock& stock) {
  result.overStock = true;
  result.severalSizes = stock.newSizes() > 1;
  result.newSheets = 0;
  result.newArea = 0;
  result.remainderArea = 0;
  result.remaindersUsed.clear();
  result.remaindersTaken.clear();
  result.remaindersToMark = true;
  std::map<int32_t, RemainderUse> known;
  for (const StockSize& s : stock.sizes)
    for (const RemainderUse& u : s.remainders) known[u.record] = u;
  int lastLayout = -1;
  for (const Placement& p : result.records) {
    // A layout has several records but is one sheet pattern, so only its first record is counted.
    if (p.layout == lastLayout) continue;
    lastLayout = p.layout;
    const int64_t area = int64_t{p.sheetLength} * p.sheetWidth;
    if (p.remainder < 0) {
      result.newSheets += p.repeat;
      result.newArea += area * p.repeat;
      continue;
    }
    // Not multiplied by the repeat, unlike new sheets, since a remainder is there once.
    result.remainderArea += area;
    result.remaindersTaken.push_back(p.remainder);
    const auto found = known.find(p.remainder);
    // A remainder that is not in this stock is still reported, with its size from the record and
    // an empty code.
    result.remaindersUsed.push_back(found != known.end() ? found->second
                                                         : RemainderUse{p.remainder, {}, p.sheetLength, p.sheetWidth});
  }
}

// Compares strictly in order: all pieces placed, then less new area, then less remainder area,
// then fewer new sheets. A later figure counts only when the earlier ones are equal, so no saving
// in remainders outweighs extra new area. Equal results give false both ways.
bool cheaper(const RunResult& a, const RunResult& b) {
  if (a.allPlaced() != b.allPlaced()) return a.allPlaced();
  if (a.newArea != b.newArea) return a.newArea < b.newArea;
  if (a.remainderArea != b.remainderArea) return a.remainderArea < b.remainderArea;
  return a.newSheets < b.newSheets;
}

// Uses the same weights as the sizes in readStock, so it can be set against a plan's cost. With a
// run sheet of 2,000,000, two new sheets of 4,000,000 together and a remainder of 500,000 cost 2 +
// 2 x kSheetWeight + 0.25 x kRemainderWeight. A result with unplaced pieces costs infinity, so it
// cannot win by using less material.
double resultCost(const RunResult& r, const Stock& stock) {
  if (!r.allPlaced() || stock.runSheetArea <= 0) return std::numeric_limits<double>::infinity();
  const auto area = static_cast<double>(stock.runSheetArea);
  return static_cast<double>(r.newArea) / area + kSheetWeight * static_cast<double>(r.newSheets) +
         kRemainderWeight * static_cast<double>(r.remainderArea) / area;
}

// Runs the per-sheet optimization on the remainders alone, then again on sheets for the quantities
// left, and joins the layouts into one result. Both runs get the scratch folder as working folder,
// so the input's own store keeps its marks. If stop is set after the first run, the second is left
// out and the result covers only the remainders.
RunResult remaindersThenSheets(const RunInput& input, const PlanOptions& options, const std::atomic<bool>* stop) {
  ScratchFolder scratch;
  const std::string store = fileIn(input, kRemainderFile);
  if (fileExists(store)) {
    // The copy holds the remainders of the layouts the plan replaces as available.
    const std::string copy = scratch.path() + "/" + kRemainderFile;
    copyFile(store, copy);
    // Own remainder numbers outside the store are ignored instead of being read or written past
    // its end.
    const std::size_t records = readRemainderFile(copy).size();
    for (int32_t n : input.ownRemainders)
      if (n >= 0 && static_cast<std::size_t>(n) < records) {
        Remainder r = readRemainderRecord(copy, static_cast<std::size_t>(n));
        r.used = 0;
        writeRemainderRecord(copy, static_cast<std::size_t>(n), r);
      }
  }
  const std::string standard = fileIn(input, kStandardSheetsFile);
  if (fileExists(standard)) copyFile(standard, scratch.path() + "/" + kStandardSheetsFile);
  RunInput first = input;
  first.workDir = scratch.path();
  first.sheetSource = kSourceRemainders;
  const RunResult onRemainders = perSheetRun(first, options.searchThreads, stop);
  std::vector<LayoutRecords> layouts = layoutsOf(onRemainders.records);
  int runLength = input.job.sheetLength;
  int runWidth = input.job.sheetWidth;
  if (!onRemainders.allPlaced() && (stop == nullptr || !stop->load())) {
    RunInput rest = first;
    // A job whose source is the remainders would search them again, so its second run takes the
    // job's sheet.
    rest.sheetSource = input.sheetSource == kSourceRemainders ? kSourceJobSheet : input.sheetSource;
    for (int row = 1; row <= kMaxRows; ++row) rest.job.row(row).quantity = std::max(0, onRemainders.remaining[row]);
    const RunResult onSheets = perSheetRun(rest, options.searchThreads, stop);
    // Each run's records are split separately, so the last layout of the first run and the first
    // of the second cannot merge if they carry the same number. The joined list is numbered anew
    // below.
    for (LayoutRecords& l : layoutsOf(onSheets.records)) layouts.push_back(std::move(l));
    if (!onSheets.records.empty()) {
      // The explanation of unplaced rows should refer to the sheet size the second run really cut,
      // which need not be the job's.
      runLength = onSheets.records.front().sheetLength;
      runWidth = onSheets.records.front().sheetWidth;
    }
  }
  std::optional<RunResult> r = resultFromLayouts(input, layouts, runLength, runWidth);
  if (!r) return onRemainders;  // cannot happen: the runs place no more than the job holds
  return *r;
}

// Supposes that all remainders are used, so what is left of the cost must be paid in new sheets.
// If that is worth 2.3 sheets, 3 are needed.
int64_t newSheetBound(const Stock& stock, double costBound) {
  if (costBound <= 0.0) return 0;
  // Each new sheet costs 1 + kSheetWeight.
  const double sheets = (costBound - stock.remainderCostTotal()) / (1.0 + kSheetWeight);
  // The small slack keeps rounding noise from adding a sheet: 3.000001 gives 3, not 4.
  return static_cast<int64_t>(std::max(0.0, std::ceil(sheets - 1e-5)));
}

// Dividing by the largest cost per unit of area gives the least area that cost can stand for. With
// new sizes of 1 and 0.5 the divisor is 1 + 2 x kSheetWeight, which is exact for the half sheet
// and more than the full sheet's rate. The area is then raised to one that whole sheets can make
// up.
int64_t newAreaBound(const Stock& stock, double costBound) {
  if (costBound <= 0.0 || stock.runSheetArea <= 0) return 0;
  // A new sheet of area a (in sheets of the run's size) costs a + kSheetWeight, at most a (1 +
  // kSheetWeight / the smallest such a).
  double smallest = 1.0;
  for (const StockSize& s : stock.sizes)
    if (s.isNew() && s.area() > 0)
      smallest = std::min(smallest, static_cast<double>(s.area()) / static_cast<double>(stock.runSheetArea));
  const double area = (costBound - stock.remainderCostTotal()) / (1.0 + kSheetWeight / smallest) - 1e-5;
  if (area <= 0.0) return 0;
  return purchasableArea(stock, static_cast<int64_t>(std::ceil(area * static_cast<double>(stock.runSheetArea))));
}

// Looks for the smallest total area of whole new sheets that reaches the given area. For sizes 6
// and 4 and an area of 9, either size alone gives 12, but one of each gives 10. With no new sizes
// the area is returned unchanged, and a negative one becomes 0.
int64_t purchasableArea(const Stock& stock, int64_t area) {
  std::vector<int64_t> areas;
  for (const StockSize& s : stock.sizes)
    if (s.isNew() && s.area() > 0) areas.push_back(s.area());
  if (areas.empty() || area <= 0) return std::max<int64_t>(area, 0);
  std::sort(areas.rbegin(), areas.rend());
  auto roundUp = [](int64_t v, int64_t a) { return (v + a - 1) / a * a; };
  int64_t best = std::numeric_limits<int64_t>::max();
  // Starting from the best single-size purchase gives the search a limit at once, so branches that
  // have already bought as much are cut off.
  for (int64_t a : areas) best = std::min(best, roundUp(area, a));
  long long nodes = 0;
  // Depth first over the sizes, largest first: n sheets of this size, the rest by the smaller ones.
  auto search = [&](auto&& self, std::size_t i, int64_t left, int64_t bought) -> void {
    if (++nodes > 200000 || bought >= best) return;
    if (left <= 0) {
      best = std::min(best, bought);
      return;
    }
    // With one size left there is no choice any more, so the rest is simply rounded up to whole
    // sheets of it.
    if (i + 1 == areas.size()) {
      best = std::min(best, bought + roundUp(left, areas[i]));
      return;
    }
    // Starts with enough sheets to cover the rest alone and goes down to none, leaving more for
    // the smaller sizes each time.
    for (int64_t n = (left + areas[i] - 1) / areas[i]; n >= 0; --n)
      self(self, i + 1, left - n * areas[i], bought + n * areas[i]);
  };
  search(search, 0, area, 0);
  return best;
}

}  // namespace qv::planner
