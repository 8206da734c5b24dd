#include "core/viewer/offcuts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <unordered_set>

#include "core/base/format.h"
#include "core/catalog/catalog.h"
#include "core/catalog/sheetfile.h"
#include "core/model/session.h"
#include "core/remainders/remainderfile.h"
#include "core/remainders/store.h"
#include "core/viewer/cutlist.h"

namespace qv {

std::optional<OffcutMinimum> parseOffcutMinimum(std::string_view text) {
  auto number = [](std::string_view t) -> std::optional<int> {
    if (t.empty() || t.size() > 4) return std::nullopt;
    int v = 0;
    for (char c : t) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      v = v * 10 + (c - '0');
    }
    if (v < 1 || v > static_cast<int>(kMaxSheetSize)) return std::nullopt;
    return v;
  };
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto length = number(text.substr(0, x));
  const auto width = number(text.substr(x + 1));
  if (!length || !width) return std::nullopt;
  return OffcutMinimum{*length, *width};
}

namespace {

struct Area {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // The surface of the largest part of it that the store takes.
  int64_t storable() const {
    const int64_t cap = kMaxSheetSize;
    return std::min<int64_t>(x1 - x0, cap) * std::min<int64_t>(y1 - y0, cap);
  }
};

// The search over every way of parting a region with straight cuts (each cut right across it and
// through no piece) for the largest usable free part. Regions are looked at once, as different cut
// orders reach the same ones, and not at all when they are no larger than the best part found.
class OffcutSearch {
 public:
  OffcutSearch(const std::vector<PieceCell>& cells, int cutWidth, const OffcutMinimum& minimum)
      : cells_(cells), k_(cutWidth), min_(minimum) {}

  const std::optional<SheetRect>& found() const { return found_; }

  void search(const Area& r, const std::vector<int>& inside, int depth = 0) {
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return;
    if (found_ && r.storable() <= int64_t{found_->length} * found_->width) return;
    if (inside.empty()) {
      consider(r);
      return;
    }
    // Nothing usable fits: skip the search.
    const int shortSide = std::min(min_.length, min_.width);
    const int longSide = std::max(min_.length, min_.width);
    const int a = r.x1 - r.x0, b = r.y1 - r.y0;
    if (std::min(a, b) < std::max(shortSide, static_cast<int>(kMinSheetSize)) || std::max(a, b) < longSide) return;
    const uint64_t key = (uint64_t(uint16_t(r.x0)) << 48) | (uint64_t(uint16_t(r.y0)) << 32) |
                         (uint64_t(uint16_t(r.x1)) << 16) | uint64_t(uint16_t(r.y1));
    if (!seen_.insert(key).second || depth >= kMaxDepth) return;
    for (const CutLine line : {CutLine::Crosswise, CutLine::Lengthwise}) {
      const bool crosswise = line == CutLine::Crosswise;
      const int r0 = crosswise ? r.x0 : r.y0;
      const int r1 = crosswise ? r.x1 : r.y1;
      auto start = [&](int i) { return crosswise ? cells_[i].x : cells_[i].y; };
      auto end = [&](int i) { return start(i) + (crosswise ? cells_[i].length : cells_[i].width); };
      // The lines that cut no piece: at the end of each run of pieces and at the start of the next.
      std::vector<int> order = inside;
      std::sort(order.begin(), order.end(), [&](int p, int q) { return start(p) < start(q); });
      std::vector<int> lines;
      int maxEnd = -1;
      for (int i : order) {
        if (start(i) >= maxEnd) {
          if (maxEnd >= 0) lines.push_back(maxEnd);
          lines.push_back(start(i));
        }
        maxEnd = std::max(maxEnd, end(i));
      }
      lines.push_back(maxEnd);
      for (int c : lines) {
        // The blade takes [c - k, c): the near part ends before it, the far part starts after it.
        if (c - k_ <= r0 || c >= r1) continue;
        work_ += static_cast<int64_t>(inside.size());
        if (work_ > kMaxWork) return;
        Area near = r, far = r;
        (crosswise ? near.x1 : near.y1) = c - k_;
        (crosswise ? far.x0 : far.y0) = c;
        std::vector<int> nearCells, farCells;
        for (int i : inside) (end(i) <= c ? nearCells : farCells).push_back(i);
        search(far, farCells, depth + 1);
        search(near, nearCells, depth + 1);
      }
    }
  }

 private:
  // A region without pieces, cut down to the largest size the store takes, when it is large enough.
  void consider(const Area& r) {
    const int length = std::min(r.x1 - r.x0, static_cast<int>(kMaxSheetSize));
    const int width = std::min(r.y1 - r.y0, static_cast<int>(kMaxSheetSize));
    if (length < static_cast<int>(kMinSheetSize) || width < static_cast<int>(kMinSheetSize)) return;
    const bool fits = (length >= min_.length && width >= min_.width) || (length >= min_.width && width >= min_.length);
    if (!fits) return;
    if (found_ && int64_t{length} * width <= int64_t{found_->length} * found_->width) return;
    found_ = SheetRect{r.x0, r.y0, length, width};
  }

