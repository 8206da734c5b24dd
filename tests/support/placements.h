#pragma once

// A placement record as the tests write them: one row group of a layout on a sheet of 1000 x 600 mm
// unless told otherwise, and the jobs of the viewer's tests (header only, so that the window tests
// can use them too).

#include <cstdint>
#include <vector>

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

// The job of the viewer's tests: "Cocina" on 1000 x 600 MDF "Blanco" sheets, no rows yet.
inline Job kitchenJob() {
  Job job = Job::empty();
  job.stampSignature();
  job.description.set("Cocina");
  job.material.set("MDF");
  job.sheetType.set("Blanco");
  job.sheetLength = 1000;
  job.sheetWidth = 600;
  return job;
}

// kitchenJob with two rows, 500 x 300 x 8 that may turn and 400 x 200 x 6 (piece types 1 = 500x300,
// 2 = 400x200, 3 = 300x500, row 1 turned), and the counts of twoRowKitchenLayouts.
inline Job twoRowKitchenJob() {
  Job job = kitchenJob();
  job.row(1).length = 500;
  job.row(1).width = 300;
  job.row(1).quantity = 8;
  job.row(1).mayTurn = 1;
  job.row(2).length = 400;
  job.row(2).width = 200;
  job.row(2).quantity = 6;
  job.totalPieces = 14;
  job.layouts = 3;
  job.totalSheets = 4;
  return job;
}

// Three layouts of twoRowKitchenJob repeated 1, 2 and 1 times: 4 x 1 + 2 x 2 + 3 x 1 = 11 of the 14
// pieces.
inline std::vector<Placement> twoRowKitchenLayouts() {
  return {placement(1, 1, 1, 1, 500, 300, 2, 2), placement(2, 2, 3, 3, 300, 500, 2, 1),
          placement(3, 1, 4, 2, 400, 200, 1, 3)};
}

}  // namespace qv::test
