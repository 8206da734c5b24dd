// quorvane-cli print: the printed pages of a job (its layouts, its piece list, its labels) written
// to a PDF file through the same drawing code as the desktop program's printing, with a PDF writer
// (Qt GUI) instead of a printer, so that the command needs no Qt Widgets.

#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"

#ifdef QUORVANE_CLI_PRINT

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "core/base/errors.h"
#include "core/base/format.h"
#include "core/labels/labels.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/viewer/printpages.h"
#include "print/paintercanvas.h"
#include "windowless.h"

namespace qv::cli {

// Checks the request before Qt is started, then draws layouts, piece list and labels, in that
// order, into one PDF. File failures leave as IoError. An early return or an exception drops the
// QSaveFile uncommitted, so a PDF already under that name survives.
int runPrint(const PrintOptions& options, const Language& language) {
  const std::string& jobFile = options.jobFile;
  const std::string& pdfFile = options.pdfFile;
  const bool pieces = options.pieces, labels = options.labels;

  ConsoleMessenger messenger(language);
  Session session(messenger);
  session.language = &language;
  loadJob(session, jobFile);
  const Job& job = session.job;
  const bool layouts = job.layouts > 0;
  // A job without layouts still passes when the piece list or the labels are asked for.
  if (!layouts && !pieces && !labels) {
    std::fprintf(
        stderr, "%s\n",
        format(language
                   .translate("Cli", "quorvane-cli: %s has no layouts to print; optimize it first, or ask for --pieces")
                   .c_str(),
               jobFile.c_str())
            .c_str());
    return 1;
  }

  // The pages are drawn without a window.
  const std::unique_ptr<QGuiApplication> app = startWindowlessApplication();

  // The PDF replaces the file only once it is complete.
  QSaveFile out(QString::fromStdString(pdfFile));
  if (!out.open(QIODevice::WriteOnly)) throw IoError(pdfFile, out.errorString().toStdString());
  QPdfWriter writer(&out);
  // The page setup comes before the painter begins, because the first page is opened with it.
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageOrientation(QPageLayout::Portrait);
  writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  writer.setResolution(600);
  writer.setCreator(QStringLiteral("Quorvane"));
  writer.setTitle(QString::fromStdString(job.description.str()));

  // Also tells the later parts whether to open a new page: begin() already provides the first one,
  // so a break before anything is drawn would leave a blank page.
  int pages = 0;
  {
    QPainter painter;
    if (!painter.begin(&writer)) throw IoError(pdfFile, language.translate("Cli", "the PDF file could not be started"));
    print::PainterCanvas canvas(painter, &writer);
    if (layouts) {
      SheetDrawing drawing;
      pages += printLayouts(session, drawing, canvas, options.cuts);
    }
    if (pieces) {
      if (pages > 0) canvas.newPage();
      pages += printPieceList(session, canvas);
    }
    if (labels) {
      const LabelSettings settings;
      const auto pageWidthMm = static_cast<uint16_t>(writer.widthMM());
      const auto pageHeightMm = static_cast<uint16_t>(writer.heightMM());
      // Computed here to learn whether there are labels and how many pages they take. printLabels
      // gets the same job, settings and page size; the two calls must stay in step for the count
      // to hold.
      const std::vector<LabelSlot> positions =
          labelSlots(job, settings, pageWidthMm, pageHeightMm, canvas.pageWidth(), canvas.pageHeight());
      if (!positions.empty()) {
        if (pages > 0) canvas.newPage();
        printLabels(canvas, job, settings, pageWidthMm, pageHeightMm, language);
        // Slot pages count from 0: a last label on page 2 adds 3 pages.
        pages += positions.back().page + 1;
      } else {
        std::fprintf(
            stderr, "%s\n",
            format(language.translate("Cli", "quorvane-cli: %s has no piece rows to label").c_str(), jobFile.c_str())
                .c_str());
      }
    }
    // Finishes the PDF's data, so it must come before commit().
    painter.end();
  }
  // Reached, for example, when only labels were asked for and there are none. The painter has
  // already begun a page, so without the cancel an empty PDF could replace the file.
  if (pages == 0) {
    out.cancelWriting();
    std::fprintf(
        stderr, "%s\n",
        format(language.translate("Cli", "quorvane-cli: nothing to print; %s was not written").c_str(), pdfFile.c_str())
            .c_str());
    return 1;
  }
  // Earlier write errors surface here too: commit() fails if a write did.
  if (!out.commit()) throw IoError(pdfFile, out.errorString().toStdString());
  std::printf("%s: %d page%s\n", pdfFile.c_str(), pages, pages == 1 ? "" : "s");
  return 0;
}

}  // namespace qv::cli

#else

namespace qv::cli {

int runPrint(const PrintOptions&, const Language& language) {
  std::fprintf(
      stderr, "%s\n",
      language.translate("Cli", "quorvane-cli: this build has no printing (it was built without the desktop program)")
          .c_str());
  return 1;
}

}  // namespace qv::cli

#endif
