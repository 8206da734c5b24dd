#pragma once

// Lines of text laid out on pages before any is printed, so that the foot of every page can give the
// page count: the printed piece list and cut lists. Titles are set in bold Arial, every other line in
// regular Courier New.

#include <string>
#include <utility>
#include <vector>

#include "core/viewer/canvas.h"

namespace qv {

struct PagedText {
  PagedText(int top, int lastLineY, int lineHeight, std::string heading)
      : top(top), lastLineY(lastLineY), lineHeight(lineHeight), heading(std::move(heading)), y(top) {}

  struct Item {
    int page;
    int y;
    std::string text;
    bool title;
  };

  int top;        // where the lines of a page after the first start
  int lastLineY;  // a line must start above this, else it goes on the next page
  int lineHeight;
  std::string heading;  // the column heading, repeated at the top of every page
  int page = 0;         // the page and position the next line goes to
  int y;
  std::vector<Item> items;

  // The text at the current position, which stays where it is.
  void place(std::string text, bool title) { items.push_back({page, y, std::move(text), title}); }
  // The column heading and half a line of space under it.
  void addHeading();
  // A line, on a new page under the column heading where this one is full.
  void addLine(const std::string& text);
  int pages() const { return page + 1; }

  // Prints the items, the pages one after the other (the first already begun), each with
  // "Page %d of %d" at `footerY` in the lines' font; returns the number of pages.
  int print(PageCanvas& canvas, int left, int footerY, int titlePoints, int linePoints) const;
};

}  // namespace qv
