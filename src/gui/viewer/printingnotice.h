#pragma once

// The printing notice, and the printer that all printing uses: its setup dialog and the choice of a
// PDF file when no printer is installed.

#include <QDialog>
#include <QString>

#include "gui/common/context.h"

class QFrame;
class QLabel;
class QPrinter;

namespace qv::gui {

// Shown, without a border, while a job prints.
class PrintingNotice : public QDialog {
  Q_OBJECT
 public:
  explicit PrintingNotice(QWidget* parent = nullptr);

  // Shows the notice and lets it paint before the printing starts.
  void showNotice();

 private:
  // The controls, each with its member name as its object name.
  QFrame* noticeFrame;    // the sunken border
  QLabel* printingLabel;  // "Printing"
};

// "&Setup Printer...": the platform's printer dialog, or the page setup of the PDF output when no
// printer is installed. The printer chosen is the one all printing uses.
bool setupPrinter(QPrinter& printer, QWidget* parent);

// True when the system has no printer, so that printing goes to a PDF file.
bool noPrinterInstalled();

// Makes the printer ready for a document: with no printer installed it asks, through the dialogs,
// for the PDF file to write (false when the user cancels). `caption` is the file dialog's caption.
bool choosePrintOutput(QPrinter& printer, UiDialogs& dialogs, QWidget* parent, const QString& documentTitle,
                       const QString& caption);

}  // namespace qv::gui
