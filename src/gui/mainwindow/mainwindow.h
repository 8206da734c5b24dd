#pragma once

// The main window: the job's description, date, sheet and piece list, the totals of its last
// optimization, the yield and cut-width settings, and the commands of the File, Optimization,
// remainder and about menus and the toolbar.
//
// Every control carries its member's name as its object name, so that tests and tools find it with
// findChild<QLineEdit*>("dateEdit") and drive the commands through the actions and buttons.

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/model/jobdates.h"
#include "core/model/piecelist.h"
#include "core/model/records.h"
#include "core/planner/fewestsheets.h"
#include "gui/app/settings.h"

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QUndoStack;

namespace qv::gui {

struct AppContext;
class PieceGrid;

// A sheet as the catalogue dialog hands it over.
struct SheetChoice {
  uint16_t length = 0;
  uint16_t width = 0;
  std::string material;
  std::string type;
};

// What the main window asks of the windows it opens. The program wires these to its dialogs once
// they are created; a command whose window is missing says that it is not available.
struct MainWindowLinks {
  // The catalogue in full mode, preset with the job's sheet; false when the user cancelled.
  std::function<bool(SheetChoice&)> chooseSheet;
  std::function<void()> showRemainders;
  std::function<void()> showAbout;
  // The viewer after a successful preparation: runs the optimization in the progress window, then
  // shows the layouts (with the main window's program folder and target yield).
  std::function<void(const QString& programDir, uint16_t targetYield)> optimizeAndShow;
  // The same with the fewest-sheets plan of the whole job, with the window's plan options.
  std::function<void(const QString& programDir, uint16_t targetYield, const PlanOptions& options)> planAndShow;
  // The viewer on the existing layouts (Modify).
  std::function<void(const QString& programDir, uint16_t targetYield)> showViewer;
  std::function<void()> printLayouts;    // "&Print Optimization"
  std::function<void()> printPieceList;  // "Print &List of pieces"
  std::function<void()> printLabels;     // "Print L&abels"
  std::function<void()> setupPrinter;    // "&Setup Printer..."
};

// What the undo history keeps of the job on screen: the cells, the job's fields and its sheet.
struct JobEditState {
  GridCells cells{};
  std::string description;
  std::string date;
  int cutWidth = 0;
  uint16_t sheetLength = 0;
  uint16_t sheetWidth = 0;
  std::string material;
  std::string sheetType;
  std::string sheetText;
  bool optimizeOn = false;
  friend bool operator==(const JobEditState&, const JobEditState&) = default;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // The question asked after what the preparation will do to the piece list: when it only removes
  // one incomplete row, several, or when it also merges equal rows.
  struct PreparationQuestion {
    const char* removesOne;
    const char* removesSeveral;
    const char* merges;
  };

  // Builds the window and runs its set-up: settings from settingsFile, the empty job, then
  // "prueba.kpz" from the working folder.
  MainWindow(AppContext& ctx, const QString& settingsFile, QWidget* parent = nullptr);
  // The same with another start-up job, loaded as loadJob does; an empty name leaves the empty job.
  MainWindow(AppContext& ctx, const QString& settingsFile, const std::string& startupJob, QWidget* parent = nullptr);
  ~MainWindow() override;

  MainWindowLinks links;

  // Whether the job on screen has changed since it was cleared, loaded or saved.
  bool isModified() const { return modified_; }
  // The folder of the program, ending in '/'.
  const QString& programDir() const { return programDir_; }
  // The target yield of the optimization, as the spin box shows it.
  uint16_t targetYield() const { return targetYield_; }
  // The options of the next fewest-sheets plan: the settings file's time limit, and what the
  // Optimization menu's "Use Stored Remainders" and "Also Half and Standard Sheets" say it may cut.
  PlanOptions planOptions() const;

  // The empty job on screen, under the file name VACIO.KPZ.
  void clearJob();
  // The screen into the job in memory; a bad date or cell raises ConversionError.
  void storeJob();
  // Loads a quote file (and its layouts, when they prepare) onto the screen; a missing file gives
  // the empty job under that name. Before a job with layouts is prepared, the rows the preparation
  // would leave out are named; Cancel shows the job as saved, without its layouts.
  void loadJob(const std::string& name);
  // Opens a quote file as File > Open does once the file is chosen: the question about a changed job
  // first, then the job and its layouts, and the file at the top of the recent files. A file inside
  // the working folder is named relative to it. Errors are shown, as by every command.
  void openJobFile(const QString& fileName);

