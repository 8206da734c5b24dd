/*
 * Edits the grid of piece texts in place: whole rows are inserted, deleted, moved or doubled, and
 * blocks of cells go out and come in as tab-separated text. Rows and columns are counted from 1. A
 * refused edit returns before any cell changes, and its message is empty when the arguments
 * themselves made no sense. A paste is split into lines and fields, measured against the grid, and
 * then converted cell by cell; a block that does not fit changes nothing, while a bad value
 * empties just its own cell and is reported.
 */
#include "core/model/piecelist.h"

#include <algorithm>

#include "core/base/cp1252.h"
#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/model/piececsv.h"

namespace qv {

namespace {

// The name of a grid column in messages.
std::string columnName(int column, const Language& language) {
  switch (column) {
    case kColLength: return language.translate("PieceList", "Length");
    case kColWidth: return language.translate("PieceList", "Width");
    case kColQuantity: return language.translate("PieceList", "Quantity");
    case kColTurn: return language.translate("PieceList", "Turn");
    case kColDescription: return language.translate("PieceList", "Description");
    default: return "?";
  }
}

constexpr std::size_t kDescriptionCharacters = 30;

std::string trimmedBlanks(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Does no range check, and a negative number would become a huge index, so callers must bound the
// row and column first.
std::size_t index(int n) { return static_cast<std::size_t>(n); }

// The two wordings take different arguments: the singular has the limit and the count, the plural
// has the count twice.
std::string noRoomText(int rows, const Language& language) {
  if (rows == 1)
    return format(language
                      .translate("PieceList",
                                 "The list of pieces holds at most %d rows, and its last row is in use: there is no "
                                 "room for %d more. Delete rows first.")
                      .c_str(),
                  kMaxRows, rows);
  return format(language
                    .translate("PieceList",
                               "The list of pieces holds at most %d rows, and its last %d rows are in use: there is no "
                               "room for %d more. Delete rows first.")
                    .c_str(),
                kMaxRows, rows, rows);
}

// The first n characters of a UTF-8 text.
std::string firstCharacters(const std::string& utf8, std::size_t n) {
  std::size_t count = 0, i = 0;
  for (; i < utf8.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, and any other byte starts one. The loop
    // stops at the start of character n + 1, so no character is cut in half: with n = 2, the four
    // bytes of "éab" give the three bytes of "éa".
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      if (count == n) break;
      ++count;
    }
  }
  return utf8.substr(0, i);
}

std::vector<std::vector<std::string>> splitBlock(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::size_t pos = 0;
  // The test is <= so that the empty piece after a final line break is still looked at, and
  // dropped below. Empty text gives no lines at all.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only the last piece is dropped when empty; a blank line in the middle stays, to keep the
    // rows below it in place.
    if (end == text.size() && line.empty()) break;  // the final line break
    std::vector<std::string> fields;
    std::size_t f = 0;
    while (true) {
      const std::size_t tab = line.find('\t', f);
      fields.push_back(line.substr(f, tab == std::string::npos ? std::string::npos : tab - f));
      if (tab == std::string::npos) break;
      f = tab + 1;
    }
    // Empty cells at the end of a line do not make the block wider.
    while (fields.size() > 1 && fields.back().empty()) fields.pop_back();
    // At least one field is left, even for a blank line, so every line counts as a row of the
    // block.
    lines.push_back(std::move(fields));
    pos = end + 1;
  }
  return lines;
}

}  // namespace

// Cells holding only blanks count as empty. Column 0 is not looked at.
bool rowInUse(const GridCells& cells, int row) {
  for (int c = 1; c < kGridColumns; ++c)
    if (!trimmedBlanks(cells[index(row)][index(c)]).empty()) return true;
  return false;
}

// The rows pushed off the end must be unused, so an insertion loses no entries. The count is first
// cut to the rows from first to the end, and the message gives that reduced count.
GridEdit insertRows(GridCells& cells, int first, int count, const Language& language) {
  if (first < 1 || first > kMaxRows || count < 1) return {true, ""};
  count = std::min(count, kMaxRows - first + 1);
  for (int r = kMaxRows - count + 1; r <= kMaxRows; ++r)
    if (rowInUse(cells, r)) return {true, noRoomText(count, language)};
  // Runs from the bottom up, so each row is copied before it is overwritten. With first 3 and
  // count 2, row 5 takes row 3 last of all.
  for (int r = kMaxRows; r >= first + count; --r) cells[index(r)] = cells[index(r - count)];
  for (int r = first; r < first + count; ++r) cells[index(r)] = {};
  return {};
}

