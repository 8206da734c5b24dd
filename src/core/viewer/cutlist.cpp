#include "core/viewer/cutlist.h"

#include <algorithm>
#include <map>

#include "core/base/format.h"
#include "core/model/layoutmatch.h"
#include "core/model/piececsv.h"

namespace qv {

LayoutCells layoutCells(const SheetLayout& layout, int cutWidth, const Language& language) {
  LayoutCells out;
  int64_t total = 0;
  for (const Placement& r : layout.records) {
    total += r.piecesPerSheet();
    if (total > kMaxLayoutPieces) {
      out.problem = format(language.translate("CutList", "layout %d holds more than %d pieces").c_str(),
                           int{layout.layout}, int(kMaxLayoutPieces));
      out.cells.clear();
      return out;
    }
  }
  if (layout.sheetLength == 0 || layout.sheetWidth == 0) {
    out.problem = format(language.translate("CutList", "layout %d has no sheet size").c_str(), int{layout.layout});
    return out;
  }
  out.cells.reserve(static_cast<std::size_t>(total));
  for (const Placement& r : layout.records) {
    if (r.piecesPerSheet() == 0) continue;
    if (r.pieceLength <= cutWidth || r.pieceWidth <= cutWidth) {
      out.problem = format(language.translate("CutList", "layout %d has a piece not larger than the cut width").c_str(),
                           int{layout.layout});
      out.cells.clear();
      return out;
    }
    auto add = [&](int64_t x, int64_t y) {
      // The piece itself (its cut aside) must lie on the sheet.
      if (x + r.pieceLength - cutWidth > layout.sheetLength || y + r.pieceWidth - cutWidth > layout.sheetWidth)
        return false;
      out.cells.push_back({static_cast<int>(x), static_cast<int>(y), r.pieceLength, r.pieceWidth, r.pieceType});
      return true;
    };
    bool inside = true;
    for (int j = 0; j < r.fullRows && inside; ++j)
      for (int k = 0; k < r.piecesPerRow && inside; ++k)
        inside =
            add(int64_t{r.bandStart} + int64_t{k} * r.pieceLength, int64_t{r.rowStart} + int64_t{j} * r.pieceWidth);
    for (int k = 0; k < r.piecesInPartialRow && inside; ++k)
      inside = add(int64_t{r.bandStart} + int64_t{k} * r.pieceLength,
                   int64_t{r.rowStart} + int64_t{r.fullRows} * r.pieceWidth);
    if (!inside) {
      out.problem =
          format(language.translate("CutList", "layout %d has a piece outside its sheet").c_str(), int{layout.layout});
      out.cells.clear();
      return out;
    }
  }
  return out;
}

namespace {

// A part of the sheet in mm, half open: [x0, x1) along the length, [y0, y1) across the width.
struct Region {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The pieces one straight line after another separates: the run of cells between two lines.
struct Slice {
  int start = 0;  // the first cell's start
  int end = 0;    // the furthest cell end (cut width included)
  std::vector<int> cells;
};

int startOf(const PieceCell& c, CutLine line) { return line == CutLine::Crosswise ? c.x : c.y; }
int stepOf(const PieceCell& c, CutLine line) { return line == CutLine::Crosswise ? c.length : c.width; }
CutLine across(CutLine line) { return line == CutLine::Crosswise ? CutLine::Lengthwise : CutLine::Crosswise; }

// The cells grouped between the straight lines (of this direction) that cut none of them, in order.
std::vector<Slice> slicesOf(const std::vector<PieceCell>& all, const std::vector<int>& cells, CutLine line) {
  std::vector<int> order = cells;
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    const int sa = startOf(all[a], line), sb = startOf(all[b], line);
    return sa != sb ? sa < sb : a < b;
  });
  std::vector<Slice> slices;
  for (int i : order) {
    const int s = startOf(all[i], line);
    const int e = s + stepOf(all[i], line);
    if (slices.empty() || s >= slices.back().end) {
      slices.push_back({s, e, {i}});
    } else {
      slices.back().end = std::max(slices.back().end, e);
      slices.back().cells.push_back(i);
    }
  }
  return slices;
}

// Far more stages than any saw makes; a deeper nesting is taken for pieces that straight cuts do not
// part.
constexpr int kMaxStages = 40;

class CutPlanner {
 public:
  CutPlanner(const std::vector<PieceCell>& cells, int cutWidth, const Job& job, const PieceTypeTable& types)
      : all_(cells), k_(cutWidth), job_(job), types_(types) {}

