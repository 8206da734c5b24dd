#pragma once

// The edits of the main window's piece list, on the texts of its cells: inserting, deleting,
// moving and duplicating rows, and copying and pasting blocks of cells as tab-separated text (the
// form spreadsheets put on the clipboard). The window reads its cells, calls these, and puts the
// cells back; the 150-row limit and the cell checks are kept here.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/model/jobcommands.h"

namespace qv {

// The grid's texts: cells[r][c], row r 1..150, column c 1..5 (index 0 unused), as in JobScreen.
using GridCells = std::array<std::array<std::string, kGridColumns>, kMaxRows + 1>;

// The outcome of a row edit: refused (with the text to show) or done; a refusal changes nothing.
struct GridEdit {
  bool refused = false;
  std::string message;
};

// Whether a row holds anything (a cell that is not blank; the blanks of an empty Turn cell do not
// count).
[[nodiscard]] bool rowInUse(const GridCells& cells, int row);

// count empty rows before row `first`; the rows below move down. Refused when the last count rows
// are in use (the list holds kMaxRows rows).
[[nodiscard]] GridEdit insertRows(GridCells& cells, int first, int count = 1,
                                  const Language& language = programWords());
// Rows first..last go; the rows below move up and empty rows fill the end.
void deleteRows(GridCells& cells, int first, int last);
// Rows first..last move one row up (by -1) or down (by +1), the row they pass takes their place.
// False (nothing changes) at the top or bottom of the list.
[[nodiscard]] bool moveRows(GridCells& cells, int first, int last, int by);
// A copy of rows first..last goes right after them; refused when there is no room for it.
[[nodiscard]] GridEdit duplicateRows(GridCells& cells, int first, int last, const Language& language = programWords());

// Cells firstRow..lastRow x firstColumn..lastColumn as tab-separated lines, each ended by "\n".
// The Turn column is written as Yes / NO without its leading blanks.
std::string copiedCells(const GridCells& cells, int firstRow, int firstColumn, int lastRow, int lastColumn);

// A cell of the grid, and its name in messages ("row 3 Width").
struct CellRef {
  int row = 0;
  int column = 0;
  friend bool operator==(const CellRef&, const CellRef&) = default;
};

// The text a pasted value leaves in a cell of the column, as typing it and leaving the cell would:
// Length, Width, Quantity: a whole number (blanks around are dropped, 0 leaves the cell empty)
// within the column's limit; Turn: one of the may-turn spellings of the CSV files (yes, no, y, n,
// si, true, false, 1, 0, any case), kept as Y / N until the row's check; Description: any text
// without control characters, cut to the 30 characters the job keeps. Nothing when refused.
[[nodiscard]] std::optional<std::string> pastedCellText(int column, const std::string& value);

struct PasteResult {
  bool refused = false;          // the block does not fit (nothing changed); message says why
  std::string message;           // the refusal, or the text naming the refused cells (shown once)
  std::vector<CellRef> rejects;  // cells whose value was refused: they were left empty
  int lastRow = 0;               // the block's bottom-right cell, when pasted
  int lastColumn = 0;
};

// Pastes tab-separated lines (a final line break is dropped; "\r\n" counts as "\n") with their
// first value at row, column. Each value goes through pastedCellText; a refused value leaves its
// cell empty and is named in the message. Then every pasted Turn cell gets the row's check
// (checkTurnCell). A block that reaches past row 150 or past the Description column is refused.
[[nodiscard]] PasteResult pasteCells(GridCells& cells, int row, int column, const std::string& text,
                                     const Language& language = programWords());

// "row 3 Width" ...
std::string cellName(const CellRef& cell, const Language& language = programWords());

}  // namespace qv
