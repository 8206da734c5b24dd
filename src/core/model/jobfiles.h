#pragma once

// Quote files (one job record) and layout files (placement records), and the names that tie them.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/records.h"

namespace qv {

struct Session;

inline constexpr std::size_t kMaxFileNameLength = 80;

// The layout file of a quote file: the name less its last three characters, then "OPT"
// (CASA1.KPZ gives CASA1.OPT, trabajo gives trabOPT, a name of up to three characters gives OPT).
std::string layoutFileNameFor(const std::string& quoteFileName);

// Sets QuoteFileName and LayoutFileName together. Refuses (IoError naming the file) a name longer
// than 80 characters and a name whose layout file would be the quote file itself.
void setJobFileNames(Session& session, const std::string& quoteFileName);

// Reads the job of a quote file; bytes after the first record are ignored. A file shorter than one
// record raises IoError ("... is not a complete quote file").
Job readQuoteFile(const std::string& fileName);
// Replaces the quote file with the job as its only record (safely: temporary file, then rename).
void writeQuoteFile(const std::string& fileName, const Job& job);

// Reads every whole record of a layout file (a missing file raises IoError).
std::vector<Placement> readLayoutFile(const std::string& fileName);
// Replaces the layout file with these records (safely: temporary file, then rename).
void writeLayoutFile(const std::string& fileName, const std::vector<Placement>& records);
std::vector<uint8_t> encodeLayout(const std::vector<Placement>& records);

// The records of one sheet layout, as read from a layout file.
struct SheetLayout {
  uint16_t layout = 0;
  uint16_t sheetsUpToHere = 0;
  uint16_t repeat = 0;
  uint16_t sheetLength = 0;
  uint16_t sheetWidth = 0;
  int32_t remainder = -1;
  std::vector<Placement> records;
};
// Groups consecutive records of equal Lamina; the sheet data come from each group's first record.
std::vector<SheetLayout> groupLayouts(const std::vector<Placement>& records);
// The records with Lamina = n (n counted from 1), empty when there is none.
SheetLayout layoutNumber(const std::vector<Placement>& records, uint16_t n);

// Totals derived from the records, in full width.
struct LayoutTotals {
  int64_t piecesPlaced = 0;
  int64_t surfaceUsed = 0;    // mm², cut width included
  int64_t sheetsSurface = 0;  // mm²
  int64_t sheets = 0;         // sum of the repeat counts
  int64_t layouts = 0;
};
LayoutTotals layoutTotals(const std::vector<Placement>& records);
// The pieces' own area in mm², without the cut width that each placed piece carries once along each
// side: every record's pieces times its repeat count.
int64_t netPieceArea(const std::vector<Placement>& records, uint8_t cutWidth);

// One piece rectangle of a record, in mm from the sheet's origin corner, cut width included.
struct PieceRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t length = 0;
  int32_t width = 0;
};
std::vector<PieceRect> recordPieces(const Placement& record);

}  // namespace qv
