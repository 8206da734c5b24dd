#pragma once

// Whether the layouts of a layout file were made for the job as it stands now. The layout file keeps
// no copy of the job it was made for, so the check looks for what the layouts could not hold had the
// job been the same: a piece size (cut width included) that no row has, more pieces of a size than the
// rows have, a piece total other than the one counted when the job was last prepared, or no layout on
// the job's sheet.

#include <string>
#include <vector>

#include "core/model/records.h"

namespace qv {

enum class LayoutMismatch {
  None,           // the layouts fit the job
  PieceTotal,     // quantities were changed, rows added or removed since the job was prepared
  PieceSize,      // a layout holds a piece size that no row has with the job's cut width
  TooManyOfSize,  // a layout holds more pieces of a size than the rows of that size have
  Sheet,          // no layout is cut from the job's sheet
};

struct LayoutMatch {
  LayoutMismatch mismatch = LayoutMismatch::None;
  bool matches() const { return mismatch == LayoutMismatch::None; }
};

// The check of the job against its layouts (the records of its layout file). A job without layouts
// always matches.
[[nodiscard]] LayoutMatch matchLayoutsToJob(const Job& job, const std::vector<Placement>& records);

// What changed, in the user's words ("" when the layouts match).
std::string layoutMismatchText(LayoutMismatch mismatch);

// The notice shown with layouts made for an earlier version of the job.
inline constexpr const char* kStaleLayoutsCaption = "made for an earlier version of the job";

}  // namespace qv
