/*
 * Places lines on pages first and prints them afterwards, because each footer needs the final page
 * count. addLine only moves the page number forward, so the items stay in page order, and print
 * relies on that order to see where a page ends.
 */
#include "core/viewer/pagedtext.h"

#include "core/base/format.h"

namespace qv {

namespace {

void setFont(Canvas& canvas, bool title, int titlePoints, int linePoints) {
  canvas.setFontName(title ? "Arial" : "Courier New");
  canvas.setFontSize(title ? titlePoints : linePoints);
  canvas.setFontStyle(title ? FontStyle::Bold : FontStyle::Regular);
}

}  // namespace

void PagedText::addHeading() {
  place(heading, false);
  y += lineHeight + lineHeight / 2;
}

void PagedText::addLine(const std::string& text) {
  // A line exactly at lastLineY still fits.
  if (y > lastLineY) {
    ++page;
    y = top;
    addHeading();
  }
  place(text, false);
  y += lineHeight;
}

int PagedText::print(PageCanvas& canvas, int left, int footerY, int titlePoints, int linePoints) const {
  const int count = pages();
  int current = 0;
  auto footer = [&] {
    setFont(canvas, false, titlePoints, linePoints);
    canvas.textOut(left, footerY, format("Page %d of %d", current + 1, count));
  };
  for (const Item& it : items) {
    if (it.page != current) {
      // The footer belongs to the page being left, so it must come before newPage.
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