  // Cuts the region in `line`'s direction, then each of its parts the other way; false when some
  // pieces cannot be parted by straight cuts.
  bool plan(const Region& region, const std::vector<int>& cells, CutLine line, int stage, std::vector<int> path,
            int parentCut, bool passed) {
    if (cells.empty()) return true;
    if (stage > kMaxStages) return false;
    const bool crosswise = line == CutLine::Crosswise;
    const int r0 = crosswise ? region.x0 : region.y0;
    const int r1 = crosswise ? region.x1 : region.y1;
    const int runLength = crosswise ? region.y1 - region.y0 : region.x1 - region.x0;
    const std::vector<Slice> slices = slicesOf(all_, cells, line);

    struct Part {
      int a = 0, b = 0;
      std::vector<int> cells;
      int startCut = -1, endCut = -1;  // indexes into cuts_, -1: the region's own edge
    };
    std::vector<Part> parts;
    const std::size_t firstCut = cuts_.size();
    int pos = r0;      // the stock's edge: the region's start or the far side of the last cut
    int lastCut = -1;  // the cut that made that edge
    auto emit = [&](int at, int a) {
      SawCut c;
      c.number = static_cast<int>(cuts_.size()) + 1;
      c.stage = stage;
      c.line = line;
      c.part = path;
      c.position = at - r0;
      c.fence = std::max(0, at - a);
      c.run = runLength;
      cuts_.push_back(c);
      return static_cast<int>(cuts_.size()) - 1;
    };
    auto offcut = [&](int cut, int a, int b) {
      if (b <= a) return;
      cuts_[static_cast<std::size_t>(cut)].offcutLength = crosswise ? b - a : region.x1 - region.x0;
      cuts_[static_cast<std::size_t>(cut)].offcutWidth = crosswise ? region.y1 - region.y0 : b - a;
    };
    for (const Slice& s : slices) {
      if (s.start > pos) {  // waste before the slice: a cut whose blade ends where the slice begins
        const int at = std::max(pos, s.start - k_);
        const int cut = emit(at, pos);
        offcut(cut, pos, at);
        pos = s.start;
        lastCut = cut;
      }
      Part p;
      p.a = pos;
      p.cells = s.cells;
      p.startCut = lastCut;
      if (s.end - k_ < r1) {
        const int cut = emit(s.end - k_, pos);
        p.b = s.end - k_;
        p.endCut = cut;
        pos = s.end;
        lastCut = cut;
      } else {
        p.b = r1;
        pos = r1;
      }
      parts.push_back(std::move(p));
    }
    if (pos < r1 && lastCut >= 0) offcut(lastCut, pos, r1);

    if (cuts_.size() == firstCut) {
      // Nothing to cut this way: one slice filling the region. Cut it the other way, once.
      if (cells.size() == 1 && finished(region, cells[0])) {
        free(parentCut, cells[0]);
        return true;
      }
      if (passed) return false;
      return plan(region, cells, across(line), stage, std::move(path), parentCut, true);
    }

    int number = 0;
    for (Part& p : parts) {
      ++number;
      const int closing = std::max({parentCut, p.startCut, p.endCut});
      Region sub = region;
      (crosswise ? sub.x0 : sub.y0) = p.a;
      (crosswise ? sub.x1 : sub.y1) = p.b;
      if (p.cells.size() == 1 && finished(sub, p.cells[0])) {
        free(closing, p.cells[0]);
        continue;
      }
      std::vector<int> subPath = path;
      subPath.push_back(number);
      if (!plan(sub, p.cells, across(line), stage + 1, std::move(subPath), closing, false)) return false;
    }
    return true;
  }

  std::vector<SawCut> cuts_;

 private:
  // The piece fills the region: nothing is left to cut off it.
  bool finished(const Region& r, int cell) const {
    const PieceCell& c = all_[static_cast<std::size_t>(cell)];
    return c.x == r.x0 && c.y == r.y0 && c.x + c.length - k_ >= r.x1 && c.y + c.width - k_ >= r.y1;
  }

  void free(int cut, int cell) {
    if (cut < 0) return;  // the sheet is the piece: no cut frees it
    const PieceCell& c = all_[static_cast<std::size_t>(cell)];
    const int row = pieceRowOf(types_, c.pieceType, c.length, c.width);
    FreedPieces f;
    f.row = row;
    f.count = 1;
    f.length = c.length - k_;
    f.width = c.width - k_;
    if (row >= 1 && row <= kMaxRows) f.description = job_.row(row).description.str();
    std::vector<FreedPieces>& list = cuts_[static_cast<std::size_t>(cut)].freed;
    for (FreedPieces& g : list) {
      if (g.row == f.row && g.length == f.length && g.width == f.width) {
        ++g.count;
        return;
      }
    }
    list.push_back(f);
  }

  const std::vector<PieceCell>& all_;
  int k_;
  const Job& job_;
  const PieceTypeTable& types_;
};

}  // namespace

