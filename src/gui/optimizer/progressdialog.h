#pragma once

// The progress window: a small borderless modal window that runs the whole optimization of the
// prepared job while it is shown, reports its progress and closes itself half a second after the
// run.
//
// How a caller uses it: prepare the job (prepareSessionJob), set the target yield (and the program
// folder), then exec(). The run works on a copy of the session's job, table, sheet source and
// working folder, on a worker thread, so that the window repaints and its buttons answer at all
// times. When the run has ended, the window keeps its result on its own thread (applyRun): the
// layout file holds the layouts, and the job in memory and in the quote file holds the run's totals.
// Pieces the run could not place are reported in one information box after the window has closed;
// a file error of the run is shown in one error box (exec) or raised to the caller (execOrThrow),
// and the job in memory and its files are then as they were before the run.
//
// In the fewest-sheets mode the window plans the whole job instead (FewestSheetsPlanner, with the
// plan options set before the showing): its labels show the best plan's sheets, the proven bound and
// the time, Skip is hidden, and Stop ends the search with the best plan found so far. The plan is
// kept as a per-sheet run's result is. A plan over the shop's stock (PlanOptions::overStock) shows
// the new sheets, the remainders cut and the bound in new sheets instead, one row taller; with the
// standard sheets (or new sheets of several sizes reported) also the new area, and the bound in
// area when the sizes are several, two rows taller and a little wider. A plain plan looks as ever.

#include <QDialog>
#include <QFutureWatcher>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "core/optimizer/control.h"
#include "core/optimizer/run.h"
#include "core/optimizer/search.h"
#include "core/planner/fewestsheets.h"
#include "gui/common/context.h"
#include "gui/viewer/layoutviewer.h"

class QElapsedTimer;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace qv::gui {

// The questions of Stop and Skip, as written (the window asks them in the user's language: their
// context is "ProgressDialog", as that of the box of the pieces left).
inline constexpr const char* kStopQuestion =
    QT_TRANSLATE_NOOP("ProgressDialog", "Stop this Optimization?\r\rAll previous sheets will lost!");
inline constexpr const char* kSkipQuestion = QT_TRANSLATE_NOOP(
    "ProgressDialog", "Skip this sheet optimization?\r\rThis Yield will be stored\rand then continue with next sheet");

// The text of the information box about pieces a run left unplaced ("" when every piece is placed),
// each row by the number the user knows it (UnplacedRow::row: for the add-sheets command's run, the
// job's own row), in `language` (the rows' reasons are in the language of the run).
std::string unplacedPiecesText(const RunResult& result, const Language& language = programWords());

class ProgressDialog : public QDialog {
  Q_OBJECT
 public:
  // What the window runs: the per-sheet optimization, or the fewest-sheets plan of the whole job.
  enum class Mode { PerSheet, FewestSheets };

  explicit ProgressDialog(AppContext& ctx, QWidget* parent = nullptr);
  ~ProgressDialog() override;

  // Set by the caller before every showing: the target yield in per cent ("Optimization to 90%").
  void setTargetYield(uint16_t percent) { targetYield_ = percent; }
  uint16_t targetYield() const { return targetYield_; }
  // The program's folder, handed over by the callers; the run does not use it.
  void setProgramDir(const QString& dir) { programDir_ = dir; }
  const QString& programDir() const { return programDir_; }
  // The sheet search of the next run; makeDefaultSheetSearch() when unset (tests give their own).
  void setSearchFactory(std::function<std::unique_ptr<SheetSearch>()> factory) { searchFactory_ = std::move(factory); }
  // Set by the caller before every showing (viewerRunThrough, viewerPlanThrough): what the next run
  // is, and the plan's options for the fewest-sheets mode.
  void setMode(Mode mode) { mode_ = mode; }
  Mode mode() const { return mode_; }
  void setPlanOptions(const PlanOptions& options) { planOptions_ = options; }
  const PlanOptions& planOptions() const { return planOptions_; }
  // The fewest-sheets mode's plan, on the worker thread: FewestSheetsPlanner::plan when unset (tests
  // give their own, which reports through `observer` and takes Stop from `control`). It receives the
  // plan options with the settings' search threads.
  using PlanRun = std::function<RunResult(const RunInput& input, const PlanOptions& options, PlanObserver& observer,
                                          RunControl& control)>;
  void setPlanRun(PlanRun run) { planRun_ = std::move(run); }
  // The settings file whose "Search Threads" the default search of every run uses (read when the
  // run starts; none: one thread per processor core).
  void setSettingsFile(const QString& file) { settingsFile_ = file; }

