#include "gui/optimizer/progressdialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/base/format.h"
#include "core/model/settingsfile.h"
#include "core/optimizer/default_search.h"
#include "core/viewer/plantexts.h"
#include "gui/app/resources.h"
#include "gui/common/disabledreason.h"
#include "gui/viewer/layoutviewer.h"

namespace qv::gui {

namespace {

constexpr int kClientWidth = 274;
constexpr int kClientHeight = 138;
constexpr int kRefreshMs = 50;  // the labels follow the run at most 20 times a second
constexpr int kCloseDelayMs = 500;
constexpr std::size_t kMaxListedRows = 20;
constexpr int kElapsedWidth = 215 - 88 - 4;  // beside the waste
constexpr int kPlanElapsedWidth = 170;       // the plan's time and its limit, without the waste
constexpr int kRowsLeft = 88;                // the counters' rows, right of the picture
constexpr int kFirstRowTop = 35;
constexpr int kRowStep = 19;
constexpr int kPlainRows = 3;  // sheets, pieces (or the plan's bound), time
constexpr int kRowWidth = 170;
constexpr int kSheetsWidth = 125;  // the sheets' row of the per-sheet run
constexpr int kTargetLeft = 49;    // the target's label, its text at the right
constexpr int kTargetWidth = 152;
constexpr int kAreaWider = 40;  // the window with the area rows: room for "Area Bound : 9999.99 m2 proven"

// The style hint picks a similar font where the family is not installed.
QFont fontOf(const char* family, int pixels, bool bold, QFont::StyleHint hint) {
  QFont f(QString::fromLatin1(family));
  f.setStyleHint(hint);
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

QLabel* makeLabel(QWidget* parent, const char* name, int x, int y, const QFont& font) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFont(font);
  l->move(x, y);
  QPalette p = l->palette();
  // The text is black whatever the palette of the desktop theme says.
  p.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(p);
  return l;
}

// The picture: the program's icon, a sheet with cut pieces, fitted into the picture's box.
QPixmap sheetPicture(QSize box, qreal ratio) {
  quorvaneInitResources();
  // The pixmap is allocated in device pixels and then told its ratio, so the painting below counts
  // in logical pixels and stays sharp on scaled screens. A missing icon leaves the picture
  // transparent.
  QPixmap out(box * ratio);
  out.setDevicePixelRatio(ratio);
  out.fill(Qt::transparent);
  const QPixmap icon(QStringLiteral(":/icons/quorvane-256.png"));
  if (icon.isNull()) return out;
  // The largest centred square: in the 64 by 57 box the side is 57, drawn at x (64 - 57) / 2 = 3
  // and y 0.
  const int side = std::min(box.width(), box.height());
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(QRect((box.width() - side) / 2, (box.height() - side) / 2, side, side), icon);
  return out;
}

}  // namespace

std::string unplacedPiecesText(const RunResult& result, const Language& language) {
  if (result.unplaced.empty()) return {};
  // The rows grouped by their reason, the reasons in the order of their first row.
  std::vector<std::pair<std::string, std::vector<const UnplacedRow*>>> groups;
  for (const UnplacedRow& u : result.unplaced) {
    auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& x) { return x.first == u.text; });
    if (g == groups.end()) {
      groups.emplace_back(u.text, std::vector<const UnplacedRow*>{});
      g = groups.end() - 1;
    }
    g->second.push_back(&u);
  }
  std::string text = runEndText(result, language);
  std::size_t listed = 0;
  for (const auto& [reason, rows] : groups) {
    if (listed == kMaxListedRows) break;
    text +=
        "\r\r" + format(language.translate("ProgressDialog", "Pieces not placed because %s:").c_str(), reason.c_str());
    for (const UnplacedRow* u : rows) {
      if (listed == kMaxListedRows) break;
      text += "\r" + format(u->quantity == 1 ? language.translate("ProgressDialog", "Row %d: %lld piece").c_str()
                                             : language.translate("ProgressDialog", "Row %d: %lld pieces").c_str(),
                            u->row, static_cast<long long>(u->quantity));
      ++listed;
    }
  }
  if (listed < result.unplaced.size())
    text += "\r\r" + format(language.translate("ProgressDialog", "and %d more rows").c_str(),
                            static_cast<int>(result.unplaced.size() - listed));
  return text;
}

