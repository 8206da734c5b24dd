#include "core/viewer/addsheets.h"

#include <algorithm>
#include <utility>

#include "core/base/format.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"
#include "core/optimizer/run.h"
#include "core/remainders/store.h"
#include "core/viewer/viewercommands.h"

namespace qv {

namespace {

constexpr int kMaxLayoutNumber = 0xFFFF;  // the layout number is a 16-bit field of the records

// Points the file names at the scratch files while the command works, and back at the job's files
// however it ends; the job in memory is restored unless the command finished.
class ScratchNames {
 public:
  explicit ScratchNames(Session& s) : s_(s) {
    s_.savedQuoteFileName = s_.quoteFileName;
    s_.savedLayoutFileName = s_.layoutFileName;
    s_.quoteFileName = kAddQuoteFile;
    s_.layoutFileName = kAddLayoutFile;
  }
  ~ScratchNames() {
    restoreNames();
    if (!finished_) s_.job = s_.savedJob;
  }
  void restoreNames() {
    s_.quoteFileName = s_.savedQuoteFileName;
    s_.layoutFileName = s_.savedLayoutFileName;
    s_.jobRows = {};
  }
  void finish() { finished_ = true; }

 private:
  Session& s_;
  bool finished_ = false;
};

// The remainders the run's layouts are cut from: they are given back unless those layouts reach the
// job's layout file, also when the command ends by an exception.
class TakenRemainders {
 public:
  explicit TakenRemainders(Session& s) : s_(s) {}
  TakenRemainders(const TakenRemainders&) = delete;
  TakenRemainders& operator=(const TakenRemainders&) = delete;
  ~TakenRemainders() {
    try {
      giveBack();
    } catch (...) {
      // The command's own error is the one reported.
    }
  }
  void set(std::vector<int32_t> records) { records_ = std::move(records); }
  // Makes them available again, the last taken first; a file error raises IoError.
  void giveBack() {
    while (!records_.empty()) {
      giveBackRemainder(s_, static_cast<std::size_t>(records_.back()));
      records_.pop_back();
    }
  }
  // The layouts cut from them are kept: they stay used.
  void keep() { records_.clear(); }

