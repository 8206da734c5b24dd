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
TCotizacion readQuoteFile(const std::string& fileName);
// Replaces the quote file with the job as its only record (safely: temporary file, then rename).
void writeQuoteFile(const std::string& fileName, const TCotizacion& job);

// Reads every whole record of a layout file (a missing file raises IoError).
std::vector<TCorte> readLayoutFile(const std::string& fileName);
// Replaces the layout file with these records (safely: temporary file, then rename).
void writeLayoutFile(const std::string& fileName, const std::vector<TCorte>& records);
std::vector<uint8_t> encodeLayout(const std::vector<TCorte>& records);

// The records of one sheet layout, as read from a layout file.
struct SheetLayout {
  uint16_t Lamina = 0;
  uint16_t HastaLamina = 0;
  uint16_t Repetir = 0;
  uint16_t LargoLamina = 0;
  uint16_t AnchoLamina = 0;
  int32_t Residuo = -1;
  std::vector<TCorte> records;
};
// Groups consecutive records of equal Lamina; the sheet data come from each group's first record.
std::vector<SheetLayout> groupLayouts(const std::vector<TCorte>& records);
// The records with Lamina = n (n counted from 1), empty when there is none.
SheetLayout layoutNumber(const std::vector<TCorte>& records, uint16_t n);

// Totals derived from the records, in full width.
struct LayoutTotals {
  int64_t piecesPlaced = 0;
  int64_t surfaceUsed = 0;    // mm², cut width included
  int64_t sheetsSurface = 0;  // mm²
  int64_t sheets = 0;         // sum of the repeat counts
  int64_t layouts = 0;
};
LayoutTotals layoutTotals(const std::vector<TCorte>& records);

// One piece rectangle of a record, in mm from the sheet's origin corner, cut width included.
struct PieceRect {
  int32_t posLargo = 0;
  int32_t posAncho = 0;
  int32_t largo = 0;
  int32_t ancho = 0;
};
std::vector<PieceRect> recordPieces(const TCorte& record);

}  // namespace qv