// ---------------------------------------------------------------------------------------------
// Progress, as the run reports it on its own thread

void ProgressDialog::Progress::runStarted(const RunProgress& p, uint16_t) {
  // Everything of the run before is dropped, so an old waste or sheet count cannot show up in the
  // labels of the new one.
  std::lock_guard lock(mutex_);
  const std::optional<PlanProgress> plan = values_.plan;  // a plan's starting run keeps the plan's report
  values_ = Values{};
  values_.plan = plan;
  values_.totalPieces = p.totalPieces;
  changed_ = true;
}

void ProgressDialog::Progress::bestWaste(double wastePercent) {
  std::lock_guard lock(mutex_);
  values_.waste = wastePercent;
  changed_ = true;
}

void ProgressDialog::Progress::elapsed(double seconds) {
  std::lock_guard lock(mutex_);
  values_.elapsed = seconds;
  changed_ = true;
}

void ProgressDialog::Progress::layoutStored(const RunProgress& p) {
  std::lock_guard lock(mutex_);
  // Until a layout is stored the counts mean nothing, and refreshLabels leaves the starting texts
  // of those two labels.
  values_.stored = true;
  values_.sheets = p.sheetsUsed;
  values_.pieces = p.piecesUsed;
  values_.totalPieces = p.totalPieces;
  changed_ = true;
}

void ProgressDialog::Progress::planProgress(const PlanProgress& p) {
  std::lock_guard lock(mutex_);
  values_.plan = p;
  changed_ = true;
}

// Hands over the newest values once, and nothing when no report came since the last call. Reports
// that arrive between two calls overwrite each other, so a fast run does not flood the window.
std::optional<ProgressDialog::Progress::Values> ProgressDialog::Progress::take() {
  std::lock_guard lock(mutex_);
  if (!changed_) return std::nullopt;
  changed_ = false;
  return values_;
}

void ProgressDialog::Progress::clear() {
  std::lock_guard lock(mutex_);
  values_ = Values{};
  changed_ = false;
}

// ---------------------------------------------------------------------------------------------
// The window

namespace {

// The error in flight as the window reports it: an unknown one gets a text of its own.
std::exception_ptr currentError() {
  try {
    throw;
  } catch (const std::exception&) {
    return std::current_exception();
  } catch (...) {
    return std::make_exception_ptr(std::runtime_error(
        QCoreApplication::translate("ProgressDialog", "The optimization ended with an unknown error.").toStdString()));
  }
}

}  // namespace

