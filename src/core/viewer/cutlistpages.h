#pragma once

// The printed cut list of a layout: a title block (the job, the layout, the sheet, how many sheets,
// the cut width, the board to fetch when it is not the job's own sheet (layoutsheet.h) and how the
// distances are measured), a column heading repeated on every page, one
// line per cut, and "Page %d of %d" at the foot of its pages.

#include <string>
#include <vector>

#include "core/viewer/canvas.h"
#include "core/viewer/cutlist.h"

namespace qv {

struct Session;

struct CutListText {
  std::vector<std::string> title;
  std::string heading;
  std::vector<std::string> lines;
  int indent = 0;  // where the last column ("Frees / leaves") begins, in characters
};
// The text of layout `list` of `layouts`: a cut's line holds its number, stage, part, direction,
// position, fence, and what it frees and leaves; a layout without a cut list says why. In the
// session's language.
CutListText cutListText(const Session& session, const CutList& list, int layouts);

// Prints one cut list on the page begun and the pages after it; returns the pages printed.
int printCutList(const Session& session, const CutList& list, int layouts, PageCanvas& canvas);

}  // namespace qv
