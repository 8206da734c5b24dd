/*
 * Recounts a plan from its placement records and holds the count against what the stock allows,
 * what the result claims and what the files contain once the plan is kept. layoutFaults has to run
 * first: it fills the StockUse that resultFaults and keptFilesFaults take as their measure. Each
 * of the three returns its faults as text, an empty list meaning that none was found, and goes on
 * after a fault so that one run shows as much as possible. The geometry test turns pieces into
 * spans on two axes, so one routine serves both directions of the first cuts.
 */
#include "stock/stockcheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/remainders/pendingmarks.h"

namespace qv::bench {

namespace {

// Each kind of check reports at most this many faults of a result.
constexpr std::size_t kMostFaults = 12;

// Appends to a list it does not own, which must outlive it. The limit counts from the list's size
// at construction, so entries already there don't use it up; past the limit faults are dropped
// silently, and a list of twelve may stand for more.
class Faults {
 public:
  explicit Faults(std::vector<std::string>& out) : out_(out), first_(out.size()) {}
  void add(std::string text) {
    if (out_.size() - first_ < kMostFaults) out_.push_back(std::move(text));
  }

 private:
  std::vector<std::string>& out_;
  std::size_t first_;
};

// A piece along two axes: a along the first cuts' direction of travel, b across it.
struct Span {
  // The ends are exclusive: a piece at 100 of length 500 spans 100..600, and a neighbour that
  // starts at 600 only touches it.
  int a0, a1, b0, b1;
};

// The spans from `from` on whose a-extents chain into one group (a cut at the group's end crosses no
// piece), the spans sorted by a0: the index past the group.
std::size_t groupEnd(const std::vector<Span>& s, std::size_t from, bool alongA) {
  // With alongA false the grouping runs over b, and the spans must then be sorted by b0. For
  // a-extents 0..500, 0..300, 400..700 and 700..900 the end grows from 500 to 700, the last span
  // starts at 700 and not below it, and the result is 3.
  int end = alongA ? s[from].a1 : s[from].b1;
  // Starting one past from gives each group at least one span, which is what makes the callers'
  // loops advance and end.
  std::size_t j = from + 1;
  while (j < s.size() && (alongA ? s[j].a0 : s[j].b0) < end) {
    end = std::max(end, alongA ? s[j].a1 : s[j].b1);
    ++j;
  }
  return j;
}

// Splits the pieces into bands that no piece bridges along a, then splits each band into groups
// along b. The layout passes when the pieces of a group all have the same b-extent. Taken by value
// because it sorts the spans.
bool twoStageOneFamily(std::vector<Span> s) {
  std::sort(s.begin(), s.end(), [](const Span& x, const Span& y) { return x.a0 < y.a0; });
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t j = groupEnd(s, i, true);
    std::vector<Span> band(s.begin() + static_cast<std::ptrdiff_t>(i), s.begin() + static_cast<std::ptrdiff_t>(j));
    std::sort(band.begin(), band.end(), [](const Span& x, const Span& y) { return x.b0 < y.b0; });
    for (std::size_t p = 0; p < band.size();) {
      const std::size_t q = groupEnd(band, p, false);
      // Compared with the group's first piece: 0..400 beside 0..400 passes, while 0..400 beside
      // 0..350 chains into one group but has no common edge to cut along, and fails.
      for (std::size_t k = p; k < q; ++k)
        if (band[k].b0 != band[p].b0 || band[k].b1 != band[p].b1) return false;
      p = q;
    }
    i = j;
  }
  return true;
}

std::string sizeText(int length, int width) { return format("%dx%d", length, width); }

}  // namespace

// Tries the first cuts in both directions by swapping the axes; one that fits is enough. It does
// not detect overlap: two pieces in the same place have equal extents and pass, so layoutFaults
// calls it only after its own overlap test. An empty list passes as well.
bool twoStageGuillotine(const std::vector<PieceRect>& pieces) {
  std::vector<Span> alongLength, alongWidth;
  for (const PieceRect& p : pieces) {
    alongLength.push_back({p.x, p.x + p.length, p.y, p.y + p.width});
    alongWidth.push_back({p.y, p.y + p.width, p.x, p.x + p.length});
  }
  return twoStageOneFamily(alongLength) || twoStageOneFamily(alongWidth);
}

