#include "gui/viewer/printingnotice.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace qv::gui {

PrintingNotice::PrintingNotice(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx) {
  setObjectName(QStringLiteral("PrintingForm"));
  setWindowTitle(QStringLiteral("Brendolin"));
  setFixedSize(221, 65);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 0, 221, 65);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(3);
  Label1 = new QLabel(QStringLiteral("Imprimiendo"), Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(24, 16, 170, 32);
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(27);
  f.setBold(true);
  Label1->setFont(f);
  Label1->setStyleSheet(QStringLiteral("color: navy;"));
  FormCreate();
}

void PrintingNotice::FormCreate() { Label1->setText(QStringLiteral("Printing")); }

void PrintingNotice::showNotice() {
  show();
  raise();
  QApplication::processEvents();
}

bool noPrinterInstalled() { return QPrinterInfo::availablePrinters().isEmpty(); }

bool SetupPrinter(QPrinter& printer, QWidget* parent) {
  if (noPrinterInstalled()) {
    QPageSetupDialog dlg(&printer, parent);
    return dlg.exec() == QDialog::Accepted;
  }
  QPrintDialog dlg(&printer, parent);
  dlg.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  return dlg.exec() == QDialog::Accepted;
}

bool choosePrintOutput(QPrinter& printer, UiDialogs& dialogs, QWidget* parent, const QString& documentTitle,
                       const QString& caption) {
  printer.setDocName(documentTitle);
  if (noPrinterInstalled() || (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())) {
    const QString file =
        dialogs.saveFileName(parent, caption, QString(), QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"));
    if (file.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
  }
  return true;
}

}  // namespace qv::gui