// A range reaching outside the list is clamped and not refused.
void deleteRows(GridCells& cells, int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, kMaxRows);
  if (first > last) return;
  const int count = last - first + 1;
  // Runs from the top down, the other way from an insertion, because the rows move up: deleting 3
  // to 4 puts row 5 into row 3, and the last two rows end up empty.
  for (int r = first; r <= kMaxRows; ++r) {
    if (r + count <= kMaxRows)
      cells[index(r)] = cells[index(r + count)];
    else
      cells[index(r)] = {};
  }
}

// Moves the block by one row, up or down; another distance, or a block already at that edge, gives
// false.
bool moveRows(GridCells& cells, int first, int last, int by) {
  if (first < 1 || last > kMaxRows || first > last || (by != -1 && by != 1)) return false;
  if ((by < 0 && first == 1) || (by > 0 && last == kMaxRows)) return false;
  // The block itself stays together while its one neighbour jumps over it. Moving rows 3 to 4 up
  // turns 2, 3, 4 into 3, 4, 2; moving them down turns 3, 4, 5 into 5, 3, 4.
  if (by < 0)
    std::rotate(cells.begin() + first - 1, cells.begin() + first, cells.begin() + last + 1);
  else
    std::rotate(cells.begin() + first, cells.begin() + last + 1, cells.begin() + last + 2);
  return true;
}

GridEdit duplicateRows(GridCells& cells, int first, int last, const Language& language) {
  if (first < 1 || last > kMaxRows || first > last) return {true, ""};
  const int count = last - first + 1;
  if (last == kMaxRows) return {true, noRoomText(count, language)};
  GridCells copy = cells;
  const GridEdit room = insertRows(cells, last + 1, count, language);
  if (room.refused) return room;
  for (int i = 0; i < count; ++i) cells[index(last + 1 + i)] = copy[index(first + i)];
  return {};
}

// The range is clamped to the grid. Each row ends with a line break, the last one too, and
// splitBlock does not take that final break for another row.
std::string copiedCells(const GridCells& cells, int firstRow, int firstColumn, int lastRow, int lastColumn) {
  std::string out;
  for (int r = std::max(firstRow, 1); r <= std::min(lastRow, kMaxRows); ++r) {
    for (int c = std::max(firstColumn, 1); c <= std::min(lastColumn, kGridColumns - 1); ++c) {
      if (c > std::max(firstColumn, 1)) out += '\t';
      const std::string& text = cells[index(r)][index(c)];
      out += c == kColTurn ? trimmedBlanks(text) : text;
    }
    out += '\n';
  }
  return out;
}

std::string cellName(const CellRef& cell, const Language& language) {
  return format(language.translate("PieceList", "row %d %s").c_str(), cell.row,
                columnName(cell.column, language).c_str());
}

// No value means refused; an empty string is an accepted, empty cell. pasteCells relies on the
// difference to decide what to report.
std::optional<std::string> pastedCellText(int column, const std::string& value) {
  if (column >= kColLength && column <= kColQuantity) {
    const std::string text = trimmedBlanks(value);
    // Pasted characters pass the same key filter as typed ones before the number is checked.
    for (char c : text)
      if (!acceptGridKey(column, static_cast<unsigned char>(c))) return std::nullopt;
    // A failed conversion counts as a refusal of this one cell, so it does not break off a paste
    // halfway.
    try {
      const CellCheck check = checkNumberCell(column, text);
      if (check.refused) return std::nullopt;
      return check.text;
    } catch (const ConversionError&) {
      return std::nullopt;
    }
  }
  if (column == kColTurn) {
    // Tested first because mayTurnValue reads an empty text as yes, which would put a Y into an
    // empty cell.
    if (trimmedBlanks(value).empty()) return std::string();
    const std::optional<int> turn = mayTurnValue(value);
    if (!turn) return std::nullopt;
    return std::string(*turn ? "Y" : "N");
  }
  if (column == kColDescription) {
    // Control characters are refused, tab included. The bytes of multi-byte UTF-8 characters are
    // all 128 or more and pass.
    for (char c : value)
      if (static_cast<unsigned char>(c) < 32 || c == 127) return std::nullopt;
    // The conversion comes before the cut, as firstCharacters counts characters by their UTF-8
    // bytes.
    return firstCharacters(isUtf8(value) ? value : cp1252ToUtf8(value), kDescriptionCharacters);
  }
  return std::nullopt;
}

