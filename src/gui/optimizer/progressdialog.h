#pragma once

// The progress window TDoProcess: a small borderless modal window that runs the whole optimization
// of the prepared job while it is shown, reports its progress and closes itself half a second after
// the run.
//
// How a caller uses it: PrepareJob, set TargetYield (and ProgramDir), then exec(). When exec()
// returns, the job in memory and in the quote file hold the run's totals and the layout file holds
// the layouts. Pieces the run could not place are reported in one information box after the window
// has closed; a file error of the run is shown in one error box (exec) or raised to the caller
// (ExecuteOrThrow), and the job in memory is then the one from before the run.
//
// The run executes on a worker thread, so that the window repaints and its buttons answer at all
// times; nobody else may touch the session while the window is shown.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/optimizer/control.h"
#include "core/optimizer/run.h"
#include "core/optimizer/search.h"
#include "gui/common/context.h"
#include "gui/viewer/layoutviewer.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace qv::gui {

inline constexpr const char* kStopQuestion = "Stop this Optimization?\r\rAll previous sheets will lost!";
inline constexpr const char* kSkipQuestion =
    "Skip this sheet optimization?\r\rThis Yield will be stored\rand then continue with next sheet";

// The text of the information box about pieces a run left unplaced ("" when every piece is placed).
std::string unplacedPiecesText(const RunResult& result);

class ProgressDialog : public QDialog {
  Q_OBJECT
 public:
  explicit ProgressDialog(AppContext& ctx, QWidget* parent = nullptr);
  ~ProgressDialog() override;

  // Set by the caller before every showing.
  uint16_t TargetYield = 90;
  QString ProgramDir;  // handed over by the callers; the run does not use it

  // The sheet search of the next run; makeDefaultSheetSearch() when unset (tests give their own).
  std::function<std::unique_ptr<SheetSearch>()> SearchFactory;

  QFrame* Panel1;
  QFrame* Bevel1;  // the framed area around the picture and the counters
  QLabel* Imagen;
  QLabel* Label1;        // sheets used
  QLabel* Label2;        // pieces used
  QLabel* Label3;        // elapsed time
  QLabel* Label4;        // waste of the current sheet's best layout
  QLabel* Label7;        // target yield
  QPushButton* BitBtn1;  // &Stop (Escape)
  QPushButton* BitBtn2;  // S&kip Sheet
  QTimer* Timer1;        // closes the window after the run

  // Shows the window modally and runs the optimization; then reports the pieces left unplaced, or
  // the run's error in one box. Accepted after a run that ended normally (stopped included),
  // Rejected after a failed one.
  int exec() override;
  // The same, but a failed run's exception is raised to the caller instead of being shown.
  void ExecuteOrThrow();
  // Ignored while the run works: only the run closes the window.
  void reject() override;

  // The last run: whether it is still working, its result, its error.
  bool running() const { return running_; }
  const std::optional<RunResult>& lastResult() const { return result_; }
  std::exception_ptr lastError() const { return error_; }

  // Event handlers.
  void FormCreate();
  void FormActivate();
  void Timer1Timer();
  void BitBtn1Click();
  void BitBtn2Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // What the run reported last, written on the run's thread and read by the label refresh.
  class Progress : public RunObserver {
   public:
    void runStarted(const RunProgress& p, uint16_t targetYield) override;
    void bestWaste(double wastePercent) override;
    void elapsed(double seconds) override;
    void layoutStored(const RunProgress& p) override;

    struct Values {
      bool stored = false;  // a layout was stored: the counters replace the starting texts
      int64_t sheets = 0;
      int64_t pieces = 0;
      int64_t totalPieces = 0;
      std::optional<double> waste;
      std::optional<double> elapsed;
    };
    // The values since the last take, or nothing when none changed.
    std::optional<Values> take();
    void clear();

   private:
    std::mutex mutex_;
    Values values_;
    bool changed_ = false;
  };

  int showModal(bool showErrors);
  void ask(const char* question, MsgIcon icon, bool stop);
  void refreshLabels();
  void runFinished();
  void finishWorker();

  AppContext& ctx_;
  Progress progress_;
  QTimer* refresh_;
  std::unique_ptr<SheetSearch> search_;
  std::unique_ptr<OptimizerEngine> engine_;
  std::thread worker_;
  bool activated_ = false;  // the run of this showing has begun
  bool running_ = false;    // from the start of the run until it has finished
  bool asking_ = false;     // a Stop or Skip question is open
  bool finished_ = false;   // the run of this showing has finished
  Job jobBefore_{};
  RemainingQuantities restantesBefore_{};
  // Handed from the run's thread to the window's (read after the worker has been joined).
  std::optional<RunResult> pendingResult_;
  std::exception_ptr pendingError_;
  std::optional<RunResult> result_;
  std::exception_ptr error_;
};

// The viewer's optimization run (its optimizeAndShow and its add-sheets command) through this window,
// with the viewer's target yield and program folder. A file error of the run is raised to the
// viewer's command, which shows it.
LayoutViewer::OptimizationRun viewerRunThrough(ProgressDialog& process);

}  // namespace qv::gui
