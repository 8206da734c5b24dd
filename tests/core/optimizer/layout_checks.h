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

// Checks one run's records against the job; `context` names the job in failures.
inline void checkLayouts(const RunResult& r, const Session& s, int64_t wantedPieces, const std::string& context) {
  SCOPED_TRACE(context);
  const TCotizacion& job = s.Cotizacion;
  const TMedidas& m = s.Medidas;
  const int cut = job.CutWidth;
  const std::vector<SheetLayout> layouts = groupLayouts(r.records);
  ASSERT_EQ(static_cast<int>(layouts.size()), r.layouts);

  int64_t sheets = 0;
  std::map<int, int64_t> placed;  // piece-list row -> pieces
  for (std::size_t n = 0; n < layouts.size(); ++n) {
    const SheetLayout& l = layouts[n];
    ASSERT_EQ(l.Lamina, n + 1);
    ASSERT_FALSE(l.records.empty());
    ASSERT_GE(l.Repetir, 1);
    sheets += l.Repetir;
    EXPECT_EQ(l.HastaLamina, static_cast<uint16_t>(sheets));
    std::vector<Rect> pieces;
    std::map<uint16_t, std::vector<const TCorte*>> bands;  // by band start
    for (const TCorte& c : l.records) {
      // Every record of a layout carries the layout's data.
      EXPECT_EQ(c.Lamina, l.Lamina);
      EXPECT_EQ(c.HastaLamina, l.HastaLamina);
      EXPECT_EQ(c.Repetir, l.Repetir);
      EXPECT_EQ(c.LargoLamina, job.SheetLength);
      EXPECT_EQ(c.AnchoLamina, job.SheetWidth);
      EXPECT_EQ(c.Residuo, -1);
      // The piece type is a real table entry, turned only when the row may turn.
      ASSERT_GE(c.Medida, 1);
      ASSERT_LE(c.Medida, kTableSize);
      const TMedida& e = m[c.Medida];
      ASSERT_GT(e.Largo, 0);
      EXPECT_EQ(c.Largo, e.Largo);
      EXPECT_EQ(c.Ancho, e.Ancho);
      const TPieza& p = job.row(e.Fila);
      const bool asEntered = c.Largo == p.Length + cut && c.Ancho == p.Width + cut;
      const bool turned = c.Largo == p.Width + cut && c.Ancho == p.Length + cut;
      EXPECT_TRUE(asEntered || (turned && p.Turn != 0));
      EXPECT_GT(c.piecesPerSheet(), 0);
      EXPECT_LT(c.Sueltas, std::max<int>(c.PorFila, 1));
      placed[e.Fila] += int64_t{c.piecesPerSheet()} * c.Repetir;
      bands[c.PosLargo].push_back(&c);
      for (const PieceRect& pr : recordPieces(c)) {
        const Rect rect{pr.posLargo, pr.posAncho, int64_t{pr.posLargo} + pr.largo, int64_t{pr.posAncho} + pr.ancho};
        EXPECT_LE(rect.x1, job.SheetLength);  // inside the sheet
        EXPECT_LE(rect.y1, job.SheetWidth);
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
      uint16_t lastMedida = 0;
      for (const TCorte* c : group) {
        EXPECT_EQ(c->PosAncho, rowStart);
        EXPECT_GT(c->Medida, lastMedida);
        lastMedida = c->Medida;
        rowStart += int64_t{c->Ancho} * (c->Filas + (c->Sueltas > 0 ? 1 : 0));
        end = std::max<int64_t>(end, start + int64_t{c->PorFila} * c->Largo);
      }
      EXPECT_LE(rowStart, job.SheetWidth);
      previousEnd = end;
    }
  }

  // Quantities are conserved: placed plus left equals the row's quantity.
  int64_t total = 0;
  for (int row = 1; row <= kMaxRows; ++row) {
    const int64_t q = job.row(row).Quantity;
    total += q;
    EXPECT_EQ(placed[row] + s.Restantes[row], q) << "row " << row;
    EXPECT_GE(s.Restantes[row], 0) << "row " << row;
  }
  EXPECT_EQ(total, wantedPieces);
  EXPECT_EQ(r.totalPieces, total);

  // The totals agree with the records, in the result, the job and the files.
  const LayoutTotals t = layoutTotals(r.records);
  EXPECT_EQ(t.piecesPlaced, r.piecesPlaced);
  EXPECT_EQ(t.surfaceUsed, r.surfaceUsed);
  EXPECT_EQ(t.sheetsSurface, r.totalSurface);
  EXPECT_EQ(t.sheets, r.sheets);
  EXPECT_EQ(job.PiecesUsed, static_cast<uint16_t>(r.piecesPlaced));
  EXPECT_EQ(job.SurfaceUsed, r.surfaceUsed);
  EXPECT_EQ(job.TotalSurface, r.totalSurface);
  EXPECT_EQ(job.TotalSheets, r.sheets);
  EXPECT_EQ(job.Layouts, r.layouts);
  if (r.totalSurface > 0) {
    EXPECT_NEAR(job.TotalYield.value(), 100.0 * r.surfaceUsed / r.totalSurface, 1e-9);
  }
  EXPECT_EQ(readLayoutFile(s.path(s.LayoutFileName)), r.records);
  EXPECT_EQ(readQuoteFile(s.path(s.QuoteFileName)), job);

  // The run ends with everything placed, or says which rows are left and why.
  int64_t left = 0;
  for (const UnplacedRow& u : r.unplaced) left += u.quantity;
  EXPECT_EQ(left, r.totalPieces - r.piecesPlaced);
  if (r.end == RunEnd::AllPlaced) {
    EXPECT_TRUE(r.unplaced.empty());
  } else {
    EXPECT_EQ(r.end, RunEnd::NothingFits);
  }
}

}  // namespace qv::test
