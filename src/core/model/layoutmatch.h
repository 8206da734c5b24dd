#pragma once

// Whether the layouts of a layout file were made for the job as it stands now. The layout file keeps
// no copy of the job it was made for, so the check looks for what the layouts could not hold had the
// job been the same: a piece size (cut width included) that no row has, more pieces of a size than the
// rows have, a piece total other than the one counted when the job was last prepared, or no layout on
// the job's sheet. Given the piece-type table of the job, it also checks that every record names its
// piece by an entry of the record's own size: the layout file refers to pieces by their place in the
// table, which moves when rows are added, removed, reordered or turned.

#include <string>
#include <vector>

#include "core/model/records.h"
#include "core/model/session.h"

namespace qv {

enum class LayoutMismatch {
  None,           // the layouts fit the job
  PieceTotal,     // quantities were changed, rows added or removed since the job was prepared
  PieceSize,      // a layout holds a piece size that no row has with the job's cut width
  TooManyOfSize,  // a layout holds more pieces of a size than the rows of that size have
  Sheet,          // no layout is cut from the job's sheet (its half or a remainder)
  RowNumbers,     // the records name their pieces by the rows of another piece list
};

struct LayoutMatch {
  LayoutMismatch mismatch = LayoutMismatch::None;
  bool matches() const { return mismatch == LayoutMismatch::None; }
};

// The check of the job against its layouts (the records of its layout file). A job without layouts
// always matches. With the job's piece-type table, a record whose piece type is not an entry of its
// own size is a mismatch (RowNumbers).
[[nodiscard]] LayoutMatch matchLayoutsToJob(const Job& job, const std::vector<Placement>& records,
                                            const PieceTypeTable* pieceTypes = nullptr);

// The piece-list row a record's piece comes from: the row of the table entry it names when that entry
// has the record's size, otherwise the row of the first entry of that size (layouts made for another
// version of the piece list); 0 when the table has no entry of that size.
[[nodiscard]] int pieceRowOf(const PieceTypeTable& pieceTypes, uint16_t pieceType, int32_t pieceLength,
                             int32_t pieceWidth);
[[nodiscard]] inline int pieceRowOf(const PieceTypeTable& pieceTypes, const Placement& record) {
  return pieceRowOf(pieceTypes, record.pieceType, record.pieceLength, record.pieceWidth);
}

// What changed, in the user's words ("" when the layouts match).
std::string layoutMismatchText(LayoutMismatch mismatch, const Language& language = programWords());

// The notice shown with layouts made for an earlier version of the job.
inline constexpr const char* kStaleLayoutsCaption = "made for an earlier version of the job";

}  // namespace qv
