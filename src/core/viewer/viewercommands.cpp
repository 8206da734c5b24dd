#include "core/viewer/viewercommands.h"

#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/remainders/residuo.h"

namespace qv {

void RecalcTotals(TCotizacion& job, const std::vector<TCorte>& records) {
  uint16_t piecesUsed = 0;
  uint32_t surfaceUsed = 0;  // 32-bit sums, as stored in the job
  uint32_t totalSurface = 0;
  for (const TCorte& r : records) {
    const uint16_t n = static_cast<uint16_t>(static_cast<uint32_t>(r.piecesPerSheet()) * r.Repetir);
    piecesUsed = static_cast<uint16_t>(piecesUsed + n);
    surfaceUsed += uint32_t{r.Largo} * n * uint32_t{r.Ancho};
  }
  for (uint32_t i = 1; i <= job.Layouts; ++i) {
    for (const TCorte& r : records) {
      if (r.Lamina == i) {
        totalSurface += uint32_t{r.LargoLamina} * uint32_t{r.AnchoLamina} * uint32_t{r.Repetir};
        break;
      }
    }
  }
  job.PiecesUsed = piecesUsed;
  job.SurfaceUsed = static_cast<int32_t>(surfaceUsed);
  job.TotalSurface = static_cast<int32_t>(totalSurface);
  job.TotalYield =
      Real48::fromDouble(job.TotalSurface != 0 ? static_cast<double>(job.SurfaceUsed) / job.TotalSurface * 100 : 0.0);
}

void RecalcTotals(Session& session) {
  RecalcTotals(session.Cotizacion, readLayoutFile(session.path(session.LayoutFileName)));
}

ErasedLayout eraseLayoutRecords(const std::vector<TCorte>& records, uint16_t sheet) {
  ErasedLayout e;
  for (const TCorte& r : records) {
    if (r.Lamina == sheet) {
      e.found = true;
      e.Repetir = r.Repetir;
      e.Residuo = r.Residuo;
    }
  }
  for (const TCorte& r : records) {
    if (r.Lamina < sheet) {
      e.records.push_back(r);
    } else if (r.Lamina > sheet) {
      TCorte moved = r;
      moved.Lamina = static_cast<uint16_t>(r.Lamina - 1);
      moved.HastaLamina = static_cast<uint16_t>(r.HastaLamina - e.Repetir);
      e.records.push_back(moved);
    }
  }
  return e;
}

uint16_t EraseLayout(Session& session, uint16_t sheet) {
  const std::string layoutFile = session.path(session.LayoutFileName);
  const ErasedLayout e = eraseLayoutRecords(readLayoutFile(layoutFile), sheet);
  if (!e.found) return sheet;  // nothing to erase: no repeat count to take off the totals

  // The remainder goes back to the store before the layout that used it disappears, so that a failure
  // here leaves the layout file as it was.
  if (e.Residuo != -1) {
    const std::string store = session.pathAnyCase(kRemainderFile);
    TResiduo remainder = readResiduo(store, static_cast<std::size_t>(e.Residuo));
    remainder.Usado = 0;
    writeResiduo(store, static_cast<std::size_t>(e.Residuo), remainder);
  }
  writeLayoutFile(layoutFile, e.records);

  const std::string quoteFile = session.path(session.QuoteFileName);
  session.Cotizacion = readQuoteFile(quoteFile);
  TCotizacion& job = session.Cotizacion;
  if (job.Layouts > 0) --job.Layouts;
  job.TotalSheets -= e.Repetir;
  RecalcTotals(job, e.records);
  writeQuoteFile(quoteFile, job);

  return sheet > 1 ? static_cast<uint16_t>(sheet - 1) : sheet;
}

}  // namespace qv
