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
  }
  void finish() { finished_ = true; }

 private:
  Session& s_;
  bool finished_ = false;
};

// Prepares the session's job (prepareSessionJob); a refusal is shown and gives false.
bool prepareOrTell(Session& session) {
  const JobCheck check = prepareSessionJob(session);
  if (!check) session.message(check.text, check.icon, MsgButtons::Ok);
  return check.ok();
}

}  // namespace

void TakeAwayPlaced(Session& session, Job& job, const std::vector<Placement>& records) {
  for (const Placement& r : records) {
    const int row = r.pieceType <= kTableSize ? session.pieceTypes[r.pieceType].row : 0;
    const uint16_t n = static_cast<uint16_t>(static_cast<uint32_t>(r.piecesPerSheet()) * r.repeat);
    if (row < 1 || row > kMaxRows) {
      session.message(kUpsMessage, MsgIcon::Information, MsgButtons::Ok);
      continue;
    }
    PieceRow& p = job.row(row);
    if (p.quantity < n) {
      session.message(kUpsMessage, MsgIcon::Information, MsgButtons::Ok);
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

AddSheetsOutcome AddSheetsForLeftOvers(Session& session, const AddSheetsSteps& steps) {
  session.savedJob = session.job;
  ScratchNames names(session);

  // The left-over quantities, on a copy of the job in the scratch files.
  if (!prepareOrTell(session)) return AddSheetsOutcome::Refused;
  TakeAwayPlaced(session, session.job, readLayoutFile(session.path(session.savedLayoutFileName)));
  writeLayoutFile(session.path(kAddLayoutFile), {});

  if (steps.chooseSource) steps.chooseSource();
  const bool chosen = steps.choosePieces ? steps.choosePieces() : false;
  if (!chosen) {
    session.job = session.savedJob;
    if (!prepareOrTell(session)) return AddSheetsOutcome::Refused;  // the table for the job's own piece list again
    names.finish();
    return AddSheetsOutcome::Cancelled;
  }

  if (!prepareOrTell(session)) return AddSheetsOutcome::Refused;
  if (steps.runOptimization) steps.runOptimization();
  session.message(
      std::string("Optimización Completa\r\n") + format("Se añadieron %d láminas ", int{session.job.totalSheets}),
      MsgIcon::Information, MsgButtons::Ok);

  session.addedJob = session.job;
  session.job = session.savedJob;
  if (!prepareOrTell(session)) return AddSheetsOutcome::Refused;

  // The new layouts follow the old ones in the job's layout file.
  Job& job = session.job;
  const std::string layoutFile = session.path(session.savedLayoutFileName);
  std::vector<Placement> merged = readLayoutFile(layoutFile);
  const std::vector<Placement> added =
      renumberAddedLayouts(session, readLayoutFile(session.path(kAddLayoutFile)), job.layouts, job.totalSheets);
  merged.insert(merged.end(), added.begin(), added.end());
  writeLayoutFile(layoutFile, merged);

  names.restoreNames();
  job.totalSheets += session.addedJob.totalSheets;
  job.layouts = static_cast<uint16_t>(job.layouts + session.addedJob.layouts);
  recomputeTotals(job, merged);
  writeQuoteFile(session.path(session.quoteFileName), job);
  names.finish();
  return AddSheetsOutcome::Added;
}

}  // namespace qv
