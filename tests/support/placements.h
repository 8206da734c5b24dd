#pragma once

// A placement record as the tests write them: one row group of a layout on a sheet of 1000 x 600 mm
// unless told otherwise (header only, so that the window tests can use it too).

#include <cstdint>

#include "core/model/records.h"

namespace qv::test {

inline Placement placement(uint16_t layout, uint16_t repeat, uint16_t sheetsUpToHere, uint16_t pieceType,
                           uint16_t pieceLength, uint16_t pieceWidth, uint16_t piecesPerRow, uint16_t fullRows,
                           uint16_t sheetLength = 1000, uint16_t sheetWidth = 600) {
  Placement r;
  r.layout = layout;
  r.repeat = repeat;
  r.sheetsUpToHere = sheetsUpToHere;
  r.pieceType = pieceType;
  r.pieceLength = pieceLength;
  r.pieceWidth = pieceWidth;
  r.piecesPerRow = piecesPerRow;
  r.fullRows = fullRows;
  r.sheetLength = sheetLength;
  r.sheetWidth = sheetWidth;
  return r;
}

}  // namespace qv::test
