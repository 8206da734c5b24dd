#pragma once

// What every run's layouts must satisfy, whatever the search chose: pieces inside their sheet and
// apart from each other, two-stage guillotine bands and row groups, quantities conserved, and
// totals that agree with the records and the files.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "optimizer_fixture.h"

namespace qv::test {

struct Rect {
  int64_t x0, y0, x1, y1;
};

inline bool overlap(const Rect& a, const Rect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// Checks one run's records against the job; `context` names the job in failures. `mayStop`: the
// run may also end by a Stop.
inline void checkLayouts(const RunResult& r, const Session& s, int64_t wantedPieces, const std::string& context,
                         bool mayStop = false) {
  SCOPED_TRACE(context);
  const Job& job = s.job;
  const PieceTypeTable& m = s.pieceTypes;
  const int cut = job.cutWidth;
  const std::vector<SheetLayout> layouts = groupLayouts(r.records);
  ASSERT_EQ(static_cast<int>(layouts.size()), r.layouts);

  int64_t sheets = 0;
  std::map<int, int64_t> placed;  // piece-list row -> pieces
  for (std::size_t n = 0; n < layouts.size(); ++n) {
    const SheetLayout& l = layouts[n];
    ASSERT_EQ(l.layout, n + 1);
    ASSERT_FALSE(l.records.empty());
    ASSERT_GE(l.repeat, 1);
    sheets += l.repeat;
    EXPECT_EQ(l.sheetsUpToHere, static_cast<uint16_t>(sheets));
    std::vector<Rect> pieces;
    std::map<uint16_t, std::vector<const Placement*>> bands;  // by band start
    for (const Placement& c : l.records) {
      // Every record of a layout carries the layout's data.
      EXPECT_EQ(c.layout, l.layout);
      EXPECT_EQ(c.sheetsUpToHere, l.sheetsUpToHere);
      EXPECT_EQ(c.repeat, l.repeat);
      EXPECT_EQ(c.sheetLength, job.sheetLength);
      EXPECT_EQ(c.sheetWidth, job.sheetWidth);
      EXPECT_EQ(c.remainder, -1);
      // The piece type is a real table entry, turned only when the row may turn.
      ASSERT_GE(c.pieceType, 1);
      ASSERT_LE(c.pieceType, kTableSize);
      const PieceType& e = m[c.pieceType];
      ASSERT_GT(e.length, 0);
      EXPECT_EQ(c.pieceLength, e.length);
      EXPECT_EQ(c.pieceWidth, e.width);
      const PieceRow& p = job.row(e.row);
      const bool asEntered = c.pieceLength == p.length + cut && c.pieceWidth == p.width + cut;
      const bool turned = c.pieceLength == p.width + cut && c.pieceWidth == p.length + cut;
      EXPECT_TRUE(asEntered || (turned && p.mayTurn != 0));
      EXPECT_GT(c.piecesPerSheet(), 0);
      EXPECT_LT(c.piecesInPartialRow, std::max<int>(c.piecesPerRow, 1));
      placed[e.row] += int64_t{c.piecesPerSheet()} * c.repeat;
      bands[c.bandStart].push_back(&c);
      // The check of every layout file reader accepts what the run wrote.
      EXPECT_EQ(placementFault(c), std::nullopt);
      EXPECT_EQ(recordPieces(c).size(), static_cast<std::size_t>(c.piecesPerSheet()));
      for (const PieceRect& pr : recordPieces(c)) {
        const Rect rect{pr.x, pr.y, int64_t{pr.x} + pr.length, int64_t{pr.y} + pr.width};
        EXPECT_LE(rect.x1, job.sheetLength);  // inside the sheet
        EXPECT_LE(rect.y1, job.sheetWidth);
        pieces.push_back(rect);
      }
    }
    for (std::size_t a = 0; a < pieces.size(); ++a)
      for (std::size_t b = a + 1; b < pieces.size(); ++b) EXPECT_FALSE(overlap(pieces[a], pieces[b])) << a << " " << b;

    // Two-stage guillotine: bands follow each other along the length, each across the whole width;
    // in a band the row groups are stacked from the band's edge without gaps, one per piece type,
    // in table order, each row starting at the band start.
    int64_t previousEnd = 0;
    for (const auto& [start, group] : bands) {
      EXPECT_GE(start, previousEnd);
      int64_t end = start;
      int64_t rowStart = 0;
      uint16_t lastPieceType = 0;
      for (const Placement* c : group) {
        EXPECT_EQ(c->rowStart, rowStart);
        EXPECT_GT(c->pieceType, lastPieceType);
        lastPieceType = c->pieceType;
        rowStart += int64_t{c->pieceWidth} * (c->fullRows + (c->piecesInPartialRow > 0 ? 1 : 0));
        end = std::max<int64_t>(end, start + int64_t{c->piecesPerRow} * c->pieceLength);
      }
      EXPECT_LE(rowStart, job.sheetWidth);
      previousEnd = end;
    }
  }

  // Quantities are conserved: placed plus left equals the row's quantity.
  int64_t total = 0;
  for (int row = 1; row <= kMaxRows; ++row) {
    const int64_t q = job.row(row).quantity;
    total += q;
    EXPECT_EQ(placed[row] + s.remaining[row], q) << "row " << row;
    EXPECT_GE(s.remaining[row], 0) << "row " << row;
  }
  EXPECT_EQ(total, wantedPieces);
  EXPECT_EQ(r.totalPieces, total);

  // The totals agree with the records, in the result, the job and the files.
  const LayoutTotals t = layoutTotals(r.records);
  EXPECT_EQ(t.piecesPlaced, r.piecesPlaced);
  EXPECT_EQ(t.surfaceUsed, r.surfaceUsed);
  EXPECT_EQ(t.sheetsSurface, r.totalSurface);
  EXPECT_EQ(t.sheets, r.sheets);
  EXPECT_EQ(job.piecesUsed, static_cast<uint16_t>(r.piecesPlaced));
  EXPECT_EQ(job.surfaceUsed, r.surfaceUsed);
  EXPECT_EQ(job.totalSurface, r.totalSurface);
  EXPECT_EQ(job.totalSheets, r.sheets);
  EXPECT_EQ(job.layouts, r.layouts);
  if (r.totalSurface > 0) {
    EXPECT_NEAR(job.totalYield.value(), 100.0 * r.surfaceUsed / r.totalSurface, 1e-9);
  }
  EXPECT_EQ(readLayoutFile(s.path(s.layoutFileName)), r.records);
  EXPECT_EQ(readQuoteFile(s.path(s.quoteFileName)), job);

  // The run ends with everything placed, or says which rows are left and why.
  int64_t left = 0;
  for (const UnplacedRow& u : r.unplaced) left += u.quantity;
  EXPECT_EQ(left, r.totalPieces - r.piecesPlaced);
  if (r.end == RunEnd::AllPlaced) {
    EXPECT_TRUE(r.unplaced.empty());
  } else if (!(mayStop && r.end == RunEnd::Stopped)) {
    EXPECT_EQ(r.end, RunEnd::NothingFits);
  }
}

}  // namespace qv::test