ProgressDialog::ProgressDialog(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx) {
  setObjectName(QStringLiteral("progressDialog"));
  setModal(true);
  setFixedSize(kClientWidth, kClientHeight);

  panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("panel"));
  panel->setGeometry(0, 0, kClientWidth, kClientHeight);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(2);

  counterFrame = new QFrame(panel);
  counterFrame->setObjectName(QStringLiteral("counterFrame"));
  counterFrame->setGeometry(8, 24, 257, 73);
  counterFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  counterFrame->setLineWidth(1);

  pictureLabel = new QLabel(panel);
  pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
  pictureLabel->setGeometry(16, 32, 64, 57);
  pictureLabel->setPixmap(sheetPicture(pictureLabel->size(), devicePixelRatio()));

  const QFont arial = fontOf("Arial", 12, false, QFont::SansSerif);
  const QFont courier = fontOf("Courier New", 12, false, QFont::TypeWriter);
  targetLabel = makeLabel(panel, "targetLabel", kTargetLeft, 6, fontOf("Courier New", 13, true, QFont::TypeWriter));
  targetLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  targetLabel->resize(kTargetWidth, 16);
  sheetsLabel = makeLabel(panel, "sheetsLabel", 88, 35, arial);
  piecesLabel = makeLabel(panel, "piecesLabel", 88, 54, arial);
  elapsedLabel = makeLabel(panel, "elapsedLabel", 88, 73, arial);
  for (QLabel* l : {sheetsLabel, piecesLabel, elapsedLabel}) l->resize(125, 15);
  piecesLabel->resize(170, 15);
  wasteLabel = makeLabel(panel, "wasteLabel", 215, 72, courier);
  wasteLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  wasteLabel->resize(42, 15);
  // The waste sits at the right of the elapsed time: keep the two from overlapping.
  elapsedLabel->resize(kElapsedWidth, 15);
  wasteLabel->raise();
  // The plan over the stock's own rows, placed by placeRows.
  newAreaLabel = makeLabel(panel, "newAreaLabel", kRowsLeft, kFirstRowTop, arial);
  remaindersLabel = makeLabel(panel, "remaindersLabel", kRowsLeft, kFirstRowTop, arial);
  for (QLabel* l : {newAreaLabel, remaindersLabel}) {
    l->resize(kRowWidth, 15);
    l->hide();
  }

  stopButton = new QPushButton(tr("&Stop"), panel);
  stopButton->setObjectName(QStringLiteral("stopButton"));
  stopButton->setGeometry(8, 104, 127, 25);
  stopButton->setFont(arial);
  skipButton = new QPushButton(tr("S&kip Sheet"), panel);
  skipButton->setObjectName(QStringLiteral("skipButton"));
  skipButton->setGeometry(138, 104, 127, 25);
  skipButton->setFont(arial);
  stopButton->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
  skipButton->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
  connect(stopButton, &QPushButton::clicked, this, &ProgressDialog::askStop);
  connect(skipButton, &QPushButton::clicked, this, &ProgressDialog::askSkip);
  DisabledReason::of(stopButton).setReason(tr("Stop is under way: the plan is being completed from the layouts found"));

  closeTimer = new QTimer(this);
  closeTimer->setObjectName(QStringLiteral("closeTimer"));
  closeTimer->setInterval(kCloseDelayMs);
  closeTimer->setSingleShot(true);
  connect(closeTimer, &QTimer::timeout, this, &ProgressDialog::closeAfterRun);

  refreshTimer = new QTimer(this);
  refreshTimer->setObjectName(QStringLiteral("refreshTimer"));
  refreshTimer->setInterval(kRefreshMs);
  connect(refreshTimer, &QTimer::timeout, this, &ProgressDialog::refreshLabels);

  connect(&worker_, &QFutureWatcherBase::finished, this, &ProgressDialog::runFinished);
  planClock_ = std::make_unique<QElapsedTimer>();
}

ProgressDialog::~ProgressDialog() {
  // The worker uses the planner or optimizer through a plain pointer, so it has to end before the
  // members are destroyed. Stop is requested before resume, because a paused run must wake up to
  // notice it.
  if (worker_.isRunning()) {
    // Only when the window goes away during a run: end the run and wait for it.
    if (RunControl* control = runControl()) {
      control->requestStop();
      control->resume();
    }
    worker_.waitForFinished();
  }
}

int ProgressDialog::exec() { return showModal(true); }

// For callers that handle the error themselves. The message about unplaced pieces is still shown
// here after a successful run.
void ProgressDialog::execOrThrow() {
  showModal(false);
  if (error_) std::rethrow_exception(error_);
}

int ProgressDialog::showModal(bool showErrors) {
  result_.reset();
  error_ = nullptr;
  finished_ = false;
  QDialog::exec();
  if (!finished_) {
    // The window closed without a run (it could not be shown): nothing was changed.
    return QDialog::Rejected;
  }
  if (error_) {
    if (showErrors) {
      try {
        std::rethrow_exception(error_);
      } catch (const std::exception& e) {
        ctx_.dialogs.showException(e);
      }
    }
    return QDialog::Rejected;
  }
  if (result_) {
    const std::string text = unplacedPiecesText(*result_, *ctx_.session.language);
    if (!text.empty()) ctx_.dialogs.message(text, MsgIcon::Information, MsgButtons::Ok);
  }
  return QDialog::Accepted;
}

void ProgressDialog::showEvent(QShowEvent* e) {
  // The rows of the run about to begin, before the window is centred.
  if (!activated_) placeRows(mode_ == Mode::FewestSheets && planOptions_.standardSheets);
  if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  QDialog::showEvent(e);
  if (!activated_) {
    // The run begins once the window is on the screen; a later activation does nothing.
    activated_ = true;
    QMetaObject::invokeMethod(this, &ProgressDialog::startRun, Qt::QueuedConnection);
  }
}

