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
  CutListText t;
  t.title.push_back(format("Cut list: %s - Layout %d of %d", jobTitle(session).c_str(), int{list.layout}, layouts));
  const std::string sheet = sheetKindText(job);
  t.title.push_back(format("Sheet: %s %d x %d mm   Sheets: %d   Cut width: %d mm", sheet.c_str(), list.sheetLength,
                           list.sheetWidth, int{list.repeat}, int{job.cutWidth}));
  // The board to fetch, when it is not the job's own sheet.
  if (list.layout != 0) {
    const std::string board = layoutSheetText(layoutSheet(session, static_cast<uint16_t>(list.sheetLength),
                                                          static_cast<uint16_t>(list.sheetWidth), list.remainder));
    if (!board.empty()) t.title.push_back(board);
  }
  t.title.push_back("At: from the part's start edge.  Fence: from the last cut or the edge, the size cut off.");
  t.heading = " Cut  Stage  Part             Dir.        At   Fence  Frees / leaves";
  if (!list) {
    t.lines.push_back("No cut list: " + list.problem);
    return t;
  }
  for (const SawCut& c : list.cuts) {
    std::string what = freedPiecesText(c);
    if (c.offcutLength > 0 && c.offcutWidth > 0)
      what += (what.empty() ? "" : "; ") + format("offcut %d x %d", c.offcutLength, c.offcutWidth);
    t.lines.push_back(format("%4d  %5d  %-15s  %-6s  %6d  %6d  %s", c.number, c.stage, cutPartText(c).c_str(),
                             cutLineText(c.line).c_str(), c.position, c.fence, what.c_str()));
  }
  return t;
}

int printCutList(const Session& session, const CutList& list, int layouts, PageCanvas& canvas) {
  const CutListText t = cutListText(session, list, layouts);
  const int pw = canvas.pageWidth();
  const int ph = canvas.pageHeight();
  const int left = printMarginFor(pw);
  const int width = std::max(1, pw - left - left / 4);
  const int top = ph / 20;

  canvas.setBrushColor(kWhite);
  canvas.setFontName("Arial");
  canvas.setFontSize(kTitlePoints);
  canvas.setFontStyle(FontStyle::Bold);
  const int titleHeight = canvas.textHeight("M");
  lineFont(canvas);
  const int lh = std::max(1, canvas.textHeight("M"));
  const int footerY = ph - ph / 20 - lh;
  const int lastLineY = footerY - 2 * lh;
  // A long line goes on under itself, indented to the "Frees / leaves" column.
  const std::string indent(t.heading.find("Frees"), ' ');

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
  text.y += lh / 2;
  text.addHeading();
  for (const std::string& l : t.lines) {
    lineFont(canvas);
    if (canvas.textWidth(l) <= width || l.size() <= indent.size()) {
      text.addLine(l);
      continue;
    }
    const std::vector<std::string> parts =
        wrapText(canvas, l.substr(indent.size()), std::max(1, width - canvas.textWidth(indent)));
    for (std::size_t i = 0; i < parts.size(); ++i)
      text.addLine(i == 0 ? l.substr(0, indent.size()) + parts[0] : indent + parts[i]);
  }
  return text.print(canvas, left, footerY, kTitlePoints, kLinePoints);
}

}  // namespace qv