  // Shows the window modally and runs the optimization; then reports the pieces left unplaced, or
  // the run's error in one box. Accepted after a run that ended normally (stopped included),
  // Rejected after a failed one.
  int exec() override;
  // The same, but a failed run's exception is raised to the caller instead of being shown.
  void execOrThrow();
  // Ignored while the run works: only the run closes the window.
  void reject() override;

  // The last run: whether it is still working, its result, its error.
  bool running() const { return running_; }
  const std::optional<RunResult>& lastResult() const { return result_; }
  std::exception_ptr lastError() const { return error_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // What the run reported last, written on the run's thread and read by the label refresh.
  class Progress : public PlanObserver {
   public:
    void runStarted(const RunProgress& p, uint16_t targetYield) override;
    void bestWaste(double wastePercent) override;
    void elapsed(double seconds) override;
    void layoutStored(const RunProgress& p) override;
    void planProgress(const PlanProgress& p) override;

    struct Values {
      bool stored = false;  // a layout was stored: the counters replace the starting texts
      int64_t sheets = 0;
      int64_t pieces = 0;
      int64_t totalPieces = 0;
      std::optional<double> waste;
      std::optional<double> elapsed;
      std::optional<PlanProgress> plan;  // the plan's latest report (fewest-sheets mode)
    };
    // The values since the last take, or nothing when none changed.
    std::optional<Values> take();
    void clear();

   private:
    std::mutex mutex_;
    Values values_;
    bool changed_ = false;
  };

  // What the worker hands back: the run's result, or its error.
  struct RunOutcome {
    std::optional<RunResult> result;
    std::exception_ptr error;
  };

  int showModal(bool showErrors);
  void startRun();
  void refreshLabels();
  void runFinished();
  void closeAfterRun();
  void askStop();
  void askSkip();
  void ask(const char* question, MsgIcon icon, bool stop);
  void showMode();  // the labels and buttons of the mode, at the start of a run
  // The window's size and rows for the mode: the plan over the stock adds the remainders' row
  // and, with `areaRows`, the new area's (and room for the bound in area); the window keeps its
  // centre.
  void placeRows(bool areaRows);
  void placeTarget();                           // the target's label, wide enough for its text
  void showPlan(const PlanProgress& progress);  // the fewest-sheets mode's labels
  RunControl* runControl();                     // the control of the run in work, or null

  AppContext& ctx_;
  uint16_t targetYield_ = 90;
  QString programDir_;
  std::function<std::unique_ptr<SheetSearch>()> searchFactory_;
  Mode mode_ = Mode::PerSheet;
  PlanOptions planOptions_;
  PlanRun planRun_;
  QString settingsFile_;

  QFrame* panel;
  QFrame* counterFrame;  // the framed area around the picture and the counters
  QLabel* pictureLabel;
  QLabel* sheetsLabel;
  QLabel* piecesLabel;
  QLabel* elapsedLabel;
  QLabel* wasteLabel;  // waste of the current sheet's best layout
  QLabel* targetLabel;
  QLabel* newAreaLabel;     // the plan over the stock: m² of its new sheets
  QLabel* remaindersLabel;  // the plan over the stock: the remainders it cuts
  QPushButton* stopButton;  // &Stop (Escape)
  QPushButton* skipButton;  // S&kip Sheet
  QTimer* closeTimer;       // closes the window after the run
  QTimer* refreshTimer;     // brings the labels up to date while the run works

  Progress progress_;
  std::unique_ptr<SheetSearch> search_;
  std::unique_ptr<Optimizer> optimizer_;
  std::unique_ptr<FewestSheetsPlanner> planner_;  // the fewest-sheets mode's run
  std::unique_ptr<QElapsedTimer> planClock_;      // the plan's time, shown while it works
  int64_t bestPlanSheets_ = 0;                    // sheets of the best plan reported in this run
  bool areaRows_ = false;                         // the new area's row is shown
  QFutureWatcher<RunOutcome> worker_;
  bool activated_ = false;  // the run of this showing has begun
  bool running_ = false;    // from the start of the run until its result is kept
  bool asking_ = false;     // a Stop or Skip question is open
  bool finished_ = false;   // the run of this showing has finished
  std::optional<RunResult> result_;
  std::exception_ptr error_;
};

// The viewer's optimization run (its optimizeAndShow and its add-sheets command) through this window,
// with the viewer's target yield and program folder. A file error of the run is raised to the
// viewer's command, which shows it.
LayoutViewer::OptimizationRun viewerRunThrough(ProgressDialog& process);
// The viewer's fewest-sheets plan (its planAndShow) through this window, with the plan options that
// `options` gives when the plan starts (without it, those the window was given).
LayoutViewer::OptimizationRun viewerPlanThrough(ProgressDialog& process, std::function<PlanOptions()> options = {});

}  // namespace qv::gui
