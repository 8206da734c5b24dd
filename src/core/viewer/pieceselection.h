#pragma once

// The choice of the piece rows that go onto the sheets added for the pieces left over: the grid of
// the selection dialog as text cells, the rules that fill and switch it, and what it writes back
// into the job.

#include <array>
#include <cstdint>
#include <string>

#include "core/base/language.h"
#include "core/model/records.h"

namespace qv {

struct Session;

// The texts of the choice column.
inline constexpr const char* kNotChosen = " NO";
inline constexpr const char* kChosen = " SI";
inline constexpr const char* kTooLarge = "Muy grande";

// The length and width of a sheet, in mm.
struct SheetSize {
  uint16_t length = 0;
  uint16_t width = 0;
  friend bool operator==(const SheetSize&, const SheetSize&) = default;
};

class PieceSelection {
 public:
  // The columns: the row number, the length, the width, the quantity left over and the choice.
  static constexpr int kColumns = 5;
  static constexpr int kNumberColumn = 0;
  static constexpr int kLengthColumn = 1;
  static constexpr int kWidthColumn = 2;
  static constexpr int kQuantityColumn = 3;
  static constexpr int kChoiceColumn = 4;
  static constexpr std::array<int, kColumns> kColumnWidths{30, 60, 60, 60, 75};

  // Row 0 holds the headers; row i (1..150) shows piece-list row i.
  std::array<std::array<std::string, kColumns>, kMaxRows + 1> cells;
  uint16_t availableCount = 0;  // the pieces left over in every row
  uint16_t selectedCount = 0;   // the pieces of the chosen rows
  SheetSize sheet;              // the sheet the rows must fit (not tested for remainders)
  int currentRow = 1;
  int currentColumn = kChoiceColumn;

  // Fills the grid from the job, whose quantities are the pieces left over. The sheet source
  // kSourceRemainders makes no size test; with any other source a row that fits the sheet in
  // neither orientation is marked kTooLarge.
  void fill(const Job& job, uint16_t sheetSource, SheetSize sheet);
  // Only a cell of the choice column may become the current cell; returns whether it did.
  bool selectCell(int column, int row);
  // A mouse button released over the grid: switches the current row between kNotChosen and kChosen.
  void toggleCurrentRow();
  // "Pzas. %d de %d", in `language`.
  std::string countLine(const Language& language = programWords()) const;
  // The text the grid shows in a cell: the cell in `language` (the headers and the choices; the
  // cells themselves keep the program's words, which the rules above compare).
  std::string shownCell(int row, int column, const Language& language = programWords()) const;
  bool okEnabled() const { return selectedCount > 0; }
  // The chosen rows keep their size and left-over quantity; every other row gets length 0.
  // Turn and description are not touched.
  void writeChoice(Job& job);

 private:
  void recount();
};

// The sheet of a sheet source: 1..8 the slot of the standard sheets (MoreUsed.db), kSourceJobSheet
// the job's sheet; kSourceRemainders has no single size and gives 0 x 0. Reading the standard sheets
// may raise IoError.
SheetSize sheetSizeForSource(const Session& session, uint16_t sheetSource);

// The decimal number formed by the leading digits of a text after any blanks; 0 without digits.
uint32_t leadingNumber(const std::string& text);

}  // namespace qv