PasteResult pasteCells(GridCells& cells, int row, int column, const std::string& text, const Language& language) {
  PasteResult result;
  const std::vector<std::vector<std::string>> block = splitBlock(text);
  if (block.empty() || row < 1 || column < 1 || column >= kGridColumns) {
    result.refused = true;
    result.message = language.translate("PieceList", "There is nothing to paste.");
    return result;
  }
  std::size_t width = 0;
  for (const auto& line : block) width = std::max(width, line.size());
  const int rows = static_cast<int>(block.size());
  const int columns = static_cast<int>(width);
  // The last row is row + rows - 1: three lines pasted at row 5 end in row 7. Both size checks
  // come before the first cell is written.
  if (row + rows - 1 > kMaxRows) {
    result.refused = true;
    result.message = format(language
                                .translate("PieceList",
                                           "The pasted block has %d rows, and the list of pieces holds at most %d: "
                                           "from row %d only %d fit. Nothing was pasted.")
                                .c_str(),
                            rows, kMaxRows, row, kMaxRows - row + 1);
    return result;
  }
  // The widest line decides, although shorter lines write fewer cells.
  if (column + columns - 1 > kGridColumns - 1) {
    result.refused = true;
    result.message = format(language
                                .translate("PieceList",
                                           "The pasted block has %d columns: from the %s column only %d fit (up to "
                                           "Description). Nothing was pasted.")
                                .c_str(),
                            columns, columnName(column, language).c_str(), kGridColumns - column);
    return result;
  }
  std::vector<std::pair<CellRef, std::string>> refusedValues;
  for (int i = 0; i < rows; ++i) {
    const auto& line = block[index(i)];
    // Stops at the line's own fields, so cells to the right of a short line keep their texts.
    for (int j = 0; j < static_cast<int>(line.size()); ++j) {
      const CellRef cell{row + i, column + j};
      const std::optional<std::string> text = pastedCellText(cell.column, line[index(j)]);
      cells[index(cell.row)][index(cell.column)] = text.value_or(std::string());
      if (!text) refusedValues.emplace_back(cell, line[index(j)]);
    }
    // The Turn cell's check, now that the row's numbers are in place.
    if (column <= kColTurn && kColTurn < column + static_cast<int>(line.size())) {
      // The check needs the row's length, width and quantity, so it must follow the loop that
      // pastes them. A line that does not reach the Turn column leaves that cell alone.
      auto& c = cells[index(row + i)];
      c[kColTurn] = checkTurnCell(c[kColLength], c[kColWidth], c[kColQuantity], c[kColTurn]);
    }
  }
  // The extent of the whole block, including cells that a short line did not write.
  result.lastRow = row + rows - 1;
  result.lastColumn = column + columns - 1;
  if (!refusedValues.empty()) {
    std::string list;
    // The message names ten cells at most, but rejects receives them all: with 12 refused, the
    // text lists 10 "and 2 more" and rejects holds 12.
    const std::size_t shown = std::min<std::size_t>(refusedValues.size(), 10);
    for (std::size_t i = 0; i < shown; ++i) {
      result.rejects.push_back(refusedValues[i].first);
      list += (i ? ", " : "") + cellName(refusedValues[i].first, language) + " (\"" + refusedValues[i].second + "\")";
    }
    for (std::size_t i = shown; i < refusedValues.size(); ++i) result.rejects.push_back(refusedValues[i].first);
    if (refusedValues.size() > shown)
      list = format(language.translate("PieceList", "%s and %zu more").c_str(), list.c_str(),
                    refusedValues.size() - shown);
    result.message =
        format(refusedValues.size() == 1
                   ? language.translate("PieceList", "This pasted value was refused and left empty: %s.").c_str()
                   : language.translate("PieceList", "These pasted values were refused and left empty: %s.").c_str(),
               list.c_str());
  }
  return result;
}

}  // namespace qv