// Checks and counts in one pass, so use is filled for faulty layouts too. Records that are damaged
// or name an unknown piece type are skipped, and their pieces stay out of the counts that the row
// check at the end compares with the job.
std::vector<std::string> layoutFaults(const std::vector<Placement>& records, const Job& job,
                                      const PieceTypeTable& table, const JobStock& stock, const AllowedStock& allowed,
                                      StockUse& use) {
  std::vector<std::string> out;
  Faults faults(out);
  use = StockUse{};
  std::map<int, int64_t> placed;  // per piece-list row
  std::set<int32_t> cut;
  uint16_t sheetsSoFar = 0;
  const std::vector<SheetLayout> layouts = groupLayouts(records);
  for (std::size_t n = 0; n < layouts.size(); ++n) {
    const SheetLayout& l = layouts[n];
    const std::string which = format("layout %d", static_cast<int>(n + 1));
    // Layouts must be numbered 1, 2, 3 and so on without a gap, in the order of the groups.
    if (l.layout != n + 1) faults.add(which + format(" is numbered %d", int{l.layout}));
    if (l.repeat < 1) faults.add(which + " is cut on no sheet");
    // The current layout's sheets are included before its records are compared: repeats of 2 and
    // then 3 make the records' expected running count 2 and then 5.
    sheetsSoFar = static_cast<uint16_t>(sheetsSoFar + l.repeat);
    use.layouts += 1;
    use.sheets += l.repeat;
    // Widened before the multiplication, so the products with repeat are 64-bit as well: 3050x1830
    // on 400 sheets is 2232600000 mm², more than a 32-bit int holds.
    const int64_t area = int64_t{l.sheetLength} * l.sheetWidth;
    use.totalSurface += area * l.repeat;
    // A negative remainder marks a new sheet; from 0 up it is the index of a record in the store.
    if (l.remainder < 0) {
      use.newSheets += l.repeat;
      use.newArea += area * l.repeat;
      // Length and width must match in that order: a sheet of 1830x3050 is not accepted for one of
      // 3050x1830.
      const bool known = std::any_of(allowed.newSizes.begin(), allowed.newSizes.end(), [&](const SheetSize& s) {
        return s.length == l.sheetLength && s.width == l.sheetWidth;
      });
      if (!known)
        faults.add(which + " is on a new sheet of " + sizeText(l.sheetLength, l.sheetWidth) +
                   ", not one of the stock's");
    } else {
      // Kept in layout order, repeats and bad indexes included, because resultFaults compares this
      // list with the result's entry by entry. The area is added once, as a remainder is a single
      // sheet; a repeat other than 1 is reported below.
      use.remainders.push_back(l.remainder);
      use.remainderArea += area;
      const std::size_t record = static_cast<std::size_t>(l.remainder);
      // The order of these tests matters: the record's range is checked before usable and
      // remainders are indexed with it.
      if (!allowed.remainders) {
        faults.add(which + format(" cuts remainder %d, but the store was not to be used", int{l.remainder}));
      } else if (record >= stock.remainders.size()) {
        faults.add(which + format(" cuts remainder %d, which the store does not hold", int{l.remainder}));
      } else {
        const Remainder& r = stock.remainders[record];
        if (!stock.usable[record])
          faults.add(which + " cuts remainder " + r.code.str() + " (record " + std::to_string(record) +
                     "), which is to be left alone");
        if (l.sheetLength != r.length || l.sheetWidth != r.width)
          faults.add(which + " cuts remainder " + r.code.str() + " of " + sizeText(r.length, r.width) +
                     " as a sheet of " + sizeText(l.sheetLength, l.sheetWidth));
      }
      if (l.repeat != 1) faults.add(which + format(" cuts remainder %d on %d sheets", int{l.remainder}, int{l.repeat}));
      if (!cut.insert(l.remainder).second) faults.add(which + format(" cuts remainder %d again", int{l.remainder}));
    }
    std::vector<PieceRect> pieces;
    for (const Placement& p : l.records) {
      if (p.layout != l.layout) continue;  // grouped by number: cannot happen
      if (p.repeat != l.repeat || p.sheetLength != l.sheetLength || p.sheetWidth != l.sheetWidth ||
          p.remainder != l.remainder || p.sheetsUpToHere != sheetsSoFar)
        faults.add(which + format(": a record's sheet fields (repeat %d, sheet %s, remainder %d, sheets so far %d) "
                                  "are not the layout's (%d, %s, %d, %d)",
                                  int{p.repeat}, sizeText(p.sheetLength, p.sheetWidth).c_str(), int{p.remainder},
                                  int{p.sheetsUpToHere}, int{l.repeat}, sizeText(l.sheetLength, l.sheetWidth).c_str(),
                                  int{l.remainder}, int{sheetsSoFar}));
      // Comes before the record's counts and positions are used, so that neither is worked out
      // from damaged fields.
      if (const auto fault = placementFault(p)) {
        faults.add(which + ": a record is damaged: " + *fault);
        continue;
      }
      const int64_t count = p.piecesPerSheet();
      // A record without pieces is no fault in itself; a layout made up of such records is
      // reported below as holding none.
      if (count == 0) continue;
      // The range test guards the table lookup after it, and an entry of length 0 counts as
      // absent.
      if (p.pieceType < 1 || p.pieceType > kTableSize || table[p.pieceType].length == 0) {
        faults.add(which + format(": piece type %d is not in the table", int{p.pieceType}));
        continue;
      }
      const PieceType& t = table[p.pieceType];
      if (t.length != p.pieceLength || t.width != p.pieceWidth)
        faults.add(which + format(": pieces of %s are not those of piece type %d (%s)",
                                  sizeText(p.pieceLength, p.pieceWidth).c_str(), int{p.pieceType},
                                  sizeText(t.length, t.width).c_str()));
      // Counted under the type's row, since the job's quantities are per row. Three pieces on a
      // layout cut 4 times add 12.
      placed[t.row] += count * l.repeat;
      use.piecesPlaced += count * l.repeat;
      use.surfaceUsed += int64_t{p.pieceLength} * p.pieceWidth * count * l.repeat;
      for (const PieceRect& r : recordPieces(p)) {
        // Reaching the edge is allowed: a piece at 2400 of length 650 ends exactly on a sheet of
        // 3050. One that leaves the sheet is still added, so it takes part in the overlap test.
        if (r.x + r.length > l.sheetLength || r.y + r.width > l.sheetWidth)
          faults.add(which + format(": the piece at %d,%d of %s leaves the sheet of %s", int{r.x}, int{r.y},
                                    sizeText(r.length, r.width).c_str(),
                                    sizeText(l.sheetLength, l.sheetWidth).c_str()));
        pieces.push_back(r);
      }
    }
    if (pieces.empty()) faults.add(which + " holds no piece");
    // With the pieces sorted by x, the inner loop below can stop at the first one that starts at
    // or past the current piece's end.
    std::sort(pieces.begin(), pieces.end(), [](const PieceRect& a, const PieceRect& b) { return a.x < b.x; });
    bool overlap = false;
    for (std::size_t i = 0; i < pieces.size() && !overlap; ++i)
      for (std::size_t j = i + 1; j < pieces.size() && pieces[j].x < pieces[i].x + pieces[i].length; ++j) {
        const PieceRect& a = pieces[i];
        const PieceRect& b = pieces[j];
        // The sort and the loop's condition already prove the overlap in x, so only y is left to
        // test. The comparisons are strict, so pieces that share an edge pass. One overlap per
        // layout is reported.
        if (a.y < b.y + b.width && b.y < a.y + a.width) {
          faults.add(which + format(": the pieces at %d,%d and %d,%d overlap", int{a.x}, int{a.y}, int{b.x}, int{b.y}));
          overlap = true;
          break;
        }
      }
    if (!overlap && !twoStageGuillotine(pieces)) faults.add(which + " is not a two-stage guillotine layout");
  }
  // Goes over all the rows, ordered or not. A row with nothing placed counts as 0, so pieces
  // placed for a row that asked for none are reported just like a shortage.
  for (int row = 1; row <= kMaxRows; ++row) {
    const int64_t want = job.row(row).quantity;
    const auto got = placed.find(row);
    const int64_t have = got != placed.end() ? got->second : 0;
    if (have != want)
      faults.add(format("row %d: %lld pieces placed of %lld", row, static_cast<long long>(have),
                        static_cast<long long>(want)));
  }
  return out;
}

