#pragma once

// The main window's job commands, without the window: the texts it shows, the rules of its piece
// grid, and the moves of a job between the screen, memory and the quote and layout files. The
// window reads its controls into a JobScreen, calls these and puts the results back.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/jobdates.h"
#include "core/model/session.h"

namespace qv {

// Grid columns (column 0 holds the row numbers).
inline constexpr int kColLength = 1;
inline constexpr int kColWidth = 2;
inline constexpr int kColQuantity = 3;
inline constexpr int kColTurn = 4;
inline constexpr int kColDescription = 5;
inline constexpr int kGridColumns = 6;

inline constexpr int kMaxLength = 4000;
inline constexpr int kMaxWidth = 3000;
inline constexpr int kMaxQuantity = 1000;

inline constexpr const char* kTurnYes = "  Yes";
inline constexpr const char* kTurnNo = "  NO";

// Copy of text with a..z turned into A..Z; every other character (accented letters too) unchanged.
std::string asciiUpperCase(const std::string& text);
// The part of a file name after its last '/', '\' or drive colon.
std::string fileNamePart(const std::string& name);

// The texts of the seven totals for a job, and those of the empty job: total sheets, total pieces,
// pieces used, total yield, total waste, total surface, surface used. The language's decimal
// separator applies to the numbers alone (" 12,50 m2." under a comma).
using TotalsTexts = std::array<std::string, 7>;
TotalsTexts totalsTexts(const Job& job, const Language& language = programWords());
TotalsTexts resetTotalsTexts(const Language& language = programWords());

// "%s %s %dmm x %dmm" of material, type, length and width: the sheet line.
std::string sheetLine(const std::string& material, const std::string& type, unsigned length, unsigned width);
std::string sheetLine(const Job& job);

// Key filter of the grid: whether the character (a code point; 8 is Backspace) may be typed into
// a cell of the column.
bool acceptGridKey(int column, char32_t ch);

// The whole number in a cell: blanks around are allowed, an empty cell is 0; anything else
// (a blank inside, a value that does not fit a 16-bit field) raises ConversionError.
uint16_t cellNumber(const std::string& text, const Language& language = programWords());

// The check of a cell that the cursor leaves.
struct CellCheck {
  bool refused = false;
  std::string text;     // what the cell holds afterwards
  std::string message;  // warning to show when refused (empty otherwise)
};
// Columns 1..3: an empty cell passes; 0 empties the cell; values over the column's limit are refused
// with their message. A text that is not a whole number raises ConversionError (refuse the move).
CellCheck checkNumberCell(int column, const std::string& text, const Language& language = programWords());
// Column 4: "   " when length x width x quantity is 0 (a cell that is not a number counts as 0),
// else "  NO" / "  Yes" by the first character N/n or Y/y, else unchanged.
std::string checkTurnCell(const std::string& length, const std::string& width, const std::string& quantity,
                          const std::string& turn);

// The job as it stands in the window's controls.
struct JobScreen {
  int cutWidth = 0;
  std::string description;
  std::string date;
  // cells[r][c]: row r 1..150, column c 1..5 (index 0 unused)
  std::array<std::array<std::string, kGridColumns>, kMaxRows + 1> cells{};
  TotalsTexts totals{};
  std::string sheet;  // the sheet line; only meaningful when hasSheet
  bool hasSheet = false;
};

// Controls into the job: cut width, description (100 characters), date, then the 150 rows
// (whole numbers within the grid's limits, mayTurn 0 for "  NO" or a text that begins with N or n,
// description 30 characters). A bad date or cell raises ConversionError and leaves the job untouched.
void storeScreen(Job& job, const JobScreen& screen, const DateStyle& style, int currentYear,
                 const Language& language = programWords());

// The job in the controls: description, date, totals, rows; the sheet line when it has a type.
// The cut width is taken as it is (the window limits it to its spin box).
JobScreen screenOf(const Job& job, const DateStyle& style, const Language& language = programWords());

// The name the save-as command copies the job's layout file to (the layout file of the new name).
std::string layoutCopyName(const std::string& chosenName);

// Copies source to destination (replacing it safely); nothing happens when both name one file.
void copyDataFile(const std::string& source, const std::string& destination);

// Throws the IoError that setJobFileNames would raise for this name, without changing anything.
void checkJobFileName(const std::string& name, const Language& language = programWords());

// Whether the job's quote file is still the empty job's (VACIO.KPZ): the job was never given a name,
// so saving it must ask for one.
[[nodiscard]] bool isUnnamedJob(const std::string& quoteFileName);

// The main window's caption: "Quorvane - " and the file name part of the quote file, or
// "Quorvane - (new job)" for a job that was never given a name.
std::string windowCaption(const std::string& quoteFileName, const Language& language = programWords());

// The rows (1..150, in order) that have some but not all of length, width and quantity: the job's
// preparation leaves them out. Wholly empty rows are not counted, whatever their description.
[[nodiscard]] std::vector<int> incompleteRows(const Job& job);

// The first of length, width and quantity that an incomplete row lacks (kColLength, kColWidth or
// kColQuantity); kColLength for a complete row.
int firstMissingColumn(const PieceRow& row);

// What is said about those rows before the preparation: "Row 3 is incomplete (length, width or
// quantity missing) and will be removed from the job." or "Rows 3 and 7 are ...". Past ten rows the
// rest are counted ("Rows 1, 2, ..., 10 and 5 more are ..."). Empty for no rows.
std::string incompleteRowsText(const std::vector<int>& rows, const Language& language = programWords());

// Equal rows (the same length, width and turn) that the preparation merges into the first of them,
// which keeps its own description.
struct RowMerge {
  int into = 0;                       // the row that takes their pieces
  std::vector<int> rows;              // the rows merged into it, in order
  std::vector<int> descriptionsLost;  // those of them with a description of their own, which goes
};

// What the preparation of a job does to its piece list, row by row of the job as given.
struct PreparationChanges {
  std::vector<int> removed;  // rows with some but not all of length, width and quantity, removed
  std::vector<RowMerge> merges;
  bool none() const { return removed.empty() && merges.empty(); }
};
[[nodiscard]] PreparationChanges preparationChanges(const Job& job);

// What is said before the preparation: the removed rows (incompleteRowsText), then a line for each
// merge ("Rows 2 and 5 are the same piece and will be merged into row 2; the description of row 5
// goes."); past ten merges the rest are counted. Empty when the preparation changes no row.
std::string preparationChangesText(const PreparationChanges& changes, const Language& language = programWords());

}  // namespace qv
