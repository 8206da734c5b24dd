/*
 * Provides the notice shown during printing and prepares the shared QPrinter. Setup changes that
 * printer in place, and the output choice later reads its format and file name to decide whether a
 * PDF file must still be asked for.
 */
#include "gui/viewer/printingnotice.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace qv::gui {

PrintingNotice::PrintingNotice(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("printingNotice"));
  setWindowTitle(tr("Brendolin"));
  setFixedSize(221, 65);
  noticeFrame = new QFrame(this);
  noticeFrame->setObjectName(QStringLiteral("noticeFrame"));
  noticeFrame->setGeometry(0, 0, 221, 65);
  noticeFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  noticeFrame->setLineWidth(3);
  printingLabel = new QLabel(tr("Printing"), noticeFrame);
  printingLabel->setObjectName(QStringLiteral("printingLabel"));
  printingLabel->setGeometry(24, 16, 170, 32);
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(27);
  f.setBold(true);
  printingLabel->setFont(f);
  printingLabel->setStyleSheet(QStringLiteral("color: navy;"));
}

// Printing may keep the event loop from running, so the pending events, the paint among them, are
// handled here. Other waiting events are delivered too, so slots may run before this returns.
void PrintingNotice::showNotice() {
  show();
  raise();
  QApplication::processEvents();
}

bool noPrinterInstalled() { return QPrinterInfo::availablePrinters().isEmpty(); }

bool setupPrinter(QPrinter& printer, QWidget* parent) {
  if (noPrinterInstalled()) {
    QPageSetupDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
  }
  const ReadOnlyFileDialogs readOnly;  // its "Print to file" browser is Qt's own file dialog
  QPrintDialog dlg(&printer, parent);
  // This replaces the dialog's default options instead of adding to them, so one not named here,
  // such as the page range, is off.
  dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  return dlg.exec() == QDialog::Accepted;
}

bool choosePrintOutput(QPrinter& printer, UiDialogs& dialogs, QWidget* parent, const QString& documentTitle,
                       const QString& caption) {
  printer.setDocName(documentTitle);
  // With no printer the file is asked for each document, even if an earlier name is still set.
  // With a printer installed, a PDF name already chosen in the setup dialog is kept and nothing is
  // asked.
  if (noPrinterInstalled() || (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())) {
    const QString file =
        dialogs.saveFileName(parent, caption, QString(), PrintingNotice::tr("PDF (*.pdf)"), QStringLiteral("pdf"));
    // On cancel the format and file name stay as they were; only the document name has changed.
    if (file.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
  }
  return true;
}

}  // namespace qv::gui
