#include "core/optimizer/prepare.h"

#include <utility>

#include "core/base/format.h"
#include "core/model/jobfiles.h"

namespace qv {

bool CheckSignature(Session& session) {
  if (session.Cotizacion.hasSignature()) return true;
  session.message("Este no es un archivo valido\r\n", MsgIcon::Error);
  return false;
}

TMedidas BuildPieceTable(const TCotizacion& job) {
  TMedidas t{};
  const int32_t k = job.CutWidth;
  for (int r = 1; r <= kMaxRows; ++r) {
    const TPieza& p = job.row(r);
    TMedida& asEntered = t[static_cast<std::size_t>(2 * r - 1)];
    TMedida& turned = t[static_cast<std::size_t>(2 * r)];
    asEntered.Largo = p.Length > 0 ? p.Length + k : 0;
    asEntered.Ancho = p.Width > 0 ? p.Width + k : 0;
    asEntered.Fila = r;
    if (p.Turn != 0) {
      turned.Largo = p.Width > 0 ? p.Width + k : 0;
      turned.Ancho = p.Length > 0 ? p.Length + k : 0;
    }
    turned.Fila = r;
  }
  // The exchange sort as the stored layouts expect it: it is not stable, and the order it leaves
  // among equal entries decides which row the search takes first.
  for (int a = 1; a <= kTableSize - 1; ++a) {
    for (int b = a + 1; b <= kTableSize; ++b) {
      TMedida& ea = t[static_cast<std::size_t>(a)];
      TMedida& eb = t[static_cast<std::size_t>(b)];
      if (eb.Largo > ea.Largo || ea.Largo == 0 || (eb.Largo == ea.Largo && eb.Ancho > ea.Ancho)) std::swap(ea, eb);
    }
  }
  return t;
}

bool PrepareJob(Session& session) {
  if (!CheckSignature(session)) return false;

  // Work on a copy, so that a refusal leaves the job as it was.
  TCotizacion job = session.Cotizacion;

  // Every piece must fit the sheet one way or the other (the cut width and the turn flag aside).
  for (int r = 1; r <= kMaxRows; ++r) {
    const TPieza& p = job.row(r);
    const bool fits = (p.Length <= job.SheetLength && p.Width <= job.SheetWidth) ||
                      (p.Width <= job.SheetLength && p.Length <= job.SheetWidth);
    if (!fits) {
      session.message(std::string("Esta pieza es más grande que la lámina\r\n") +
                          format("Pza %d  %dx%d", r, int{p.Length}, int{p.Width}),
                      MsgIcon::Error);
      return false;
    }
  }

  // Merge equal rows into the first of them. The quantity field holds 16 bits: a merge that would
  // pass 65535 pieces is refused rather than losing pieces.
  for (int i = 1; i <= kMaxRows - 1; ++i) {
    for (int j = i + 1; j <= kMaxRows; ++j) {
      TPieza& a = job.row(i);
      TPieza& b = job.row(j);
      if (a.Width == b.Width && a.Length == b.Length && a.Turn == b.Turn) {
        const int sum = int{a.Quantity} + int{b.Quantity};
        if (sum > 0xFFFF && a.Length != 0 && a.Width != 0) {  // an incomplete row is dropped anyway
          session.message(std::string("Demasiadas piezas iguales\r\n") +
                              format("Las filas %d y %d de %dx%d suman %d piezas; el máximo por fila es 65535", i, j,
                                     int{a.Length}, int{a.Width}, sum),
                          MsgIcon::Error);
          return false;
        }
        a.Quantity = static_cast<uint16_t>(sum);
        b.Length = 0;
        b.Width = 0;
        b.Quantity = 0;
      }
    }
  }

  // Square pieces never turn.
  for (TPieza& p : job.Pieces)
    if (p.Length != 0 && p.Length == p.Width) p.Turn = 0;

  // Drop incomplete rows.
  for (TPieza& p : job.Pieces) {
    if (p.Length == 0 || p.Width == 0 || p.Quantity == 0) {
      p.Length = 0;
      p.Width = 0;
      p.Quantity = 0;
      p.Turn = 0;
    }
  }

  // Close the gaps; the rows behind the last one become wholly empty rows.
  std::array<TPieza, kMaxRows> compact{};
  std::size_t n = 0;
  for (const TPieza& p : job.Pieces)
    if (p.Length != 0) compact[n++] = p;
  job.Pieces = compact;

  uint16_t total = 0;
  for (const TPieza& p : job.Pieces) total = static_cast<uint16_t>(total + p.Quantity);
  job.TotalPieces = total;

  session.Cotizacion = job;
  session.Medidas = BuildPieceTable(job);
  writeQuoteFile(session.path(session.QuoteFileName), session.Cotizacion);
  return true;
}

}  // namespace qv