void ProgressDialog::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  // Being hidden by the program arms the next show for a new run. A spontaneous hide, such as
  // minimizing, comes from the window system and does not count, nor does a hide during a run.
  if (!running_ && !e->spontaneous()) activated_ = false;
}

// startRun resets both before it creates one, so at most one of them exists. Null before the first
// run.
RunControl* ProgressDialog::runControl() {
  if (planner_) return &planner_->control();
  if (optimizer_) return &optimizer_->control();
  return nullptr;
}

void ProgressDialog::placeRows(bool areaRows) {
  const bool stock = mode_ == Mode::FewestSheets && planOptions_.overStock();
  areaRows_ = stock && areaRows;
  std::vector<QLabel*> rows{sheetsLabel};
  if (areaRows_) rows.push_back(newAreaLabel);
  if (stock) rows.push_back(remaindersLabel);
  rows.push_back(piecesLabel);
  rows.push_back(elapsedLabel);
  newAreaLabel->setVisible(areaRows_);
  remaindersLabel->setVisible(stock);
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->move(kRowsLeft, kFirstRowTop + static_cast<int>(i) * kRowStep);
  wasteLabel->move(wasteLabel->x(), elapsedLabel->y() - 1);

  const int taller = (static_cast<int>(rows.size()) - kPlainRows) * kRowStep;
  const int wider = areaRows_ ? kAreaWider : 0;
  // A plan's sheets have the row to themselves (the waste is the per-sheet run's).
  sheetsLabel->resize(mode_ == Mode::FewestSheets ? kRowWidth + wider : kSheetsWidth, 15);
  for (QLabel* l : {newAreaLabel, remaindersLabel, piecesLabel}) l->resize(kRowWidth + wider, 15);

  const QPoint centre = pos() + QPoint(width() / 2, height() / 2);
  setFixedSize(kClientWidth + wider, kClientHeight + taller);
  panel->setGeometry(0, 0, kClientWidth + wider, kClientHeight + taller);
  counterFrame->setGeometry(8, 24, 257 + wider, 73 + taller);
  pictureLabel->move(16, 32 + taller / 2);
  placeTarget();
  stopButton->move(8, 104 + taller);
  skipButton->move(138 + wider, 104 + taller);
  if (mode_ == Mode::FewestSheets) stopButton->resize(counterFrame->width(), 25);  // Stop alone, as wide as both
  if (isVisible()) move(centre - QPoint(width() / 2, height() / 2));
}

void ProgressDialog::placeTarget() {
  // A text longer than the label (in another language) widens it to the left, the right edge kept.
  const int right = kTargetLeft + (areaRows_ ? kAreaWider : 0) / 2 + kTargetWidth;
  const int text = targetLabel->fontMetrics().horizontalAdvance(targetLabel->text()) + 2;
  const int width = std::min(std::max(kTargetWidth, text), right - counterFrame->x());
  targetLabel->setGeometry(right - width, 6, width, 16);
}

void ProgressDialog::showPlan(const PlanProgress& p) {
  bestPlanSheets_ = p.bestSheets;
  const Language& language = *ctx_.session.language;
  if (!planOptions_.overStock()) {
    sheetsLabel->setText(QString::fromStdString(bestPlanText(p.bestSheets, language)));
    piecesLabel->setText(QString::fromStdString(planBoundProgressText(p.lowerBound, p.bestSheets, language)));
    return;
  }
  // New sheets of several sizes are counted in area too.
  if (p.severalSizes && !areaRows_) placeRows(true);
  const StockPlanLabels labels = stockPlanLabels(p, language);
  sheetsLabel->setText(QString::fromStdString(labels.newSheets));
  newAreaLabel->setText(QString::fromStdString(labels.newArea));
  remaindersLabel->setText(QString::fromStdString(labels.remainders));
  piecesLabel->setText(QString::fromStdString(labels.bound));
}