// Holds the result's own totals, and the copies of them in its job, against the counts in use,
// which must come from layoutFaults on the same records.
std::vector<std::string> resultFaults(const RunResult& r, const Job& job, const JobStock& stock, const StockUse& use) {
  std::vector<std::string> out;
  Faults faults(out);
  auto same = [&](const char* what, int64_t claimed, int64_t counted) {
    if (claimed != counted)
      faults.add(format("%s: the result says %lld, its records %lld", what, static_cast<long long>(claimed),
                        static_cast<long long>(counted)));
  };
  int64_t pieces = 0;
  for (int row = 1; row <= kMaxRows; ++row) {
    pieces += job.row(row).quantity;
    if (r.remaining[row] != 0) faults.add(format("row %d: %d pieces left", row, int{r.remaining[row]}));
  }
  if (r.end != RunEnd::AllPlaced) faults.add("the result ends: " + runEndText(r));
  if (!r.unplaced.empty()) faults.add(format("%d rows are left unplaced", static_cast<int>(r.unplaced.size())));
  same("pieces of the job", r.totalPieces, pieces);
  same("pieces placed", r.piecesPlaced, use.piecesPlaced);
  same("layouts", r.layouts, use.layouts);
  same("sheets", r.sheets, use.sheets);
  same("surface used", r.surfaceUsed, use.surfaceUsed);
  same("sheets' surface", r.totalSurface, use.totalSurface);
  // The count is cut to 16 bits before it is compared, so 70000 placed pieces are compared as
  // 4464.
  same("the job's pieces used", r.job.piecesUsed, static_cast<uint16_t>(use.piecesPlaced));
  same("the job's layouts", r.job.layouts, use.layouts);
  same("the job's sheets", r.job.totalSheets, use.sheets);
  same("the job's surface used", r.job.surfaceUsed, use.surfaceUsed);
  same("the job's sheets' surface", r.job.totalSurface, use.totalSurface);
  // Sorted copies, because the order in which remainders were taken is free here; one listed twice
  // on one side only still makes the lists differ.
  std::vector<int32_t> taken = r.remaindersTaken, counted = use.remainders;
  std::sort(taken.begin(), taken.end());
  std::sort(counted.begin(), counted.end());
  if (taken != counted) faults.add("the remainders taken are not those the layouts cut");
  if (r.overStock) {
    same("new sheets", r.newSheets, use.newSheets);
    same("new area", r.newArea, use.newArea);
    same("remainder area", r.remainderArea, use.remainderArea);
    if (!use.remainders.empty() && !r.remaindersToMark) faults.add("the remainders it cuts are not to be marked");
    // The sizes are compared first because the loop below reads both lists at the same index.
    if (r.remaindersUsed.size() != use.remainders.size()) {
      faults.add(format("remainders used: the result names %d, the layouts cut %d",
                        static_cast<int>(r.remaindersUsed.size()), static_cast<int>(use.remainders.size())));
    } else {
      // Order counts here, unlike above: entry i must name the remainder cut by the i-th layout on
      // a remainder. An index outside the store is passed over without a text, as layoutFaults has
      // already reported it.
      for (std::size_t i = 0; i < use.remainders.size(); ++i) {
        const RemainderUse& u = r.remaindersUsed[i];
        const std::size_t record = static_cast<std::size_t>(use.remainders[i]);
        if (u.record != use.remainders[i]) {
          faults.add(format("remainder used %d: record %d, the layout cuts %d", static_cast<int>(i + 1), int{u.record},
                            int{use.remainders[i]}));
        } else if (record < stock.remainders.size()) {
          const Remainder& s = stock.remainders[record];
          if (u.code != s.code.str() || u.length != s.length || u.width != s.width)
            faults.add("remainder used " + u.code + " " + sizeText(u.length, u.width) + " is not the store's " +
                       s.code.str() + " " + sizeText(s.length, s.width));
        }
      }
    }
  }
  return out;
}