  // Enough for any real layout (the pieces looked at, summed over the cuts tried, and the nesting of
  // cuts); a pathological one gives the best found so far.
  static constexpr int64_t kMaxWork = 5000000;
  static constexpr int kMaxDepth = 40;
  const std::vector<PieceCell>& cells_;
  int k_;
  OffcutMinimum min_;
  std::unordered_set<uint64_t> seen_;
  std::optional<SheetRect> found_;
  int64_t work_ = 0;
};

// FNV-1a over the layout's pieces and sheet, without its number and its place among the sheets.
uint16_t layoutMark(const SheetLayout& layout) {
  uint32_t h = 2166136261u;
  auto mix = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 16777619u;
    }
  };
  mix(layout.sheetLength);
  mix(layout.sheetWidth);
  for (const Placement& r : layout.records) {
    for (uint32_t v :
         {uint32_t{r.pieceType}, uint32_t{r.bandStart}, uint32_t{r.rowStart}, uint32_t{r.piecesPerRow},
          uint32_t{r.fullRows}, uint32_t{r.piecesInPartialRow}, uint32_t{r.pieceLength}, uint32_t{r.pieceWidth}})
      mix(v);
  }
  return static_cast<uint16_t>((h >> 16) ^ (h & 0xFFFF));
}

std::string markText(const SheetLayout& layout) { return format("-%04X", unsigned{layoutMark(layout)}); }

// The first n characters of a UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t n) {
  std::size_t i = 0, count = 0;
  while (i < text.size() && count < n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    ++count;
  }
  return text.substr(0, i);
}

// A stored record of the offer's offcut: the same job (the file name as far as both codes hold it:
// a longer layout number leaves less of it), mark, material, type and size.
bool sameOffcut(const Remainder& r, const OffcutOffer& offer) {
  ShortString<15> code;
  code.set(offer.code);
  const std::string stored = r.code.str();
  const std::string wanted = code.str();
  auto split = [](const std::string& c, std::string& stem, std::string& mark) {
    const auto space = c.rfind(" L");
    const auto dash = c.rfind('-');
    if (space == std::string::npos || dash == std::string::npos || dash < space) return false;
    stem = c.substr(0, space);
    mark = c.substr(dash);
    return true;
  };
  std::string storedStem, storedMark, wantedStem, wantedMark;
  if (!split(stored, storedStem, storedMark) || !split(wanted, wantedStem, wantedMark)) return false;
  const bool sameJob =
      storedStem.size() <= wantedStem.size() ? wantedStem.starts_with(storedStem) : storedStem.starts_with(wantedStem);
  ShortString<20> material, type;
  material.set(offer.material);
  type.set(offer.type);
  return sameJob && !storedStem.empty() && !wantedStem.empty() && storedMark == wantedMark && r.material == material &&
         r.type == type && r.length == offer.rect.length && r.width == offer.rect.width;
}

}  // namespace

std::optional<SheetRect> largestOffcut(const SheetLayout& layout, int cutWidth, const OffcutMinimum& minimum) {
  const LayoutCells lc = layoutCells(layout, cutWidth);
  if (!lc.problem.empty()) return std::nullopt;
  std::vector<int> all(lc.cells.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  OffcutSearch search(lc.cells, cutWidth, minimum);
  search.search({0, 0, layout.sheetLength, layout.sheetWidth}, all);
  return search.found();
}

std::string offcutCode(const std::string& jobFileName, const SheetLayout& layout) {
  const std::string stem = std::filesystem::path(jobFileName).stem().string();
  const std::string tail = format(" L%d", int{layout.layout}) + markText(layout);
  const std::size_t room = tail.size() < ShortString<15>::kCapacity ? ShortString<15>::kCapacity - tail.size() : 0;
  return firstCharacters(stem, room) + tail;
}

std::vector<OffcutOffer> offcutOffers(const Session& session, const std::vector<Placement>& records,
                                      const OffcutMinimum& minimum) {
  const std::vector<Remainder> store = readRemainderFile(remainderStorePath(session));
  std::vector<OffcutOffer> offers;
  for (const SheetLayout& l : groupLayouts(records)) {
    const std::optional<SheetRect> rect = largestOffcut(l, session.job.cutWidth, minimum);
    if (!rect) continue;
    OffcutOffer o;
    o.layout = l.layout;
    o.sheets = l.repeat;
    o.rect = *rect;
    ShortString<20> material;
    material.setBytes(session.job.material.bytes());
    o.material = material.str();
    o.type = session.job.sheetType.str();
    o.code = offcutCode(session.quoteFileName, l);
    o.storedBefore = std::any_of(store.begin(), store.end(), [&](const Remainder& r) { return sameOffcut(r, o); });
    offers.push_back(std::move(o));
  }
  return offers;
}

std::vector<std::size_t> storeOffcut(const Session& session, const OffcutOffer& offer, double now) {
  const std::vector<Remainder> store = readRemainderFile(remainderStorePath(session));
  if (std::any_of(store.begin(), store.end(), [&](const Remainder& r) { return sameOffcut(r, offer); })) return {};
  CatalogSheet sheet;
  sheet.material = session.job.material;
  sheet.type = session.job.sheetType;
  const Remainder record =
      makeRemainder(offer.code, std::to_string(offer.rect.length), std::to_string(offer.rect.width), sheet, now);
  std::vector<std::size_t> numbers;
  for (int i = 0; i < offer.sheets; ++i) numbers.push_back(addRemainder(session, record));
  return numbers;
}

}  // namespace qv
