#pragma once

// Lines of text laid out on pages before any is printed, so that the foot of every page can give the
// page count: the printed piece list and cut lists. Titles are set in bold Arial, every other line in
// regular Courier New.

#include <string>
#include <utility>
#include <vector>

#include "core/base/language.h"
#include "core/viewer/canvas.h"

namespace qv {

// The number of characters of a UTF-8 text (its bytes less those that continue a character).
[[nodiscard]] int characterCount(const std::string& text);
// The byte at which character `characters` (from 0) of a UTF-8 text begins; the text's size past its end.
[[nodiscard]] std::size_t characterOffset(const std::string& text, int characters);

// One column of a printed table of fixed-width lines: its heading, its width in characters and the
// side its texts keep to. The columns are two blanks apart; a text wider than its column pushes the
// columns after it on.
struct TextColumn {
  std::string heading;
  int width = 0;
  bool right = false;  // right-aligned (numbers), else left-aligned
};
// One line of the table: cell i in column i; the last cell is not padded.
[[nodiscard]] std::string tableLine(const std::vector<TextColumn>& columns, const std::vector<std::string>& cells);
// The heading line: every column's heading in its column.
[[nodiscard]] std::string tableHeading(const std::vector<TextColumn>& columns);
// Where the last column begins, in characters from the start of a line.
[[nodiscard]] int lastColumnStart(const std::vector<TextColumn>& columns);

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
  // "Page %d of %d" (in `language`) at `footerY` in the lines' font; returns the number of pages.
  int print(PageCanvas& canvas, int left, int footerY, int titlePoints, int linePoints,
            const Language& language = programWords()) const;
};

}  // namespace qv
