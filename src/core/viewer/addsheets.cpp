#include "core/viewer/addsheets.h"

#include "core/base/format.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"
#include "core/viewer/viewercommands.h"

namespace qv {

namespace {

// Points the file names at the scratch files while the command works, and back at the job's files
// however it ends; the job in memory is restored unless the command finished.
class ScratchNames {
 public:
  explicit ScratchNames(Session& s) : s_(s) {
    s_.SavedQuoteFileName = s_.QuoteFileName;
    s_.SavedLayoutFileName = s_.LayoutFileName;
    s_.QuoteFileName = kAddQuoteFile;
    s_.LayoutFileName = kAddLayoutFile;
  }
  ~ScratchNames() {
    restoreNames();
    if (!finished_) s_.Cotizacion = s_.SavedCotizacion;
  }
  void restoreNames() {
    s_.QuoteFileName = s_.SavedQuoteFileName;
    s_.LayoutFileName = s_.SavedLayoutFileName;
  }
  void finish() { finished_ = true; }

 private:
  Session& s_;
  bool finished_ = false;
};

}  // namespace

void TakeAwayPlaced(Session& session, TCotizacion& job, const std::vector<TCorte>& records) {
  for (const TCorte& r : records) {
    const int row = r.Medida <= kTableSize ? session.Medidas[r.Medida].Fila : 0;
    const uint16_t n = static_cast<uint16_t>(static_cast<uint32_t>(r.piecesPerSheet()) * r.Repetir);
    if (row < 1 || row > kMaxRows) {
      session.message(kUpsMessage, MsgIcon::Information, MsgButtons::Ok);
      continue;
    }
    TPieza& p = job.row(row);
    if (p.Quantity < n) {
      session.message(kUpsMessage, MsgIcon::Information, MsgButtons::Ok);
      p.Quantity = 0;
    } else {
      p.Quantity = static_cast<uint16_t>(p.Quantity - n);
    }
  }
}

std::vector<TCorte> renumberAddedLayouts(const Session& session, std::vector<TCorte> added, uint16_t layouts,
                                         int32_t sheets) {
  for (TCorte& r : added) {
    r.Lamina = static_cast<uint16_t>(r.Lamina + layouts);
    r.HastaLamina = static_cast<uint16_t>(r.HastaLamina + static_cast<uint16_t>(sheets));
    uint16_t medida = 0;
    for (int i = 1; i <= kTableSize; ++i) {
      const TMedida& m = session.Medidas[static_cast<std::size_t>(i)];
      if (m.Largo == r.Largo && m.Ancho == r.Ancho) {
        medida = static_cast<uint16_t>(i);
        break;
      }
    }
    r.Medida = medida;
  }
  return added;
}

AddSheetsOutcome AddSheetsForLeftOvers(Session& session, const AddSheetsSteps& steps) {
  session.SavedCotizacion = session.Cotizacion;
  ScratchNames names(session);

  // The left-over quantities, on a copy of the job in the scratch files.
  PrepareJob(session);
  TakeAwayPlaced(session, session.Cotizacion, readLayoutFile(session.path(session.SavedLayoutFileName)));
  writeLayoutFile(session.path(kAddLayoutFile), {});

  if (steps.chooseSource) steps.chooseSource();
  const bool chosen = steps.choosePieces ? steps.choosePieces() : false;
  if (!chosen) {
    session.Cotizacion = session.SavedCotizacion;
    PrepareJob(session);  // the table for the job's own piece list again
    names.finish();
    return AddSheetsOutcome::Cancelled;
  }

  PrepareJob(session);
  if (steps.runOptimization) steps.runOptimization();
  session.message(std::string("Optimización Completa\r\n") +
                      format("Se añadieron %d láminas ", int{session.Cotizacion.TotalSheets}),
                  MsgIcon::Information, MsgButtons::Ok);

  session.AddedCotizacion = session.Cotizacion;
  session.Cotizacion = session.SavedCotizacion;
  PrepareJob(session);

  // The new layouts follow the old ones in the job's layout file.
  TCotizacion& job = session.Cotizacion;
  const std::string layoutFile = session.path(session.SavedLayoutFileName);
  std::vector<TCorte> merged = readLayoutFile(layoutFile);
  const std::vector<TCorte> added =
      renumberAddedLayouts(session, readLayoutFile(session.path(kAddLayoutFile)), job.Layouts, job.TotalSheets);
  merged.insert(merged.end(), added.begin(), added.end());
  writeLayoutFile(layoutFile, merged);

  names.restoreNames();
  job.TotalSheets += session.AddedCotizacion.TotalSheets;
  job.Layouts = static_cast<uint16_t>(job.Layouts + session.AddedCotizacion.Layouts);
  RecalcTotals(job, merged);
  writeQuoteFile(session.path(session.QuoteFileName), job);
  names.finish();
  return AddSheetsOutcome::Added;
}

}  // namespace qv
