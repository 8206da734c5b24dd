#include "core/model/layoutmatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "placements.h"

namespace qv {
namespace {

// A prepared job at cut width 4 on a 2440 x 1220 sheet: two 500 x 300 that may turn, one 400 x 400
// that may not; and the layout made for it.
Job preparedJob() {
  Job job = Job::empty();
  job.cutWidth = 4;
  job.sheetLength = 2440;
  job.sheetWidth = 1220;
  job.row(1) = {500, 300, 2, 1, {}};
  job.row(2) = {400, 400, 1, 0, {}};
  // Sum of the quantities, 2 + 1. Raising row 1 to 3 without touching this gives 4 against 3,
  // which is reported as PieceTotal.
  job.totalPieces = 3;
  return job;
}

Placement placement(uint16_t length, uint16_t width, uint16_t pieces, uint16_t sheetLength = 2440,
                    uint16_t sheetWidth = 1220) {
  return test::placement(1, 1, 1, 0, length, width, pieces, 1, sheetLength, sheetWidth);
}

TEST(LayoutMatch, FindsWhatTheLayoutsCouldNotHoldForTheJobAsItStands) {
  const std::vector<Placement> made = {placement(504, 304, 2), placement(404, 404, 1)};
  struct Case {
    const char* what;
    std::function<void(Job&, std::vector<Placement>&)> change;
    LayoutMismatch expected;
  };
  const std::vector<Case> cases = {
      {"unchanged", [](Job&, std::vector<Placement>&) {}, LayoutMismatch::None},
      {"no layouts", [](Job&, std::vector<Placement>& r) { r.clear(); }, LayoutMismatch::None},
      {"a piece placed turned", [](Job&, std::vector<Placement>& r) { r[0] = placement(304, 504, 2); },
       LayoutMismatch::None},
      {"only some pieces placed", [](Job&, std::vector<Placement>& r) { r.pop_back(); }, LayoutMismatch::None},
      {"the cut width changed", [](Job& j, std::vector<Placement>&) { j.cutWidth = 3; }, LayoutMismatch::PieceSize},
      {"a size changed", [](Job& j, std::vector<Placement>&) { j.row(2).width = 390; }, LayoutMismatch::PieceSize},
      {"a quantity raised", [](Job& j, std::vector<Placement>&) { j.row(1).quantity = 3; }, LayoutMismatch::PieceTotal},
      {"a quantity lowered and the job prepared again",
       [](Job& j, std::vector<Placement>&) {
         j.row(1).quantity = 1;
         j.totalPieces = 2;
       },
       LayoutMismatch::TooManyOfSize},
      {"a row no longer turns",
       [](Job& j, std::vector<Placement>& r) {
         j.row(1).mayTurn = 0;
         r[0] = placement(304, 504, 2);
       },
       LayoutMismatch::PieceSize},
      {"the sheet changed", [](Job& j, std::vector<Placement>&) { j.sheetWidth = 1830; }, LayoutMismatch::Sheet},
      {"an added sheet of another size besides the job's",
       [](Job&, std::vector<Placement>& r) {
         r[1] = placement(404, 404, 1, 1220, 1220);
         r[1].layout = 2;
       },
       LayoutMismatch::None},
      // A plan over the stock may cut no layout from the job's sheet itself.
      {"every layout cut from a remainder",
       [](Job&, std::vector<Placement>& r) {
         for (Placement& p : r) {
           p = placement(p.pieceLength, p.pieceWidth, static_cast<uint16_t>(p.piecesPerSheet()), 1200, 800);
           p.remainder = 3;
         }
       },
       LayoutMismatch::None},
      {"every layout on the half of the job's sheet",
       [](Job&, std::vector<Placement>& r) {
         for (Placement& p : r)
           p = placement(p.pieceLength, p.pieceWidth, static_cast<uint16_t>(p.piecesPerSheet()), 1220, 1220);
       },
       LayoutMismatch::None},
  };
  for (const Case& c : cases) {
    Job job = preparedJob();
    std::vector<Placement> records = made;
    c.change(job, records);
    EXPECT_EQ(matchLayoutsToJob(job, records).mismatch, c.expected) << c.what;
  }
}

// With the job's piece-type table, a record must name its piece by an entry of its own size; the row
// of a record's piece is found by that entry, or by the first entry of its size when the table has
// moved.
TEST(LayoutMatch, RecordsNameTheirPiecesByEntriesOfTheirOwnSize) {
  PieceTypeTable table{};
  table[1] = {504, 304, 1};
  table[2] = {404, 404, 2};
  table[3] = {304, 504, 1};
  Placement big = placement(504, 304, 2);
  big.pieceType = 1;
  Placement square = placement(404, 404, 1);
  square.pieceType = 2;
  const Job job = preparedJob();
  EXPECT_TRUE(matchLayoutsToJob(job, {big, square}, &table).matches());
  EXPECT_TRUE(matchLayoutsToJob(job, {big, square}).matches());  // without the table, sizes only

  PieceTypeTable moved = table;  // a row of 600 x 350 added before them
  moved[1] = {604, 354, 3};
  moved[2] = {504, 304, 1};
  moved[3] = {404, 404, 2};
  moved[4] = {304, 504, 1};
  EXPECT_EQ(matchLayoutsToJob(job, {big, square}, &moved).mismatch, LayoutMismatch::RowNumbers);

  struct Case {
    const char* what;
    uint16_t pieceType;
    uint16_t length, width;
    const PieceTypeTable& table;
    int row;
  };
  const Case cases[] = {
      {"its own entry", 2, 404, 404, table, 2},
      {"the entry moved: found by its size", 2, 404, 404, moved, 2},
      {"turned", 3, 304, 504, moved, 1},
      {"a size the table does not have", 1, 700, 700, moved, 0},
      {"an index past the table", 301, 504, 304, table, 1},
      {"index 0", 0, 404, 404, table, 2},
  };
  for (const Case& c : cases) {
    Placement r = placement(c.length, c.width, 1);
    r.pieceType = c.pieceType;
    EXPECT_EQ(pieceRowOf(c.table, r), c.row) << c.what;
  }
}

TEST(LayoutMatch, EveryMismatchIsExplainedAndAMatchSaysNothing) {
  EXPECT_EQ(layoutMismatchText(LayoutMismatch::None), "");
  for (LayoutMismatch m : {LayoutMismatch::PieceTotal, LayoutMismatch::PieceSize, LayoutMismatch::TooManyOfSize,
                           LayoutMismatch::Sheet, LayoutMismatch::RowNumbers})
    EXPECT_FALSE(layoutMismatchText(m).empty());
}

}  // namespace
}  // namespace qv