// Each file has its own try block, so one that cannot be read adds a fault and the others are
// still checked. Exceptions other than IoError leave the function and end up as a failed run in
// runInChild.
std::vector<std::string> keptFilesFaults(const std::string& folder, const std::string& layoutFile,
                                         const std::string& quoteFile, const RunResult& r, const JobStock& stock,
                                         const StockUse& use) {
  std::vector<std::string> out;
  Faults faults(out);
  try {
    // Both sides are compared in encoded form, so what must agree is exactly what the layout file
    // format keeps.
    if (encodeLayout(readLayoutFile(layoutFile)) != encodeLayout(r.records))
      faults.add("the layout file does not hold the result's records");
  } catch (const IoError& e) {
    faults.add(std::string("the layout file: ") + e.what());
  }
  try {
    if (!(readQuoteFile(quoteFile) == r.job)) faults.add("the quote file does not hold the result's job");
  } catch (const IoError& e) {
    faults.add(std::string("the quote file: ") + e.what());
  }
  try {
    const std::vector<uint8_t> store = fileBytes(folder + "/" + kRemainderFile);
    // The loop below finds records by offset in both buffers, which holds only when the sizes
    // agree.
    if (store.size() != stock.storeBytes.size()) {
      faults.add(format("the store holds %d bytes, %d were written", static_cast<int>(store.size()),
                        static_cast<int>(stock.storeBytes.size())));
    } else {
      const std::set<int32_t> marked(use.remainders.begin(), use.remainders.end());
      constexpr std::size_t kUsedByte = 20, kDateEnd = 27;  // Usado, then the six bytes of Fecha
      for (std::size_t n = 0; n < stock.remainders.size(); ++n) {
        const uint8_t* now = store.data() + n * Remainder::kSize;
        const uint8_t* was = stock.storeBytes.data() + n * Remainder::kSize;
        const std::string which = stock.remainders[n].code.str() + " (record " + std::to_string(n) + ")";
        // Records that no layout cuts must stay the same byte for byte. That covers the ones to
        // leave alone, and the whole store after a plain plan, where nothing is marked.
        if (marked.count(static_cast<int32_t>(n)) != 0) {
          if (now[kUsedByte] != 1) faults.add("remainder " + which + " is cut but not marked used");
          // Bytes 0..19 and those from 27 on must be as written. The date in 21..26 is left out of
          // the comparison, since marking may change it.
          if (!std::equal(now, now + kUsedByte, was) ||
              !std::equal(now + kDateEnd, now + Remainder::kSize, was + kDateEnd))
            faults.add("remainder " + which + " is marked, and more than its mark and date changed");
        } else if (!std::equal(now, now + Remainder::kSize, was)) {
          faults.add("remainder " + which + " is not cut, yet its record changed");
        }
      }
    }
  } catch (const IoError& e) {
    faults.add(std::string("the store: ") + e.what());
  }
  try {
    // No mode may change the standard sheets, so the whole file is compared with the bytes written
    // before the plan.
    if (fileBytes(folder + "/" + kStandardSheetsFile) != stock.standardBytes) faults.add("MoreUsed.db changed");
  } catch (const IoError& e) {
    faults.add(std::string("MoreUsed.db: ") + e.what());
  }
  // With the error code, a folder that cannot be opened gives an empty walk instead of an
  // exception. The search from position 0 matches only names that start with the prefix.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().filename().string().rfind(kPendingMarksPrefix, 0) == 0)
      faults.add("a journal is left behind: " + entry.path().filename().string());
  return out;
}

}  // namespace qv::bench
