#pragma once

// The printed pages of a job: every layout on a page of its own, turned a quarter turn, with two
// heading lines under the drawing; and the piece list with its totals, over as many pages as needed.
// Both draw on an open document whose first page is already begun.

#include <string>
#include <vector>

#include "core/viewer/canvas.h"
#include "core/viewer/sheetdrawing.h"

namespace qv {

struct Session;

// The margin of the printed layouts: one tenth of the page width, so that the pieces fill the frame.
int printMarginFor(int pageWidth);

// The job's material and sheet type, with a blank between when both are given.
std::string sheetKindText(const Job& job);

// The two lines printed under the drawing of a layout.
std::vector<std::string> layoutPageHeading(const Session& session, const SheetFields& fields,
                                           const SheetDrawing& drawing);
// The same with the board the layout is cut from (layoutSheetText, core/viewer/layoutsheet.h) as a
// line of its own between them; the two lines alone when `board` is empty (the job's own sheet).
std::vector<std::string> layoutPageHeading(const Session& session, const SheetFields& fields,
                                           const SheetDrawing& drawing, const std::string& board);

// The font size of the heading lines, in points.
inline constexpr int kHeadingPoints = 9;

// The text broken at spaces into lines no wider than `width` in the canvas's font: each line takes
// as many words as fit, the spaces between its words kept as they were and those at a break dropped.
// A text that fits is its only line; a word wider than `width` makes a line of its own.
std::vector<std::string> wrapText(Canvas& canvas, const std::string& text, int width);

// The largest font size from `points` down to 1 at which every word of the text fits in `width`; the
// canvas is left at that size.
int fitFontSize(Canvas& canvas, const std::string& text, int width, int points);

// Prints layouts 1 to the job's layouts, one page each, through the drawing's printer target, each
// with the board it is cut from in its heading. Every heading line but the last (the statistics) is
// bold. Each heading line ends inside the printable width of the page: a longer one is wrapped, in a smaller
// font where a single word would not fit. The drawing's currentSheet is left at the last layout
// printed and toPrinter is false again on return, also when reading the layout file fails. Returns
// the number of pages printed.
int printLayouts(const Session& session, SheetDrawing& drawing, PageCanvas& canvas);
// The same, each layout's page followed by the pages of its cut list when `withCutLists` is set.
int printLayouts(const Session& session, SheetDrawing& drawing, PageCanvas& canvas, bool withCutLists);

// Prints the job's piece list: a title block, one line per filled row (row, length, width, quantity,
// turn, description) and the totals; the column headings are repeated at the top of every page and
// every page carries "Page %d of %d" at its foot. Returns the number of pages printed.
int printPieceList(const Session& session, PageCanvas& canvas);

// The text lines of the piece list: the title block, the column heading, one line per row and the
// totals (the printout spreads them over its pages).
struct PieceListText {
  std::vector<std::string> title;
  std::string heading;
  std::vector<std::string> rows;
  std::vector<std::string> totals;
};
PieceListText pieceListText(const Session& session);

}  // namespace qv
