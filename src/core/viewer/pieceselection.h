#pragma once

// The choice of the piece rows that go onto the sheets added for the pieces left over: the grid of
// the selection dialog as text cells, the rules that fill and switch it, and what it writes back
// into the job.

#include <array>
#include <cstdint>
#include <string>

#include "core/model/records.h"

namespace qv {

struct Session;

inline constexpr const char* kUseNo = " NO";
inline constexpr const char* kUseYes = " SI";
inline constexpr const char* kTooLarge = "Muy grande";

class PieceSelection {
 public:
  static constexpr int kColumns = 5;
  // Row 0 holds the headers; row i (1..150) shows piece-list row i.
  std::array<std::array<std::string, kColumns>, kMaxRows + 1> Cells;
  uint16_t AvailableCount = 0;
  uint16_t SelectedCount = 0;
  uint16_t MaxLength = 0;
  uint16_t MaxWidth = 0;
  int CurrentRow = 1;
  int CurrentCol = 4;

  static constexpr std::array<int, kColumns> kColumnWidths{30, 60, 60, 60, 75};

  // Fills the grid from the job, whose quantities are the pieces left over. origenLamina 9 (sheets
  // from remainders) makes no size test; otherwise a row that fits maxLength x maxWidth in neither
  // orientation is marked "Muy grande".
  void fill(const Job& job, uint16_t origenLamina, uint16_t maxLength, uint16_t maxWidth);
  // Only a cell of column 4 may become the current cell; returns whether it did.
  bool selectCell(int col, int row);
  // A mouse button released over the grid: switches the current row between " NO" and " SI".
  void toggleCurrentRow();
  // "Pzas. %d de %d".
  std::string countLine() const;
  bool okEnabled() const { return SelectedCount > 0; }
  // The chosen rows keep their size and left-over quantity; every other row gets Length 0.
  // Turn and Description are not touched.
  void writeChoice(Job& job);

 private:
  void recount();
};

// Length and width of the sheet of a sheet source: 1..8 the slot of MoreUsed.db, 10 the job's sheet;
// 9 (remainders) has no single size and gives 0 x 0. Reading MoreUsed.db may raise IoError.
void SheetSizeForSource(const Session& session, uint16_t origenLamina, uint16_t& maxLength, uint16_t& maxWidth);

// The decimal number formed by the leading digits of a text after any blanks; 0 without digits.
uint32_t leadingNumber(const std::string& text);

}  // namespace qv
