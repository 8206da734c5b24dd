#pragma once

// The job record and the placement record, byte for byte as they are stored in quote files and
// layout files. Records are packed little-endian; they are encoded and decoded field by field.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/real48.h"
#include "core/base/shortstring.h"

namespace qv {

// One piece row of a job, 38 bytes.
struct PieceRow {
  static constexpr std::size_t kSize = 38;
  // Stored as TPieza: the field names of the stored record follow each comment.
  uint16_t length = 0;          // Length: 0 marks an empty row
  uint16_t width = 0;           // Width
  uint16_t quantity = 0;        // Quantity
  uint8_t mayTurn = 0;          // Turn: 1 when the piece may be turned by 90 degrees
  ShortString<30> description;  // Description

  void decode(const uint8_t* p);
  void encode(uint8_t* p) const;
  bool empty() const { return length == 0; }
};

inline constexpr int kMaxRows = 150;

// The job, 5899 bytes: the whole content of a quote file.
struct Job {
  static constexpr std::size_t kSize = 5899;
  static constexpr std::size_t kPiecesOffset = 175;

  // Stored as TCotizacion ("Cotización", a quote): the stored field names follow each comment.
  std::array<uint8_t, 11> signature{};    // Signature: "by: Wemb" CR LF ESC in a file the program wrote
  uint8_t cutWidth = 0;                   // CutWidth: the kerf, mm
  ShortString<100> description;           // Description
  Real48 date;                            // Date: days since 30 December 1899
  uint16_t sheetLength = 0;               // SheetLength: the job's sheet, mm
  uint16_t sheetWidth = 0;                // SheetWidth
  ShortString<20> sheetType;              // SheetType
  ShortString<30> material;               // Material
  std::array<PieceRow, kMaxRows> rows{};  // Pieces: row r (1..150) is rows[r - 1]
  uint16_t totalPieces = 0;               // TotalPieces: pieces of the prepared job
  uint16_t piecesUsed = 0;                // PiecesUsed: pieces placed by the layouts
  Real48 totalYield;                      // TotalYield: surfaceUsed / totalSurface x 100
  int32_t totalSurface = 0;               // TotalSurface: mm² of all the sheets cut
  int32_t surfaceUsed = 0;                // SurfaceUsed: mm² of the placed pieces, cut width included
  uint16_t layouts = 0;                   // Layouts: layouts in the layout file
  int32_t totalSheets = 0;                // TotalSheets: sheets cut (the layouts' repeat counts added)

  PieceRow& row(int r) { return rows[static_cast<std::size_t>(r - 1)]; }
  const PieceRow& row(int r) const { return rows[static_cast<std::size_t>(r - 1)]; }

  void decode(const uint8_t* p);
  void encode(uint8_t* p) const;
  std::vector<uint8_t> toBytes() const;
  static Job fromBytes(const uint8_t* p);

  // The empty job: every byte zero but the sheet of 3302 x 2438.
  static Job empty();

  // Stores "by: Wemb" CR LF ESC.
  void stampSignature();
  // True when the first eight bytes are "by: Wemb".
  bool hasSignature() const;

  friend bool operator==(const Job& a, const Job& b) { return a.toBytes() == b.toBytes(); }
};

// One placement record: the rows of one piece type in one band of one sheet layout, 30 bytes.
struct Placement {
  static constexpr std::size_t kSize = 30;
  // Stored as TCorte ("corte", a cut): the stored field names follow each comment.
  uint16_t layout = 0;              // Lamina: layout number 1..n
  uint16_t sheetsUpToHere = 0;      // HastaLamina: sheets used up to and including this layout
  uint16_t pieceType = 0;           // Medida: index 1..300 into the piece-type table, 0 for none
  uint16_t repeat = 0;              // Repetir: identical sheets cut with this layout
  uint16_t bandStart = 0;           // PosLargo: band start along the sheet length
  uint16_t rowStart = 0;            // PosAncho: row group start across the sheet width
  uint16_t piecesPerRow = 0;        // PorFila: pieces in each full row
  uint16_t fullRows = 0;            // Filas: full rows
  uint16_t piecesInPartialRow = 0;  // Sueltas: pieces in the partial row, 0 = none
  uint16_t pieceLength = 0;         // Largo: piece extent along the sheet length, cut width included
  uint16_t pieceWidth = 0;          // Ancho: piece extent across the sheet width, cut width included
  uint16_t sheetLength = 0;         // LargoLamina: sheet length
  uint16_t sheetWidth = 0;          // AnchoLamina: sheet width
  int32_t remainder = -1;           // Residuo: record number in the remainder store, -1 when none

  // Pieces of the record on one sheet (up to 65535 x 65535 + 65535 in a damaged record).
  int64_t piecesPerSheet() const { return int64_t{piecesPerRow} * fullRows + piecesInPartialRow; }

  void decode(const uint8_t* p);
  void encode(uint8_t* p) const;
  friend bool operator==(const Placement&, const Placement&) = default;
};

}  // namespace qv