CutList cutListOf(const SheetLayout& layout, const Job& job, const PieceTypeTable& types, const Language& language) {
  CutList list;
  list.layout = layout.layout;
  list.repeat = layout.repeat;
  list.sheetLength = layout.sheetLength;
  list.sheetWidth = layout.sheetWidth;
  list.remainder = layout.remainder;
  const int k = job.cutWidth;
  const LayoutCells lc = layoutCells(layout, k, language);
  if (!lc.problem.empty()) {
    list.problem = lc.problem;
    return list;
  }
  std::vector<int> all(lc.cells.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  const Region sheet{0, 0, layout.sheetLength, layout.sheetWidth};

  // Both ways round: the first stage runs the way that saws least (the blade's run summed over the
  // cuts), then the way of fewer cuts, and crosswise on a tie, as the program lays its bands out.
  struct Try {
    bool ok = false;
    int64_t run = 0;
    std::vector<SawCut> cuts;
  };
  auto attempt = [&](CutLine line) {
    CutPlanner planner(lc.cells, k, job, types);
    Try t;
    t.ok = planner.plan(sheet, all, line, 1, {}, -1, false);
    t.cuts = std::move(planner.cuts_);
    for (const SawCut& c : t.cuts) t.run += c.run;
    return t;
  };
  Try crosswise = attempt(CutLine::Crosswise);
  Try lengthwise = attempt(CutLine::Lengthwise);
  if (!crosswise.ok && !lengthwise.ok) {
    list.problem =
        format(language.translate("CutList", "the pieces of layout %d cannot be parted by straight cuts").c_str(),
               int{layout.layout});
    return list;
  }
  bool useCrosswise = crosswise.ok;
  if (crosswise.ok && lengthwise.ok) {
    if (crosswise.run != lengthwise.run)
      useCrosswise = crosswise.run < lengthwise.run;
    else
      useCrosswise = crosswise.cuts.size() <= lengthwise.cuts.size();
  }
  Try& chosen = useCrosswise ? crosswise : lengthwise;
  list.cuts = std::move(chosen.cuts);
  list.firstStage =
      !list.cuts.empty() ? list.cuts.front().line : (useCrosswise ? CutLine::Crosswise : CutLine::Lengthwise);
  return list;
}

std::vector<CutList> cutListsOf(const std::vector<Placement>& records, const Job& job, const PieceTypeTable& types,
                                const Language& language) {
  std::vector<CutList> lists;
  for (const SheetLayout& l : groupLayouts(records)) lists.push_back(cutListOf(l, job, types, language));
  return lists;
}

std::string cutPartText(const SawCut& cut, const Language& language) {
  if (cut.part.empty()) return language.translate("CutList", "sheet");
  const std::string names[] = {language.translate("CutList", "band %d"), language.translate("CutList", "strip %d"),
                               language.translate("CutList", "part %d")};
  std::string text;
  for (std::size_t i = 0; i < cut.part.size(); ++i) {
    if (i > 0) text += ", ";
    text += format(names[std::min<std::size_t>(i, 2)].c_str(), cut.part[i]);
  }
  return text;
}

std::string cutLineText(CutLine line, const Language& language) {
  return line == CutLine::Crosswise ? language.translate("CutList", "across") : language.translate("CutList", "along");
}

std::string freedPiecesText(const SawCut& cut, const Language& language) {
  std::string text;
  for (const FreedPieces& f : cut.freed) {
    if (!text.empty()) text += "; ";
    text += format(language.translate("CutList", "row %d").c_str(), f.row);
    if (f.count > 1) text += format(" x%d", f.count);
    if (!f.description.empty()) text += " " + f.description;
    text += format(" (%d x %d)", f.length, f.width);
  }
  return text;
}

namespace {

std::string csvField(const std::string& text) {
  return text.find_first_of(",\"\r\n") == std::string::npos ? text : quotedCsvField(text);
}

}  // namespace

std::string cutListCsv(const std::vector<CutList>& lists) {
  std::string out =
      "Layout,Sheets,Cut,Stage,Part,Direction,Position mm,Fence mm,Run mm,Pieces freed,Offcut length mm,"
      "Offcut width mm\r\n";
  for (const CutList& l : lists) {
    if (!l) {
      out += format("%d,%d,,,,,,,,", int{l.layout}, int{l.repeat}) + csvField(l.problem) + ",,\r\n";
      continue;
    }
    for (const SawCut& c : l.cuts) {
      out += format("%d,%d,%d,%d,", int{l.layout}, int{l.repeat}, c.number, c.stage) + csvField(cutPartText(c)) + "," +
             cutLineText(c.line) + format(",%d,%d,%d,", c.position, c.fence, c.run) + csvField(freedPiecesText(c)) +
             format(",%d,%d\r\n", c.offcutLength, c.offcutWidth);
    }
  }
  return out;
}

}  // namespace qv
