#pragma once

// Quote files (one job record) and layout files (placement records), and the names that tie them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/model/records.h"

namespace qv {

struct Session;

inline constexpr std::size_t kMaxFileNameLength = 80;

// The layout file of a quote file: the name less its last three characters, then "OPT"
// (CASA1.KPZ gives CASA1.OPT, trabajo gives trabOPT, a name of up to three characters gives OPT).
std::string layoutFileNameFor(const std::string& quoteFileName);

// Sets QuoteFileName and LayoutFileName together. Refuses (IoError naming the file) a name longer
// than 80 characters and a name whose layout file would be the quote file itself (in the session's
// language).
void setJobFileNames(Session& session, const std::string& quoteFileName);

// Reads the job of a quote file; bytes after the first record are ignored. A file shorter than one
// record raises IoError ("... is not a complete quote file").
Job readQuoteFile(const std::string& fileName, const Language& language = programWords());
// Replaces the quote file with the job as its only record (safely: temporary file, then rename).
void writeQuoteFile(const std::string& fileName, const Job& job);

// Reads every whole record of a layout file (a missing file raises IoError). The records are
// checked (checkLayoutRecords): a damaged file raises IoError and gives no record at all.
std::vector<Placement> readLayoutFile(const std::string& fileName, const Language& language = programWords());

// The largest cut width a job holds (its field has 8 bits).
inline constexpr int kMaxCutWidth = 255;
// The most pieces one record may hold on a sheet: all come from one piece row, whose quantity has
// 16 bits.
inline constexpr int64_t kMaxRecordPieces = 0xFFFF;

// What is wrong with a placement record that no run could have written, or nothing when it is
// sound. A sound record has a sheet of some length and width, a piece type 0..300 (0: none), at most
// kMaxRecordPieces pieces, and pieces of some size that lie inside the sheet: along the length
// bandStart + max(piecesPerRow, piecesInPartialRow) x pieceLength, across the width
// rowStart + (fullRows, and one more for a partial row) x pieceWidth. As the record does not know
// the job's cut width, the last piece's cut may pass the sheet's edge by up to the widest cut
// (kMaxCutWidth), and by less than the piece itself. A record without pieces is sound when its
// sheet and piece type are.
std::optional<std::string> placementFault(const Placement& record, const Language& language = programWords());
// Raises IoError naming the file ("record N is damaged: ...", N counted from 1) at the first
// record with a fault.
void checkLayoutRecords(const std::string& fileName, const std::vector<Placement>& records,
                        const Language& language = programWords());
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
// Groups consecutive records of the same layout number; the sheet data come from each group's first record.
std::vector<SheetLayout> groupLayouts(const std::vector<Placement>& records);
// The records of layout n (counted from 1), empty when there is none.
SheetLayout layoutNumber(const std::vector<Placement>& records, uint16_t n);

// Totals derived from the records, in full width (a sum too large for 64 bits, which no sound
// record gives, stays at the largest value).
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
// The pieces of a record, row after row; none for a record with a fault (placementFault).
std::vector<PieceRect> recordPieces(const Placement& record);

}  // namespace qv
