#pragma once

// A job whose four layouts are each cut from another board, with the stores that name them written
// as bytes: "Cocina", MDF 18mm on the job's sheets of 3302 x 2438, rows 500 x 300 x 48 and
// 400 x 200 x 1, no cut width.
//   layout 1: the job's sheet
//   layout 2: remainder R-17 of residuo.db, 1200 x 800, its second record (1 in the layout file),
//             with the one 400 x 200
//   layout 3: the standard sheet 2440 x 1220 of MoreUsed.db's slot 1, twice
//   layout 4: its half, 1220 x 1220

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"
#include "core/viewer/viewercommands.h"
#include "placements.h"
#include "test_support.h"

namespace qv::test {

inline constexpr const char* kRemainderBoard = "Remainder R-17, 1200 x 800 (record 2)";
inline constexpr const char* kStandardBoard = "Standard sheet 2440 x 1220";
inline constexpr const char* kHalfBoard = "Half sheet 1220 x 1220";

class BoardsFixture : public ::testing::Test {
 protected:
  TempDir dir;
  RecordingMessenger messenger;
  Session session{messenger};
  std::vector<Placement> records;

  void SetUp() override {
    session.workDir = dir.path().string();
    setJobFileNames(session, "COCINA.KPZ");
    Job job = Job::empty();
    job.stampSignature();
    job.description.set("Cocina");
    job.material.set("MDF");
    job.sheetType.set("18mm");
    job.row(1) = PieceRow{};
    job.row(1).length = 500;
    job.row(1).width = 300;
    job.row(1).quantity = 48;
    job.row(2).length = 400;
    job.row(2).width = 200;
    job.row(2).quantity = 1;
    job.totalPieces = 49;
    session.pieceTypes = buildPieceTypeTable(job);
    ASSERT_EQ(session.pieceTypes[1], (PieceType{500, 300, 1}));
    ASSERT_EQ(session.pieceTypes[2], (PieceType{400, 200, 2}));

    Placement small = placement(2, 1, 2, 2, 400, 200, 1, 1, 1200, 800);
    small.rowStart = 600;
    records = {placement(1, 1, 1, 1, 500, 300, 2, 2, 3302, 2438), placement(2, 1, 2, 1, 500, 300, 2, 2, 1200, 800),
               small, placement(3, 2, 4, 1, 500, 300, 4, 4, 2440, 1220),
               placement(4, 1, 5, 1, 500, 300, 2, 4, 1220, 1220)};
    records[1].remainder = 1;
    records[2].remainder = 1;
    job.layouts = 4;
    job.totalSheets = 5;
    recomputeTotals(job, records);
    session.job = job;
    writeQuoteFile(session.path(session.quoteFileName), job);
    writeLayoutFile(session.path(session.layoutFileName), records);

    // Two remainders: record 0 "R-3" 2000 x 500, record 1 "R-17" 1200 x 800 (both taken).
    writeBytes(dir.file("residuo.db"),
               hex("D0 07 F4 01 03 52 2D 33 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00"
                   "04 31 38 6D 6D 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                   "03 4D 44 46 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                   "B0 04 20 03 04 52 2D 31 37 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00"
                   "04 31 38 6D 6D 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                   "03 4D 44 46 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    std::vector<std::vector<uint8_t>> slots{std::vector<uint8_t>(56, 0)};
    for (uint16_t length : {2440, 2750, 3050, 3660}) slots.push_back(catalogRecord("MDF", "18mm", length, 1220));
    for (uint16_t length : {1220, 1375, 1525, 1830}) slots.push_back(catalogRecord("MDF", "18mm", 1220, length));
    std::vector<uint8_t> standard;
    for (const auto& s : slots) standard.insert(standard.end(), s.begin(), s.end());
    writeBytes(dir.file("MoreUsed.db"), standard);
  }
};

}  // namespace qv::test
