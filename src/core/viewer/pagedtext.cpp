/*
 * Pads UTF-8 text into fixed-width table lines, counting characters rather than bytes, and lays
 * such lines out on pages. Placing and adding lines moves page and y and appends to items, without
 * touching a canvas. print runs last: it walks the items in the order they were added, and because
 * page has reached its final value by then, the footers can name the total.
 */
#include "core/viewer/pagedtext.h"

#include <algorithm>

#include "core/base/format.h"

namespace qv {

namespace {

void setFont(Canvas& canvas, bool title, int titlePoints, int linePoints) {
  canvas.setFontName(title ? "Arial" : "Courier New");
  canvas.setFontSize(title ? titlePoints : linePoints);
  canvas.setFontStyle(title ? FontStyle::Bold : FontStyle::Regular);
}

}  // namespace

int characterCount(const std::string& text) {
  int n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::size_t characterOffset(const std::string& text, int characters) {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (n == characters) return i;
    ++n;
  }
  return text.size();
}

std::string tableLine(const std::vector<TextColumn>& columns, const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += "  ";
    const bool last = i + 1 == cells.size();
    // The last cell and a cell past the columns get width 0. The max below then yields no blanks,
    // as it does for a text wider than its column, where a negative difference would become a huge
    // string length.
    const int width = i < columns.size() && !last ? columns[i].width : 0;
    const std::string blanks(static_cast<std::size_t>(std::max(0, width - characterCount(cells[i]))), ' ');
    const bool right = i < columns.size() && columns[i].right;
    line += right ? blanks + cells[i] : cells[i] + blanks;
  }
  return line;
}

std::string tableHeading(const std::vector<TextColumn>& columns) {
  std::vector<std::string> headings;
  for (const TextColumn& c : columns) headings.push_back(c.heading);
  return tableLine(columns, headings);
}

int lastColumnStart(const std::vector<TextColumn>& columns) {
  int start = 0;
  for (std::size_t i = 0; i + 1 < columns.size(); ++i) start += columns[i].width + 2;
  return start;
}

void PagedText::addHeading() {
  place(heading, false);
  y += lineHeight + lineHeight / 2;
}

void PagedText::addLine(const std::string& text) {
  // Tests where the line would start, so one at exactly lastLineY still goes on this page.
  if (y > lastLineY) {
    ++page;
    y = top;
    addHeading();
  }
  place(text, false);
  y += lineHeight;
}

int PagedText::print(PageCanvas& canvas, int left, int footerY, int titlePoints, int linePoints,
                     const Language& language) const {
  const int count = pages();
  int current = 0;
  auto footer = [&] {
    setFont(canvas, false, titlePoints, linePoints);
    canvas.textOut(left, footerY, format(language.translate("PagedText", "Page %d of %d").c_str(), current + 1, count));
  };
  for (const Item& it : items) {
    // Relies on items lying in page order. The old page gets its footer before newPage, while
    // current still holds its number; the last page gets its own after the loop.
    if (it.page != current) {
      footer();
      canvas.newPage();
      current = it.page;
    }
    setFont(canvas, it.title, titlePoints, linePoints);
    canvas.textOut(left, it.y, it.text);
  }
  footer();
  return count;
}

}  // namespace qv