  // The date form the window uses (the locale's short form with a four-digit year).
  const DateStyle& dateStyle() const { return dateStyle_; }
  void setDateStyle(const DateStyle& style);
  // The Optimize and Modify commands' state (toolbar button and menu item together).
  bool optimizeEnabled() const;
  bool modifyEnabled() const;
  void setOptimizeEnabled(bool on);
  void setModifyEnabled(bool on);

  // The undo history of the job on screen (every edit of the grid and of the job's fields); a new
  // or opened job starts it anew.
  QUndoStack& undoStack() const { return *undoStack_; }

 protected:
  void closeEvent(QCloseEvent* e) override;                // asks to save a changed job
  bool event(QEvent* e) override;                          // activation seeds the standard sheets
  bool eventFilter(QObject* watched, QEvent* e) override;  // Enter, Tab and F5 move through the fields
  void showEvent(QShowEvent* e) override;

 private:
  void buildWindow();
  void buildMenus();
  void buildToolbar(QWidget* client);
  void buildJobPanel(QWidget* client);
  void setUp(const std::string& startupJob);

  // Job operations.
  void setJobFile(const std::string& name);  // the file names, the file label and the caption
  // The job as the controls hold it, in a copy (the open cell editor is committed first); a bad
  // date or cell raises ConversionError.
  Job jobOnScreen();
  void showJob();
  void writeJob(const std::string& name);  // saves under the name and remembers it as recent

  // Commands (each shows its own errors and stops).
  void newJob();
  void openJob();
  void saveJob();
  void saveJobAs();
  void openRecentFile(int slot);  // slots 1..5
  // Loads a job and, when it was found, puts it at the top of the recent files.
  void loadAndRemember(const std::string& name);
  void quit();
  void changeSheet();
  void toggleShowPieceNumbers();
  void chooseSearchThreads();
  void optimize();
  void optimizeFewestSheets();
  // Optimize and Optimize for Fewest Sheets: the save question, the preparation, then the run and
  // the viewer of the mode.
  void optimizeAndShow(bool fewestSheets);
  void setPlanTimeLimit();  // "Fewest Sheets &Time Limit...": the plan's seconds, into the settings
  // "Use Stored Remainders" and "Also Half and Standard Sheets", checked or not: into the settings.
  void toggleUseRemainders();
  void toggleStandardSheets();
  void showLayouts();
  void printLayouts();
  void printPieceList();
  void printLabels();
  void setupPrinter();
  void showRemainders();
  void showAbout();
  void importPieces();
  void exportPieces();

  // The piece list's commands (Edit menu, the grid's context menu and keys); each one undo step.
  void undoEdit();
  void redoEdit();
  void copyGridCells();
  void pasteGridCells();
  void insertGridRows();
  void deleteGridRows();
  void moveGridRows(int by);
  void duplicateGridRows();

  // The undo history: the state on screen, putting a state back, recording an edit made on screen
  // (edits with the same merge key, made one after the other, are one step), and a fresh history.
  JobEditState editState() const;
  void applyEditState(const JobEditState& state);
  void recordEdit(const QString& text, int mergeKey);
  void resetEdits();
  // Runs an edit on the cells and, when it changed them, makes it one undo step; false when nothing
  // changed.
  template <typename F>
  bool editCells(const QString& text, F&& edit);
  // Whether the key is one of the window's own shortcuts that a focused line edit would take.
  bool claimsShortcut(const QKeyEvent* k, bool inGrid) const;

  void showRecentFiles();
  // Puts a job's file at the top of the File menu's recent entries (and in the settings file).
  void rememberRecentFile(const std::string& name);
  // The save-file dialog preset with the job's file; empty when cancelled.
  QString askSaveFileName();
  bool askSaveFirst();  // the New/Open question; false when the command must stop
  // Names the rows that the job's preparation removes (incomplete) or merges (equal rows), and asks
  // the question after them (OK / Cancel). False when the user goes back: the grid's cursor is then
  // on the first missing cell of the first removed row (or on the first merged row).
  bool acceptPreparation(const Job& job, const PreparationQuestion& question);
  // The job's rows as the grid holds them, with the cut width and sheet of the job in memory (the
  // description and date as last stored); nothing when a cell cannot be read.
  std::optional<Job> rowsOnScreen() const;
  // Whether the totals panel shows the figures of layouts made for another version of the piece list
  // on screen; the panel says so (totalsNoticeLabel) and greys its figures.
  void updateTotalsNotice();
  // After the viewer: the totals (and the job in memory) as the viewer left them in the quote file;
  // the screen as typed when it held unsaved changes, otherwise the job as loaded from its file.
  void takeBackFromViewer(const std::optional<JobEditState>& typed);
  // Before the layouts are shown or printed: when the layout file exists and its layouts were made
  // for another version of the job on screen, offers to optimize again (Yes optimizes, No goes on,
  // Cancel stops). True when the command goes on with the layouts as they are.
  bool layoutsFitOrGoOn();
  void moveGridCursor(bool backwards);  // Enter, Tab and F5 in the grid
  void checkCellOnLeavingGrid();
  void checkDate();
  void markModified() { modified_ = true; }
  void targetYieldChanged(int value);
  void cutWidthChanged(int value);
  void focusChanged(QWidget* old, QWidget* now);
  template <typename F>
  void command(F&& f);
  void notAvailable(const char* what);
  int currentYear() const;
  std::array<QLineEdit*, 7> totalsEdits() const;

