#pragma once

// The piece list as a CSV file, for spreadsheets and design programs: a header row naming the
// columns, then one line per piece row.
//
// Reading: the columns are found by the names of the header row, in any order and any case:
//   length (largo), width (ancho), quantity (qty, cantidad): required;
//   may-turn (turn, mayturn, may turn, rotate, girar) and description (descripción, descripcion):
//   optional; other columns are passed over.
// The separator is the one of comma, semicolon and tab that the header row uses most (outside
// quotes); the text is UTF-8 (a leading byte-order mark is skipped) when it is well-formed UTF-8,
// else Windows-1252. Fields may be quoted ("a ""quoted"" text, with a comma").
// Each value is checked as the grid checks a typed cell: whole numbers (an empty cell is 0, as an
// empty grid cell is), at most 4000 / 3000 / 1000 for length / width / quantity; may-turn is one
// of yes, y, si, sí, s, true, 1, x (may turn) or no, n, false, 0 (may not), in any case, and an
// empty cell means the piece may turn, as in the grid. Descriptions keep their first 30
// characters. Lines whose fields are all empty are passed over. The first fault stops the reading
// and nothing is taken: it is named by its line (the line of the file where its record begins) and
// its column (the position of the field in its line, from 1).
//
// Writing: comma-separated UTF-8 without byte-order mark, lines ended by CR LF, the header row
// "length,width,quantity,may-turn,description", then every row of the job that is not wholly empty,
// in order; 0 is written as an empty cell, may-turn as yes or no; a description is quoted when it
// holds a comma, a quote, a line break or blanks at its ends.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/language.h"
#include "core/model/records.h"

namespace qv {

// Why a CSV file was refused.
struct PieceCsvProblem {
  int line = 0;       // from 1
  int column = 0;     // from 1; 0 when the fault concerns the whole line or file
  std::string field;  // the column's name ("width"), when the column is one of ours
  std::string reason;
};

struct PieceCsvRead {
  std::vector<PieceRow> rows;              // the rows in file order (empty when refused)
  std::optional<PieceCsvProblem> problem;  // set when the file was refused
  char separator = ',';                    // as detected
  bool windows1252 = false;                // the text was read as Windows-1252

  bool ok() const { return !problem; }
  // "Line 4, column 2 (width): ..." for the user; empty when the file was read.
  std::string message(const Language& language = programWords()) const;
};

// The header row that pieceCsvText writes.
inline constexpr std::string_view kPieceCsvHeader = "length,width,quantity,may-turn,description";

// Reads a piece list from the bytes of a CSV file; a refusal's reason is in `language`.
[[nodiscard]] PieceCsvRead parsePieceCsv(std::string_view bytes, const Language& language = programWords());
// Reads a CSV file; a file that cannot be read raises IoError. The refusal of its content is a result.
[[nodiscard]] PieceCsvRead readPieceCsvFile(const std::string& fileName, const Language& language = programWords());

// The job's piece rows as CSV text (see above).
std::string pieceCsvText(const Job& job);
// Writes pieceCsvText(job) to the file, replacing it safely; raises IoError.
void writePieceCsvFile(const std::string& fileName, const Job& job);

// The text as one quoted CSV field: in double quotes, each of its own double quotes doubled (the
// cut lists' CSV quotes its fields the same way).
std::string quotedCsvField(const std::string& text);

// The rows become the job's rows 1..n, every later row is emptied; every other field of the job
// stays. At most kMaxRows rows are taken.
void replacePieceRows(Job& job, const std::vector<PieceRow>& rows);

// The may-turn value of a text as the CSV file and the grid's paste accept it: 1, 0, or nothing
// when the text is none of the spellings above. An empty text (after trimming blanks) gives 1.
std::optional<int> mayTurnValue(std::string_view text);

}  // namespace qv