void ProgressDialog::showMode() {
  const bool plan = mode_ == Mode::FewestSheets;
  skipButton->setVisible(!plan);
  wasteLabel->setVisible(!plan);
  stopButton->setEnabled(true);
  // Stop alone takes the width of both buttons.
  stopButton->resize(plan ? counterFrame->width() : 127, 25);
  DisabledReason::of(stopButton).setHint(plan ? tr("Stop the search and keep the best plan found so far") : QString());
  elapsedLabel->resize(plan ? kPlanElapsedWidth : kElapsedWidth, 15);
  const Language& language = *ctx_.session.language;
  if (plan) {
    showPlan(PlanProgress{});
    elapsedLabel->setText(QString::fromStdString(planElapsedText(0, planOptions_.timeLimitSeconds, language)));
    targetLabel->setText(
        QString::fromStdString(planOptions_.overStock() ? stockPlanTargetText(language) : planTargetText(language)));
    placeTarget();
    return;
  }
  sheetsLabel->setText(QString::fromStdString(sheetsText(0, language)));
  piecesLabel->setText(QString::fromStdString(piecesText(0, 0, language)));
  elapsedLabel->setText(QString::fromStdString(elapsedText(0)));
  wasteLabel->setText(QString::fromStdString(wasteText(100.0, language)));
  targetLabel->setText(QString::fromStdString(targetText(targetYield_, language)));
  placeTarget();
}

void ProgressDialog::startRun() {
  if (running_ || finished_ || !isVisible()) return;
  closeTimer->stop();
  showMode();

  optimizer_.reset();
  planner_.reset();
  progress_.clear();
  bestPlanSheets_ = 0;
  if (mode_ == Mode::FewestSheets) {
    planner_ = std::make_unique<FewestSheetsPlanner>();
    planner_->setObserver(&progress_);
    running_ = true;
    planClock_->start();
    refreshTimer->start();
    repaint();
    PlanOptions options = planOptions_;
    options.searchThreads = settingsFile_.isEmpty() ? 0 : SettingsFile(settingsFile_.toStdString()).searchThreads();
    worker_.setFuture(QtConcurrent::run([planner = planner_.get(), run = planRun_, observer = &progress_, options,
                                         input = runInputFor(ctx_.session, targetYield_)] {
      RunOutcome outcome;
      try {
        outcome.result = run ? run(input, options, *observer, planner->control()) : planner->plan(input, options);
      } catch (...) {
        outcome.error = currentError();
      }
      return outcome;
    }));
    return;
  }

  const int threads = settingsFile_.isEmpty() ? 0 : SettingsFile(settingsFile_.toStdString()).searchThreads();
  search_ = searchFactory_ ? searchFactory_() : makeDefaultSheetSearch(threads);
  optimizer_ = std::make_unique<Optimizer>(*search_);
  optimizer_->setObserver(&progress_);
  progress_.clear();
  running_ = true;
  refreshTimer->start();
  repaint();
  // The run works on its own copy of what it needs; the result is kept in runFinished, here.
  worker_.setFuture(QtConcurrent::run([optimizer = optimizer_.get(), input = runInputFor(ctx_.session, targetYield_)] {
    RunOutcome outcome;
    try {
      outcome.result = optimizer->run(input);
    } catch (...) {
      outcome.error = currentError();
    }
    return outcome;
  }));
}

void ProgressDialog::refreshLabels() {
  if (mode_ == Mode::FewestSheets) {
    // The plan's time follows the window's clock, whatever the planner reports meanwhile.
    if (running_ && planClock_->isValid())
      elapsedLabel->setText(QString::fromStdString(planElapsedText(
          static_cast<double>(planClock_->elapsed()) / 1000.0, planOptions_.timeLimitSeconds, *ctx_.session.language)));
    const std::optional<Progress::Values> v = progress_.take();
    if (v && v->plan) showPlan(*v->plan);
    return;
  }
  const std::optional<Progress::Values> v = progress_.take();
  if (!v) return;
  const Language& language = *ctx_.session.language;
  if (v->stored) {
    sheetsLabel->setText(QString::fromStdString(sheetsText(v->sheets, language)));
    piecesLabel->setText(QString::fromStdString(piecesText(v->pieces, v->totalPieces, language)));
  }
  if (v->waste) wasteLabel->setText(QString::fromStdString(wasteText(*v->waste, language)));
  if (v->elapsed) elapsedLabel->setText(QString::fromStdString(elapsedText(*v->elapsed)));
}