  AppContext& ctx_;
  SettingsFile settings_;
  DateStyle dateStyle_;
  bool modified_ = false;
  QString programDir_;
  uint16_t targetYield_ = 99;
  bool centred_ = false;
  QUndoStack* undoStack_ = nullptr;
  JobEditState editBase_;  // the state the last step of the history left
  bool applyingEdits_ = false;
  int editSession_ = 0;  // changes when the cursor or the focus moves: edits merge only within one

  // Menus and their actions.
  QAction* newAction = nullptr;
  QAction* openAction = nullptr;
  QAction* saveAction = nullptr;
  QAction* saveAsAction = nullptr;
  QAction* printLayoutsAction = nullptr;
  QAction* printPieceListAction = nullptr;
  QAction* printLabelsAction = nullptr;
  QAction* printerSetupAction = nullptr;
  std::array<QAction*, kRecentFileSlots> recentFileActions{};  // recentFileAction1 .. recentFileAction5
  QAction* recentFilesSeparator = nullptr;
  QAction* exitAction = nullptr;
  QAction* modifyAction = nullptr;
  QAction* optimizeAction = nullptr;
  QAction* fewestSheetsAction = nullptr;
  QAction* useRemaindersAction = nullptr;   // checkable: the plan may cut the stored remainders
  QAction* standardSheetsAction = nullptr;  // checkable: the plan may buy standard and half sheets
  QAction* planTimeLimitAction = nullptr;
  QAction* showPieceNumbersAction = nullptr;
  QAction* searchThreadsAction = nullptr;
  QAction* remaindersAction = nullptr;
  QAction* aboutAction = nullptr;
  QAction* importPiecesAction = nullptr;
  QAction* exportPiecesAction = nullptr;
  QAction* undoAction = nullptr;
  QAction* redoAction = nullptr;
  QAction* copyAction = nullptr;
  QAction* pasteAction = nullptr;
  QAction* insertRowAction = nullptr;
  QAction* deleteRowAction = nullptr;
  QAction* moveRowUpAction = nullptr;
  QAction* moveRowDownAction = nullptr;
  QAction* duplicateRowAction = nullptr;

  // The toolbar.
  QFrame* toolbarPanel = nullptr;
  QToolButton* newButton = nullptr;
  QToolButton* openButton = nullptr;
  QToolButton* saveButton = nullptr;
  QToolButton* saveAsButton = nullptr;
  QToolButton* printButton = nullptr;
  QToolButton* printerSetupButton = nullptr;
  QToolButton* modifyButton = nullptr;
  QToolButton* optimizeButton = nullptr;
  QToolButton* exitButton = nullptr;
  QToolButton* aboutButton = nullptr;
  QLabel* fileNameLabel = nullptr;

  // The job.
  QFrame* jobPanel = nullptr;
  QLineEdit* jobDescriptionEdit = nullptr;
  QLineEdit* dateEdit = nullptr;
  QLineEdit* sheetEdit = nullptr;
  QToolButton* changeSheetButton = nullptr;
  PieceGrid* pieceGrid = nullptr;
  QLineEdit* totalSheetsEdit = nullptr;
  QLineEdit* totalPiecesEdit = nullptr;
  QLineEdit* piecesUsedEdit = nullptr;
  QLineEdit* totalYieldEdit = nullptr;
  QLineEdit* totalWasteEdit = nullptr;
  QLineEdit* totalSurfaceEdit = nullptr;
  QLineEdit* surfaceUsedEdit = nullptr;
  QLabel* totalsNoticeLabel = nullptr;  // shown while the totals belong to an earlier piece list
  QSpinBox* targetYieldSpin = nullptr;
  QSpinBox* cutWidthSpin = nullptr;
};

}  // namespace qv::gui
