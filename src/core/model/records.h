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
struct TPieza {
  static constexpr std::size_t kSize = 38;
  uint16_t Length = 0;  // 0 marks an empty row
  uint16_t Width = 0;
  uint16_t Quantity = 0;
  uint8_t Turn = 0;  // 1: may be turned by 90 degrees
  ShortString<30> Description;

  void decode(const uint8_t* p);
  void encode(uint8_t* p) const;
  bool empty() const { return Length == 0; }
};

inline constexpr int kMaxRows = 150;

// The job, 5899 bytes: the whole content of a quote file.
struct TCotizacion {
  static constexpr std::size_t kSize = 5899;
  static constexpr std::size_t kPiecesOffset = 175;

  std::array<uint8_t, 11> Signature{};
  uint8_t CutWidth = 0;
  ShortString<100> Description;
  Real48 Date;
  uint16_t SheetLength = 0;
  uint16_t SheetWidth = 0;
  ShortString<20> SheetType;
  ShortString<30> Material;
  std::array<TPieza, kMaxRows> Pieces{};  // row r (1..150) is Pieces[r - 1]
  uint16_t TotalPieces = 0;
  uint16_t PiecesUsed = 0;
  Real48 TotalYield;
  int32_t TotalSurface = 0;
  int32_t SurfaceUsed = 0;
  uint16_t Layouts = 0;
  int32_t TotalSheets = 0;

  TPieza& row(int r) { return Pieces[static_cast<std::size_t>(r - 1)]; }
  const TPieza& row(int r) const { return Pieces[static_cast<std::size_t>(r - 1)]; }

  void decode(const uint8_t* p);
  void encode(uint8_t* p) const;
  std::vector<uint8_t> toBytes() const;
  static TCotizacion fromBytes(const uint8_t* p);

  // The empty job: every byte zero but the sheet of 3302 x 2438.
  static TCotizacion empty();

  // Stores "by: Wemb" CR LF ESC.
  void stampSignature();
  // True when the first eight bytes are "by: Wemb".
  bool hasSignature() const;

  friend bool operator==(const TCotizacion& a, const TCotizacion& b) { return a.toBytes() == b.toBytes(); }
};

// One placement record: the rows of one piece type in one band of one sheet layout, 30 bytes.
struct TCorte {
  static constexpr std::size_t kSize = 30;
  uint16_t Lamina = 0;       // layout number 1..n
  uint16_t HastaLamina = 0;  // sheets used up to and including this layout
  uint16_t Medida = 0;       // index 1..300 into the piece-type table
  uint16_t Repetir = 0;      // identical sheets cut with this layout
  uint16_t PosLargo = 0;     // band start along the sheet length
  uint16_t PosAncho = 0;     // row group start across the sheet width
  uint16_t PorFila = 0;      // pieces in each full row
  uint16_t Filas = 0;        // full rows
  uint16_t Sueltas = 0;      // pieces in the partial row, 0 = none
  uint16_t Largo = 0;        // piece extent along the length, cut width included
  uint16_t Ancho = 0;        // piece extent across the width, cut width included
  uint16_t LargoLamina = 0;  // sheet length
  uint16_t AnchoLamina = 0;  // sheet width
  int32_t Residuo = -1;      // record number in the remainder store, -1 when not a remainder

  // Pieces of the record on one sheet.
  int32_t piecesPerSheet() const { return int32_t{PorFila} * Filas + Sueltas; }

  void decode(const uint8_t* p);
  void encode(uint8_t* p) const;
  friend bool operator==(const TCorte&, const TCorte&) = default;
};

}  // namespace qv