void ProgressDialog::runFinished() {
  RunOutcome outcome = worker_.result();
  refreshTimer->stop();
  refreshLabels();
  error_ = outcome.error;
  // The labels end on the plan kept, whatever was reported last.
  if (outcome.result && mode_ == Mode::FewestSheets) showPlan(planProgressOf(*outcome.result));
  if (outcome.result) {
    // The files and the session take the result; a file error leaves them as they were.
    try {
      applyRun(ctx_.session, *outcome.result);
      result_ = std::move(outcome.result);
    } catch (...) {
      error_ = currentError();
    }
  }
  running_ = false;
  finished_ = true;
  // While a question is still open the window closes after it.
  if (!asking_) closeTimer->start();
}

void ProgressDialog::closeAfterRun() {
  closeTimer->stop();
  // ask starts the timer again once the question is answered.
  if (asking_) return;
  QDialog::done(error_ ? QDialog::Rejected : QDialog::Accepted);
}

void ProgressDialog::ask(const char* question, MsgIcon icon, bool stop) {
  if (!running_ || asking_ || !runControl()) return;
  RunControl& control = *runControl();
  // The search holds at its next step while the question is open, so that the answer applies to
  // the sheet it was asked about.
  control.pause();
  asking_ = true;
  const MsgResult answer = ctx_.dialogs.message(QCoreApplication::translate("ProgressDialog", question).toStdString(),
                                                icon, MsgButtons::OkCancel);
  asking_ = false;
  if (answer == MsgResult::Ok) {
    if (stop)
      control.requestStop();
    else
      control.requestSkip();
  }
  control.resume();
  if (finished_ && !closeTimer->isActive()) closeTimer->start();
}

void ProgressDialog::askStop() {
  if (mode_ != Mode::FewestSheets) return ask(kStopQuestion, MsgIcon::Warning, true);
  // The planner ends with a whole plan however early it is stopped (the best one found so far, else
  // one made at once from the layouts it has): nothing is lost, nothing is asked.
  if (!running_ || !planner_) return;
  planner_->control().requestStop();
  // One request is enough. The window stays open until the planner returns and runFinished has
  // stored its plan.
  stopButton->setEnabled(false);
}

void ProgressDialog::askSkip() {
  if (mode_ == Mode::FewestSheets) return;  // a plan has no sheet in work to skip
  ask(kSkipQuestion, MsgIcon::Confirmation, false);
}

void ProgressDialog::keyPressEvent(QKeyEvent* e) {
  // Escape acts as Stop, where QDialog would take it as reject. A disabled Stop button ignores the
  // click.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    stopButton->click();
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void ProgressDialog::reject() {
  // Only the run closes the window.
  if (running_ || !finished_) return;
  QDialog::reject();
}

void ProgressDialog::closeEvent(QCloseEvent* e) {
  // The window has to stay while the worker runs, because runFinished and the modal loop depend on
  // it.
  if (running_) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

// ---------------------------------------------------------------------------------------------

LayoutViewer::OptimizationRun viewerRunThrough(ProgressDialog& progress) {
  // The dialog is captured by reference and must outlive the returned function. Mode and yield are
  // set before the call because startRun reads them. A failed run throws its error to the viewer,
  // which called the function.
  return [&progress](uint16_t targetYield, const std::string& programDir) {
    progress.setMode(ProgressDialog::Mode::PerSheet);
    progress.setTargetYield(targetYield);
    progress.setProgramDir(QString::fromStdString(programDir));
    progress.execOrThrow();
  };
}

LayoutViewer::OptimizationRun viewerPlanThrough(ProgressDialog& progress, std::function<PlanOptions()> options) {
  return [&progress, options = std::move(options)](uint16_t targetYield, const std::string& programDir) {
    if (options) progress.setPlanOptions(options());
    progress.setMode(ProgressDialog::Mode::FewestSheets);
    progress.setTargetYield(targetYield);
    progress.setProgramDir(QString::fromStdString(programDir));
    progress.execOrThrow();
  };
}

}  // namespace qv::gui
