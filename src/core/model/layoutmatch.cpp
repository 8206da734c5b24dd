#include "core/model/layoutmatch.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

namespace qv {

namespace {

using Size = std::pair<int32_t, int32_t>;  // the longer side first

Size unordered(int32_t a, int32_t b) { return a >= b ? Size{a, b} : Size{b, a}; }

bool completeRow(const PieceRow& p) { return p.length > 0 && p.width > 0 && p.quantity > 0; }

// Whether a table entry is a piece of this size, as it lies.
bool entryOfSize(const PieceType& t, int32_t length, int32_t width) {
  return t.length != 0 && t.length == length && t.width == width;
}

}  // namespace

LayoutMatch matchLayoutsToJob(const Job& job, const std::vector<Placement>& records, const PieceTypeTable* pieceTypes) {
  if (records.empty()) return {};
  const int32_t cut = job.cutWidth;

  int64_t total = 0;
  std::map<Size, int64_t> available;  // pieces of the job by size, cut width included, either way round
  for (int r = 1; r <= kMaxRows; ++r) {
    const PieceRow& p = job.row(r);
    if (!completeRow(p)) continue;
    total += p.quantity;
    available[unordered(p.length + cut, p.width + cut)] += p.quantity;
  }
  if (static_cast<uint16_t>(total) != job.totalPieces) return {LayoutMismatch::PieceTotal};  // stored in 16 bits

  std::map<Size, int64_t> placed;
  bool onJobSheet = false;
  for (const Placement& c : records) {
    // A layout cut from a remainder, or from the half of the job's sheet (a plan over the stock), is
    // of the job's stock as much as one cut from its sheet.
    const int halfLength = std::max(job.sheetLength / 2, int{job.sheetWidth});
    const int halfWidth = std::min(job.sheetLength / 2, int{job.sheetWidth});
    if ((c.sheetLength == job.sheetLength && c.sheetWidth == job.sheetWidth) || c.remainder >= 0 ||
        (c.sheetLength == halfLength && c.sheetWidth == halfWidth))
      onJobSheet = true;
    const int64_t pieces = int64_t{c.piecesPerSheet()} * c.repeat;
    if (pieces == 0) continue;
    // A piece lies as entered or turned; one that may not turn lies as entered, so a turned size
    // that only a non-turning row has is not the job's.
    bool fits = false;
    for (int r = 1; r <= kMaxRows && !fits; ++r) {
      const PieceRow& p = job.row(r);
      if (!completeRow(p)) continue;
      const int32_t l = p.length + cut, w = p.width + cut;
      fits = (c.pieceLength == l && c.pieceWidth == w) || (p.mayTurn != 0 && c.pieceLength == w && c.pieceWidth == l);
    }
    if (!fits) return {LayoutMismatch::PieceSize};
    placed[unordered(c.pieceLength, c.pieceWidth)] += pieces;
  }
  for (const auto& [size, count] : placed)
    if (count > available[size]) return {LayoutMismatch::TooManyOfSize};
  if (!onJobSheet) return {LayoutMismatch::Sheet};
  if (pieceTypes) {
    for (const Placement& c : records) {
      if (c.piecesPerSheet() == 0 || c.repeat == 0) continue;
      if (c.pieceType < 1 || c.pieceType > kTableSize ||
          !entryOfSize((*pieceTypes)[c.pieceType], c.pieceLength, c.pieceWidth))
        return {LayoutMismatch::RowNumbers};
    }
  }
  return {};
}

int pieceRowOf(const PieceTypeTable& pieceTypes, uint16_t pieceType, int32_t pieceLength, int32_t pieceWidth) {
  if (pieceType >= 1 && pieceType <= kTableSize && entryOfSize(pieceTypes[pieceType], pieceLength, pieceWidth))
    return pieceTypes[pieceType].row;
  for (std::size_t i = 1; i <= kTableSize && pieceTypes[i].length != 0; ++i)
    if (entryOfSize(pieceTypes[i], pieceLength, pieceWidth)) return pieceTypes[i].row;
  return 0;
}

std::string layoutMismatchText(LayoutMismatch mismatch, const Language& language) {
  switch (mismatch) {
    case LayoutMismatch::None: return "";
    case LayoutMismatch::PieceTotal:
      return language.translate("LayoutMatch", "The piece list has changed since the layouts were made.");
    case LayoutMismatch::PieceSize:
      return language.translate(
          "LayoutMatch", "The layouts hold pieces that the job no longer has (a size or the cut width has changed).");
    case LayoutMismatch::TooManyOfSize:
      return language.translate("LayoutMatch", "The layouts hold more pieces than the job now asks for.");
    case LayoutMismatch::Sheet:
      return language.translate("LayoutMatch", "The job's sheet has changed since the layouts were made.");
    case LayoutMismatch::RowNumbers:
      return language.translate("LayoutMatch",
                                "The layouts number the rows of another piece list (rows were added, removed, "
                                "moved, merged or turned since).");
  }
  return "";
}

}  // namespace qv
