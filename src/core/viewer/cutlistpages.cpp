/*
 * Puts one layout's cut list into words and prints it on pages. cutListText builds the title
 * lines, the heading and a table line per cut without needing a canvas; printCutList measures and
 * wraps these on the canvas, collects them in a PagedText and prints that last. Column widths are
 * counted in characters, which line up on paper because the table is set in Courier New, a
 * fixed-pitch font. Measuring uses the canvas's current font, so the font has to be set before
 * each width or height is taken.
 */
#include "core/viewer/cutlistpages.h"

#include <algorithm>
#include <filesystem>

#include "core/base/format.h"
#include "core/model/session.h"
#include "core/viewer/layoutsheet.h"
#include "core/viewer/pagedtext.h"
#include "core/viewer/printpages.h"

namespace qv {

namespace {

constexpr int kTitlePoints = 14;
constexpr int kLinePoints = 9;

// The columns of the printed cut list; a column is as wide as its heading or its direction words
// where these are wider than its texts.
std::vector<TextColumn> cutListColumns(const Language& language) {
  // The order is fixed: cutListText widens column 2 (the part) by index, column 3 (the direction)
  // is widened below, and the values of each table line follow the same order.
  std::vector<TextColumn> columns{{language.translate("CutListPages", "Cut"), 4, true},
                                  {language.translate("CutListPages", "Stage"), 5, true},
                                  {language.translate("CutListPages", "Part"), 15, false},
                                  {language.translate("CutListPages", "Dir."), 6, false},
                                  {language.translate("CutListPages", "At"), 6, true},
                                  {language.translate("CutListPages", "Fence"), 6, true},
                                  {language.translate("CutListPages", "Frees / leaves"), 0, false}};
  for (TextColumn& c : columns) c.width = std::max(c.width, characterCount(c.heading));
  columns[3].width = std::max({columns[3].width, characterCount(cutLineText(CutLine::Crosswise, language)),
                               characterCount(cutLineText(CutLine::Lengthwise, language))});
  // The loop above also gave the last column its heading's width (14 for "Frees / leaves"); 0 is
  // put back.
  columns.back().width = 0;
  return columns;
}

// A job without a description is named by its quote file, without the folder.
std::string jobTitle(const Session& session) {
  const std::string d = session.job.description.str();
  if (!d.empty()) return d;
  return std::filesystem::path(session.quoteFileName).filename().string();
}

void lineFont(Canvas& canvas) {
  canvas.setFontName("Courier New");
  canvas.setFontSize(kLinePoints);
  canvas.setFontStyle(FontStyle::Regular);
}

}  // namespace

CutListText cutListText(const Session& session, const CutList& list, int layouts) {
  const Job& job = session.job;
  const Language& language = *session.language;
  CutListText t;
  t.title.push_back(format(language.translate("CutListPages", "Cut list: %s - Layout %d of %d").c_str(),
                           jobTitle(session).c_str(), int{list.layout}, layouts));
  const std::string sheet = sheetKindText(job);
  t.title.push_back(
      format(language.translate("CutListPages", "Sheet: %s %d x %d mm   Sheets: %d   Cut width: %d mm").c_str(),
             sheet.c_str(), list.sheetLength, list.sheetWidth, int{list.repeat}, int{job.cutWidth}));
  // The board to fetch, when it is not the job's own sheet.
  if (list.layout != 0) {
    const std::string board = layoutSheetText(layoutSheet(session, static_cast<uint16_t>(list.sheetLength),
                                                          static_cast<uint16_t>(list.sheetWidth), list.remainder),
                                              language);
    if (!board.empty()) t.title.push_back(board);
  }
  t.title.push_back(language.translate(
      "CutListPages", "At: from the part's start edge.  Fence: from the last cut or the edge, the size cut off."));
  std::vector<TextColumn> columns = cutListColumns(language);
  // The part column is as wide as its longest part too (deep in the sheet, or in longer words).
  for (const SawCut& c : list.cuts)
    columns[2].width = std::max(columns[2].width, characterCount(cutPartText(c, language)));
  // Heading and indent come from the final widths, so the widening has to be done first: "band 2,
  // strip 3" just fits the 15 characters, "band 2, strip 3, part 1" needs 23.
  t.heading = tableHeading(columns);
  t.indent = lastColumnStart(columns);
  // A layout without a plan keeps its title and heading, and the problem stands as its only line.
  if (!list) {
    t.lines.push_back(format(language.translate("CutListPages", "No cut list: %s").c_str(), list.problem.c_str()));
    return t;
  }
  for (const SawCut& c : list.cuts) {
    std::string what = freedPiecesText(c, language);
    // An offcut of 0 x 0 means none. A cut that only parts a band from the rest may free nothing
    // and leave no offcut, and its last column is then empty.
    if (c.offcutLength > 0 && c.offcutWidth > 0)
      what += (what.empty() ? "" : "; ") +
              format(language.translate("CutListPages", "offcut %d x %d").c_str(), c.offcutLength, c.offcutWidth);
    t.lines.push_back(
        tableLine(columns, {std::to_string(c.number), std::to_string(c.stage), cutPartText(c, language),
                            cutLineText(c.line, language), std::to_string(c.position), std::to_string(c.fence), what}));
  }
  return t;
}

int printCutList(const Session& session, const CutList& list, int layouts, PageCanvas& canvas) {
  const CutListText t = cutListText(session, list, layouts);
  const int pw = canvas.pageWidth();
  const int ph = canvas.pageHeight();
  const int left = printMarginFor(pw);
  // The right margin is a quarter of the left one: a left margin of 400 takes 500 off the page
  // width. The minimum of 1 keeps the wrapping width positive on a tiny page.
  const int width = std::max(1, pw - left - left / 4);
  const int top = ph / 20;

  canvas.setBrushColor(kWhite);
  canvas.setFontName("Arial");
  canvas.setFontSize(kTitlePoints);
  canvas.setFontStyle(FontStyle::Bold);
  // Taken while the title font is set; the table's line height needs lineFont first.
  const int titleHeight = canvas.textHeight("M");
  lineFont(canvas);
  const int lh = std::max(1, canvas.textHeight("M"));
  // With a page height of 6000 and a line height of 100, the footer is at 5600, the last line at
  // 5400 and the top at 300.
  const int footerY = ph - ph / 20 - lh;
  const int lastLineY = footerY - 2 * lh;
  // A long line goes on under itself, indented to the "Frees / leaves" column.
  const std::string indent(static_cast<std::size_t>(t.indent), ' ');

  PagedText text{top, lastLineY, lh, t.heading};
  for (std::size_t i = 0; i < t.title.size(); ++i) {
    canvas.setFontName(i == 0 ? "Arial" : "Courier New");
    canvas.setFontSize(i == 0 ? kTitlePoints : kLinePoints);
    canvas.setFontStyle(i == 0 ? FontStyle::Bold : FontStyle::Regular);
    for (const std::string& part : wrapText(canvas, t.title[i], width)) {
      text.place(part, i == 0);
      text.y += (i == 0 ? titleHeight : lh);
    }
    text.y += lh / 2;
  }
  // Together with the half line after the last title line, this leaves a whole line above the
  // heading.
  text.y += lh / 2;
  text.addHeading();
  for (const std::string& l : t.lines) {
    lineFont(canvas);
    const std::size_t split = characterOffset(l, t.indent);  // UTF-8: characters, not bytes
    // A line with nothing beyond the indent has no last column to wrap, so it is added as it is,
    // even when too wide.
    if (canvas.textWidth(l) <= width || l.size() <= split) {
      text.addLine(l);
      continue;
    }
    // Only the last column's text is wrapped, to the width that remains right of the indent; the
    // columns before it stay whole on the first line.
    const std::vector<std::string> parts =
        wrapText(canvas, l.substr(split), std::max(1, width - canvas.textWidth(indent)));
    for (std::size_t i = 0; i < parts.size(); ++i)
      text.addLine(i == 0 ? l.substr(0, split) + parts[0] : indent + parts[i]);
  }
  return text.print(canvas, left, footerY, kTitlePoints, kLinePoints, *session.language);
}

}  // namespace qv