 private:
  Session& s_;
  std::vector<int32_t> records_;
};

// The remainders the layouts of these records are cut from, in order.
std::vector<int32_t> remaindersCutFor(const std::vector<Placement>& records) {
  std::vector<int32_t> out;
  for (const Placement& r : records)
    if (r.remainder >= 0 && std::find(out.begin(), out.end(), r.remainder) == out.end()) out.push_back(r.remainder);
  return out;
}

// Prepares the session's job (prepareSessionJob); a refusal is shown and gives false.
bool prepareOrTell(Session& session) {
  const JobCheck check = prepareSessionJob(session);
  if (!check) session.message(check.text, check.icon, MsgButtons::Ok);
  return check.ok();
}

}  // namespace

void takeAwayPlaced(Session& session, Job& job, const std::vector<Placement>& records) {
  for (const Placement& r : records) {
    const int row = pieceRowOf(session.pieceTypes, r);
    const uint16_t n = static_cast<uint16_t>(static_cast<uint32_t>(r.piecesPerSheet()) * r.repeat);
    if (row < 1 || row > kMaxRows) {
      session.message(session.language->translate("AddSheets", "ups"), MsgIcon::Information, MsgButtons::Ok);
      continue;
    }
    PieceRow& p = job.row(row);
    if (p.quantity < n) {
      session.message(session.language->translate("AddSheets", "ups"), MsgIcon::Information, MsgButtons::Ok);
      p.quantity = 0;
    } else {
      p.quantity = static_cast<uint16_t>(p.quantity - n);
    }
  }
}

std::vector<Placement> renumberAddedLayouts(const Session& session, std::vector<Placement> added, uint16_t layouts,
                                            int32_t sheets) {
  for (Placement& r : added) {
    r.layout = static_cast<uint16_t>(r.layout + layouts);
    r.sheetsUpToHere = static_cast<uint16_t>(r.sheetsUpToHere + static_cast<uint16_t>(sheets));
    uint16_t entry = 0;
    for (int i = 1; i <= kTableSize; ++i) {
      const PieceType& t = session.pieceTypes[static_cast<std::size_t>(i)];
      if (t.length == r.pieceLength && t.width == r.pieceWidth) {
        entry = static_cast<uint16_t>(i);
        break;
      }
    }
    r.pieceType = entry;
  }
  return added;
}

std::string nothingAddedText(const RunResult* run, const Job& job, const Language& language) {
  std::string why;
  if (!run) {
    why = language.translate("AddSheets", "La optimización no se realizó");
  } else {
    const std::string sheet =
        format(run->endSheetRemainder >= 0 ? language.translate("AddSheets", "el residuo %dx%d").c_str()
                                           : language.translate("AddSheets", "la lámina %dx%d").c_str(),
               int{run->endSheetLength}, int{run->endSheetWidth});
    switch (run->end) {
      case RunEnd::AllPlaced:
        why = language.translate("AddSheets", "No queda ninguna pieza por colocar en las filas elegidas");
        break;
      case RunEnd::Stopped: why = language.translate("AddSheets", "La optimización fue detenida"); break;
      case RunEnd::NoRemainderLeft: {
        why = language.translate("AddSheets", "No hay residuos disponibles del material y tipo de la Cotización");
        std::string kind = job.material.str();
        if (!job.sheetType.empty()) kind += (kind.empty() ? "" : " ") + job.sheetType.str();
        if (!kind.empty()) why += " (" + kind + ")";
        break;
      }
      case RunEnd::NothingFits:
        why =
            format(language.translate("AddSheets", "Ninguna de las piezas elegidas cabe en %s").c_str(), sheet.c_str());
        break;
      case RunEnd::NothingPlaced:
        why = format(language.translate("AddSheets", "La búsqueda en %s terminó sin colocar ninguna pieza").c_str(),
                     sheet.c_str());
        break;
      case RunEnd::TooManyLayouts: why = noMoreLayoutsText(language); break;
    }
  }
  return nothingAddedHeading(language) + why;
}

std::string nothingAddedHeading(const Language& language) {
  return language.translate("AddSheets", "No se añadió ninguna lámina\r\n");
}

std::string noMoreLayoutsText(const Language& language) {
  return language.translate("AddSheets", "La Cotización no admite más de 65535 láminas distintas");
}

AddSheetsOutcome addSheetsForLeftOvers(Session& session, const AddSheetsSteps& steps) {
  session.savedJob = session.job;
  ScratchNames names(session);

  // The left-over quantities, on a copy of the job in the scratch files.
  if (!prepareOrTell(session)) return AddSheetsOutcome::Refused;
  takeAwayPlaced(session, session.job, readLayoutFile(session.path(session.savedLayoutFileName)));
  writeLayoutFile(session.path(kAddLayoutFile), {});

  if (steps.chooseSource) steps.chooseSource();
  const bool chosen = steps.choosePieces ? steps.choosePieces() : false;
  if (!chosen) {
    session.job = session.savedJob;
    if (!prepareOrTell(session)) return AddSheetsOutcome::Refused;  // the table for the job's own piece list again
    names.finish();
    return AddSheetsOutcome::Cancelled;
  }

  // The chosen rows, closed up; the run reports them by the job's row numbers.
  const PreparedJob prepared = prepareJob(session.job);
  if (!prepared) {
    session.message(prepared.check.text, prepared.check.icon, MsgButtons::Ok);
    return AddSheetsOutcome::Refused;
  }
  usePreparedJob(session, prepared);
  session.jobRows = prepared.originalRows;
  session.lastRun.reset();
  TakenRemainders taken(session);
  try {
    if (steps.runOptimization) steps.runOptimization();
  } catch (...) {
    // A run that failed once its layouts were in the scratch layout file: they never reach the
    // job's, so their remainders are made available again.
    try {
      taken.set(remaindersCutFor(readLayoutFile(session.path(kAddLayoutFile))));
    } catch (...) {
    }
    throw;
  }
  session.jobRows = {};
  const std::vector<Placement> runLayouts = readLayoutFile(session.path(kAddLayoutFile));
  taken.set(remaindersCutFor(runLayouts));

  session.addedJob = session.job;
  session.job = session.savedJob;
  if (!prepareOrTell(session)) return AddSheetsOutcome::Refused;  // the table for the job's own piece list again
  Job& job = session.job;

  // Nothing to append: the job's files stay as they are.
  const bool tooMany = !runLayouts.empty() && int{job.layouts} + session.addedJob.layouts > kMaxLayoutNumber;
  if (runLayouts.empty() || tooMany) {
    taken.giveBack();
    names.finish();
    session.message(tooMany ? nothingAddedHeading(*session.language) + noMoreLayoutsText(*session.language)
                            : nothingAddedText(session.lastRun.get(), job, *session.language),
                    MsgIcon::Information, MsgButtons::Ok);
    return AddSheetsOutcome::NothingAdded;
  }

  // The new layouts follow the old ones in the job's layout file; should the quote file fail, the
  // layout file is put back.
  const std::string layoutFile = session.path(session.savedLayoutFileName);
  const std::vector<Placement> old = readLayoutFile(layoutFile);
  std::vector<Placement> merged = old;
  const std::vector<Placement> added = renumberAddedLayouts(session, runLayouts, job.layouts, job.totalSheets);
  merged.insert(merged.end(), added.begin(), added.end());
  writeLayoutFile(layoutFile, merged);

  names.restoreNames();
  job.totalSheets += session.addedJob.totalSheets;
  job.layouts = static_cast<uint16_t>(job.layouts + session.addedJob.layouts);
  recomputeTotals(job, merged);
  try {
    writeQuoteFile(session.path(session.quoteFileName), job);
  } catch (...) {
    try {
      writeLayoutFile(layoutFile, old);
    } catch (...) {
      taken.keep();  // the new layouts stay in the layout file, cut from these remainders
    }
    throw;
  }
  taken.keep();
  names.finish();
  session.message(session.language->translate("AddSheets", "Optimización Completa\r\n") +
                      format(session.language->translate("AddSheets", "Se añadieron %d láminas ").c_str(),
                             int{session.addedJob.totalSheets}),
                  MsgIcon::Information, MsgButtons::Ok);
  return AddSheetsOutcome::Added;
}

}  // namespace qv
