#pragma once

// The layout viewer: one sheet layout of the job at a time, drawn to the window's size (or to scale),
// with its statistics, paging, erasing, printing, the SVG drawings of the layouts and the command that
// adds sheets for the pieces left over. Pointing at a piece tells what it is (a tooltip and the piece
// line above the drawing); a click keeps it in the piece line.
// When the layouts were not made for the job as it stands, the caption says so and the Print button
// asks before printing them; the viewer changes nothing in the files for it.
//
// How the main window uses it: setProgramDir and setTargetYield, then either optimizeAndShow()
// (after a successful prepareJob: the optimization runs in the progress window, then the viewer is
// shown) or exec() (Modify: the existing layouts). Afterwards the job is read back from the quote
// file.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/viewer/sheetdrawing.h"
#include "gui/common/context.h"

class QAction;
class QFrame;
class QLineEdit;
class QPushButton;
class QPrinter;

namespace qv::gui {

class OffcutDialog;
class PrintingNotice;
class PieceSelectionDialog;
class SheetSourceDialog;

class LayoutViewer : public QDialog {
  Q_OBJECT
 public:
  // Runs the optimization of the job as prepared (the progress window) with the viewer's target yield
  // and program folder; a file error of the run is raised to the viewer's command, which shows it.
  using OptimizationRun = std::function<void(uint16_t targetYield, const std::string& programDir)>;

  // What the viewer works with; the program creates each of them once and shares them.
  struct Collaborators {
    QPrinter& printer;                           // the printer of "&Setup Printer...", used by all printing
    PrintingNotice& printingNotice;              // shown while the viewer prints
    SheetSourceDialog& sheetSourceDialog;        // the add-sheets command's first question
    PieceSelectionDialog& pieceSelectionDialog;  // and its second
    // The runs of optimizeAndShow and of the add-sheets command. Without it optimizeAndShow only
    // shows the viewer and the add-sheets command says that it is not available.
    OptimizationRun runOptimization;
    // The beep of the paging keys at either end; the system beep when empty.
    std::function<void()> beep;
    // The fewest-sheets plan of planAndShow. Without it planAndShow only shows the viewer.
    OptimizationRun runFewestSheets;
  };

  LayoutViewer(AppContext& ctx, Collaborators collaborators, QWidget* parent = nullptr);
  ~LayoutViewer() override;

  // Set by the main window before every showing, for the optimization runs.
  void setProgramDir(const std::string& dir) { programDir_ = dir; }
  void setTargetYield(uint16_t percent) { targetYield_ = percent; }
  // The settings file of the Store Offcuts command's minimum (none: 300 x 300, not kept).
  void setSettingsFile(const std::string& fileName);

  // Runs the optimization and then shows the viewer modally, whatever the run's result; a file error
  // of the run is raised before the viewer is shown.
  int optimizeAndShow();
  // The same with the fewest-sheets plan of the job as prepared.
  int planAndShow();

  // Prints every layout, one page each; printPieceList prints the piece list. Both report a failure
  // in one error box and leave the job and the files unchanged. Also the main window's commands.
  void printLayouts();
  void printPieceList();

  // The drawing state: the layout shown, the target, the scales and the statistics.
  const SheetDrawing& drawing() const { return drawing_; }
  // False while the add-sheets command's dialogs are open: the drawing area stays blank.
  bool drawingEnabled() const { return drawingEnabled_; }

  // What the piece at a point of the window is (pieceDescription); empty where there is none.
  QString pieceTextAt(const QPoint& point) const;

 protected:
  bool event(QEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // The tool panel follows the window's width, the fields at its right end with it.
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void reject() override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void buildControls();
  // On every showing: layout 1, the piece-type table of the job, the buttons and the drawing.
  void openOnFirstLayout();
  // Page Down, Page Up, Home and End work as the paging buttons, and beep where these are off.
  void pageByKey(int key);
  void showFirstLayout();
  void showPreviousLayout();
  void showNextLayout();
  void showLastLayout();
  void exitViewer();
  // The Print button: every layout, then the layout shown before again. Layouts made for an earlier
  // version of the job are printed only once the user has said so.
  void printFromViewer();
  void eraseShownLayout();
  // The "To Scale" button: the sheet with its own proportions, centred, or stretched to the window.
  void setToScale(bool on);
  // Asks for a folder and writes the SVG drawings of the layouts into it.
  void exportDrawings();
  void placeInfoLine();
  // The piece line: the piece under the pointer, else the one clicked last, else empty.
  void showPieceAt(const QPoint& point);
  // The sheet-source dialog, the piece selection, the run on the chosen pieces and the new layouts
  // appended to the layout file.
  void addSheets();
  // "Store Offcuts...": the offcut dialog on the job's layouts.
  void storeOffcuts();
  // "CSV...": the cut list of every layout written to a CSV file the user names.
  void exportCutLists();

  // Checks the layouts of the layout file against the job, for the caption and the Print button; an
  // unreadable file counts as matching (the drawing reports it).
  void checkLayouts();
  // Redraws layout currentSheet and sets the caption, the statistics and the buttons.
  void drawCurrentLayout();
  void applyFields(const SheetFields& f);
  // The board line for the layout shown (layoutSheetText; empty: hidden).
  void showBoard(const std::string& board);
  void redraw(bool reportErrors);
  // Window target size: the outer width and height of the window.
  void setWindowTarget();
  bool print(const QString& title, const std::function<void(PageCanvas&)>& pages);

  AppContext& ctx_;
  Collaborators collaborators_;
  std::string programDir_;
  uint16_t targetYield_ = 90;
  SheetDrawing drawing_;
  bool drawingEnabled_ = false;
  std::optional<DrawnPiece> clickedPiece_;  // kept in the piece line until the layout changes

  // The controls, each with its member name as its object name.
  QFrame* toolPanel;  // the statistics and the buttons above the drawing
  QLineEdit* sheetEdit;
  QLineEdit* repeatEdit;
  QLineEdit* piecesEdit;
  QLineEdit* yieldEdit;
  QLineEdit* wasteEdit;
  QLineEdit* sheetSurfaceEdit;
  QLineEdit* usedSurfaceEdit;
  QLineEdit* planBoundEdit;  // how close the plan is to the fewest sheets; shown for a plan with a bound
  // The board the layout shown is cut from (a remainder, a standard or half sheet), in bold; shown
  // when it is not the job's own sheet.
  QLineEdit* boardEdit;
  QPushButton* firstButton;
  QPushButton* previousButton;
  QPushButton* nextButton;
  QPushButton* lastButton;
  QPushButton* exitButton;
  QPushButton* printButton;
  QPushButton* eraseButton;
  QPushButton* addSheetsButton;  // "&Optimize": sheets for the pieces left over
  QPushButton* toScaleButton;    // "To &Scale", checkable; off: stretched to the window
  QPushButton* toolsButton;      // "&Tools": the menu of the commands below
  QAction* printCutListsAction;  // "Print &Cut Lists", checkable: each layout's cut list after its page
  QAction* storeOffcutsAction;   // "&Store Offcuts..."
  QAction* cutListsAction;       // "Save Cut Lists as CS&V...": the cut lists as CSV
  QAction* exportSvgAction;      // "&Export SVG...": one drawing per layout into a folder
  QLineEdit* pieceInfoEdit;      // the piece pointed at or clicked: row, size, description, turn
  OffcutDialog* offcutDialog_;
};

}  // namespace qv::gui
