#pragma once

// The layout viewer TFormShow: one sheet layout of the job at a time, drawn to the window's size,
// with its statistics, paging, erasing, printing and the command that adds sheets for the pieces
// left over.
//
// How the main window uses it: set ProgramDir and TargetYield, then either OptimizeAndShow() (after a
// successful PrepareJob: the optimization runs in the progress window, then the viewer is shown) or
// exec() (Modify: the existing layouts). Afterwards the job is read back from the quote file.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/viewer/sheetdrawing.h"
#include "gui/common/context.h"

class QFrame;
class QLineEdit;
class QPushButton;
class QPrinter;

namespace qv::gui {

class PrintingNotice;
class PieceSelectionDialog;
class SheetSourceDialog;

class LayoutViewer : public QDialog {
  Q_OBJECT
 public:
  explicit LayoutViewer(AppContext& ctx, QWidget* parent = nullptr);
  ~LayoutViewer() override;

  // Set by the main window before every showing.
  std::string ProgramDir;
  uint16_t TargetYield = 90;

  // The drawing state: CurrentSheet, ToPrinter, PrintMargin, ScaleX, ScaleY, PieceCount, ...
  SheetDrawing Drawing;
  bool PaintEnabled = false;
  uint16_t SavedSheet = 0;

  QFrame* Panel1;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLineEdit* Edit7;
  QPushButton* BitBtnFirst;
  QPushButton* BitBtnPrior;
  QPushButton* BitBtnNext;
  QPushButton* BitBtnLast;
  QPushButton* BitBtn1;  // &Exit
  QPushButton* BitBtn2;  // &Print
  QPushButton* BitBtn6;  // &Erase
  QPushButton* BitBtn7;  // &Optimize (add sheets for the pieces left over)

  // Hook to the progress window, to be connected where the windows are created:
  //   viewer.RunOptimization = [&](TFormShow& v) { progress.TargetYield = v.TargetYield; progress.exec(); };
  // It runs the optimization on the job as prepared, for OptimizeAndShow and for the add-sheets
  // command (BitBtn7, AddSheetsWith). While it is not connected, OptimizeAndShow only shows the
  // viewer and BitBtn7 says that the command is not available.
  std::function<void(LayoutViewer&)> RunOptimization;
  // Replaces the whole add-sheets command behind BitBtn7 when set (for tests and special set-ups).
  std::function<void(LayoutViewer&)> AddSheets;
  // The system beep of the paging keys (replaceable in tests).
  std::function<void()> Beep;

  // The printer all printing uses (the one of "&Setup Printer..."); the viewer's own when unset.
  void setPrinter(QPrinter* printer) { printer_ = printer; }
  QPrinter& printer();
  // The printing notice shown while printing; the viewer's own when unset.
  void setPrintingForm(PrintingNotice* form) { printingForm_ = form; }

  // Runs the optimization (RunOptimization) and then shows the viewer modally.
  int OptimizeAndShow();
  // The add-sheets command with `run` as its optimization run: the sheet-source dialog, the piece
  // selection, the run on the chosen pieces and the new layouts appended to the layout file.
  void AddSheetsWith(const std::function<void()>& run);
  // The dialogs the add-sheets command shows; the viewer's own when unset.
  void setSelectResiduo(SheetSourceDialog* d) { selectResiduo_ = d; }
  void setSelectPiezas(PieceSelectionDialog* d) { selectPiezas_ = d; }

  // Redraws layout CurrentSheet and sets the caption, the statistics and the buttons.
  void DrawSheet();
  // Recomputes the job's totals from the layout file.
  void RecalcTotals();
  // Prints every layout, one page each; PrintResumen prints the piece list. Both report a failure in
  // one error box and leave the job and the files unchanged.
  void PrintCotizacion();
  void PrintResumen();

  // Event handlers.
  void FormCreate();
  void FormActivate();
  void FormKeyDown(int key);
  void BitBtnFirstClick();
  void BitBtnPriorClick();
  void BitBtnNextClick();
  void BitBtnLastClick();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn6Click();
  void BitBtn7Click();

  AppContext& context() { return ctx_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void applyFields(const SheetFields& f);
  void redraw(bool reportErrors);
  // Window target size: the outer width and height of the window.
  void setWindowTarget();
  bool print(const QString& title, const std::function<void(class QPainterCanvas&)>& pages);

  AppContext& ctx_;
  QPrinter* printer_ = nullptr;
  std::unique_ptr<QPrinter> ownPrinter_;
  PrintingNotice* printingForm_ = nullptr;
  PrintingNotice* ownPrintingForm_ = nullptr;
  SheetSourceDialog* selectResiduo_ = nullptr;
  PieceSelectionDialog* selectPiezas_ = nullptr;
  std::string paintError_;
  bool closing_ = false;
};

}  // namespace qv::gui
