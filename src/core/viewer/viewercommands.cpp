/*
 * Works out the job's totals from layout records, takes one layout out of the files and words the
 * questions about outdated layouts. eraseLayout ties the steps together: eraseLayoutRecords gives
 * the remaining records, the remainder store and the layout file are written, then the job is read
 * from the quote file, corrected with recomputeTotals and saved. The order of those writes
 * matters, since each file is changed on its own.
 */
#include "core/viewer/viewercommands.h"

#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"
#include "core/remainders/remainderfile.h"

namespace qv {

void recomputeTotals(Job& job, const std::vector<Placement>& records) {
  uint16_t piecesUsed = 0;
  uint32_t surfaceUsed = 0;  // 32-bit sums, as stored in the job
  uint32_t totalSurface = 0;
  for (const Placement& r : records) {
    const uint16_t n = static_cast<uint16_t>(static_cast<uint32_t>(r.piecesPerSheet()) * r.repeat);
    piecesUsed = static_cast<uint16_t>(piecesUsed + n);
    surfaceUsed += uint32_t{r.pieceLength} * n * uint32_t{r.pieceWidth};
  }
  for (uint32_t i = 1; i <= job.layouts; ++i) {
    for (const Placement& r : records) {
      if (r.layout == i) {
        totalSurface += uint32_t{r.sheetLength} * uint32_t{r.sheetWidth} * uint32_t{r.repeat};
        // The surface of a layout counts once, however many records it has: two records on a 2500
        // x 2000 sheet with repeat 3 add 15000000, not twice that.
        break;
      }
    }
  }
  job.piecesUsed = piecesUsed;
  job.surfaceUsed = static_cast<int32_t>(surfaceUsed);
  job.totalSurface = static_cast<int32_t>(totalSurface);
  job.totalYield =
      Real48::fromDouble(job.totalSurface != 0 ? static_cast<double>(job.surfaceUsed) / job.totalSurface * 100 : 0.0);
}

ErasedLayout eraseLayoutRecords(const std::vector<Placement>& records, uint16_t sheet) {
  ErasedLayout e;
  // A pass of its own, because the repeat count must be known before later layouts are lowered.
  // Erasing layout 2 with repeat 3 turns layout 4 at sheetsUpToHere 9 into layout 3 at 6.
  for (const Placement& r : records) {
    if (r.layout == sheet) {
      e.found = true;
      e.repeat = r.repeat;
      e.remainder = r.remainder;
    }
  }
  for (const Placement& r : records) {
    if (r.layout < sheet) {
      e.records.push_back(r);
    } else if (r.layout > sheet) {
      Placement moved = r;
      moved.layout = static_cast<uint16_t>(r.layout - 1);
      moved.sheetsUpToHere = static_cast<uint16_t>(r.sheetsUpToHere - e.repeat);
      e.records.push_back(moved);
    }
  }
  return e;
}

LayoutMatch matchLayoutFile(const Session& session) {
  return matchLayoutsToTypedJob(session.job, readLayoutFile(session.path(session.layoutFileName)));
}

namespace {

// The opening shared by the three messages below; each adds a blank line and its own ending.
std::string staleLayoutsText(LayoutMismatch mismatch, const Language& language) {
  return language.translate("ViewerCommands", "The layouts were made for an earlier version of the job.") + "\r" +
         layoutMismatchText(mismatch, language);
}

}  // namespace

std::string staleLayoutsPrintQuestion(LayoutMismatch mismatch, const Language& language) {
  return staleLayoutsText(mismatch, language) + "\r\r" + language.translate("ViewerCommands", "Print them anyway?");
}

std::string staleLayoutsEraseQuestion(LayoutMismatch mismatch, const Language& language) {
  return staleLayoutsText(mismatch, language) + "\r\r" +
         language.translate("ViewerCommands", "Erase this layout anyway? The others stay as they are.");
}

std::string staleLayoutsAddSheetsText(LayoutMismatch mismatch, const Language& language) {
  return staleLayoutsText(mismatch, language) + "\r\r" +
         language.translate("ViewerCommands",
                            "The pieces they leave over cannot be told for the job as it is now, so no sheets are "
                            "added. Optimize the job again in the main window to lay out every piece.");
}

uint16_t eraseLayout(Session& session, uint16_t sheet) {
  const std::string layoutFile = session.path(session.layoutFileName);
  const ErasedLayout e = eraseLayoutRecords(readLayoutFile(layoutFile), sheet);
  if (!e.found) return sheet;  // nothing to erase: no repeat count to take off the totals

  // The remainder goes back to the store before the layout that used it disappears, so that a failure
  // here leaves the layout file as it was.
  if (e.remainder != -1) {
    const std::string store = session.pathAnyCase(kRemainderFile);
    Remainder remainder = readRemainderRecord(store, static_cast<std::size_t>(e.remainder));
    remainder.used = 0;
    writeRemainderRecord(store, static_cast<std::size_t>(e.remainder), remainder);
  }
  writeLayoutFile(layoutFile, e.records);

  const std::string quoteFile = session.path(session.quoteFileName);
  // The counts are lowered on the job as saved, which replaces the one in memory.
  session.job = readQuoteFile(quoteFile);
  Job& job = session.job;
  // Lowered before recomputeTotals, which looks for sheets only up to job.layouts.
  if (job.layouts > 0) --job.layouts;
  job.totalSheets -= e.repeat;
  recomputeTotals(job, e.records);
  writeQuoteFile(quoteFile, job);

  // Erasing layout 3 shows 2; erasing 1 shows 1 again, now the former layout 2 if there was one.
  return sheet > 1 ? static_cast<uint16_t>(sheet - 1) : sheet;
}

}  // namespace qv
