#include "gui/optimizer/progressdialog.h"

#include <QCloseEvent>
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
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/base/format.h"
#include "core/optimizer/default_search.h"
#include "gui/app/resources.h"
#include "gui/viewer/layoutviewer.h"

namespace qv::gui {

namespace {

constexpr int kClientWidth = 274;
constexpr int kClientHeight = 138;
constexpr int kRefreshMs = 50;  // the labels follow the run at most 20 times a second
constexpr int kCloseDelayMs = 500;
constexpr std::size_t kMaxListedRows = 20;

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
  p.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(p);
  return l;
}

// The picture: the program's icon, a sheet with cut pieces, fitted into the picture's box.
QPixmap sheetPicture(QSize box, qreal ratio) {
  quorvaneInitResources();
  QPixmap out(box * ratio);
  out.setDevicePixelRatio(ratio);
  out.fill(Qt::transparent);
  const QPixmap icon(QStringLiteral(":/icons/quorvane-256.png"));
  if (icon.isNull()) return out;
  const int side = std::min(box.width(), box.height());
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawPixmap(QRect((box.width() - side) / 2, (box.height() - side) / 2, side, side), icon);
  return out;
}

}  // namespace

std::string unplacedPiecesText(const RunResult& result) {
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
  std::string text = runEndText(result);
  std::size_t listed = 0;
  for (const auto& [reason, rows] : groups) {
    if (listed == kMaxListedRows) break;
    text += "\r\rPieces not placed because " + reason + ":";
    for (const UnplacedRow* u : rows) {
      if (listed == kMaxListedRows) break;
      text += format("\rRow %d: %lld %s", u->row, static_cast<long long>(u->quantity),
                     u->quantity == 1 ? "piece" : "pieces");
      ++listed;
    }
  }
  if (listed < result.unplaced.size())
    text += format("\r\rand %d more rows", static_cast<int>(result.unplaced.size() - listed));
  return text;
}

// ---------------------------------------------------------------------------------------------
// Progress, as the run reports it on its own thread

void ProgressDialog::Progress::runStarted(const RunProgress& p, uint16_t) {
  std::lock_guard lock(mutex_);
  values_ = Values{};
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
  values_.stored = true;
  values_.sheets = p.sheetsUsed;
  values_.pieces = p.piecesUsed;
  values_.totalPieces = p.totalPieces;
  changed_ = true;
}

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

ProgressDialog::ProgressDialog(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ctx_(ctx) {
  setObjectName(QStringLiteral("DoProcess"));
  setModal(true);
  setFixedSize(kClientWidth, kClientHeight);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 0, kClientWidth, kClientHeight);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(2);

  Bevel1 = new QFrame(Panel1);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setGeometry(8, 24, 257, 73);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->setLineWidth(1);

  Imagen = new QLabel(Panel1);
  Imagen->setObjectName(QStringLiteral("Imagen"));
  Imagen->setGeometry(16, 32, 64, 57);
  Imagen->setPixmap(sheetPicture(Imagen->size(), devicePixelRatio()));

  const QFont arial = fontOf("Arial", 12, false, QFont::SansSerif);
  const QFont courier = fontOf("Courier New", 12, false, QFont::TypeWriter);
  Label7 = makeLabel(Panel1, "Label7", 49, 6, fontOf("Courier New", 13, true, QFont::TypeWriter));
  Label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label7->resize(152, 16);
  Label1 = makeLabel(Panel1, "Label1", 88, 35, arial);
  Label2 = makeLabel(Panel1, "Label2", 88, 54, arial);
  Label3 = makeLabel(Panel1, "Label3", 88, 73, arial);
  for (QLabel* l : {Label1, Label2, Label3}) l->resize(125, 15);
  Label2->resize(170, 15);
  Label4 = makeLabel(Panel1, "Label4", 215, 72, courier);
  Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label4->resize(42, 15);
  // Label4 sits at the right of the elapsed time: keep the two from overlapping.
  Label3->resize(215 - 88 - 4, 15);
  Label4->raise();

  BitBtn1 = new QPushButton(Panel1);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(8, 104, 127, 25);
  BitBtn1->setFont(arial);
  BitBtn2 = new QPushButton(Panel1);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(138, 104, 127, 25);
  BitBtn2->setFont(arial);
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
  BitBtn2->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
  connect(BitBtn1, &QPushButton::clicked, this, &ProgressDialog::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &ProgressDialog::BitBtn2Click);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kCloseDelayMs);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &ProgressDialog::Timer1Timer);

  refresh_ = new QTimer(this);
  refresh_->setInterval(kRefreshMs);
  connect(refresh_, &QTimer::timeout, this, &ProgressDialog::refreshLabels);

  FormCreate();
}

ProgressDialog::~ProgressDialog() {
  if (worker_.joinable()) {
    // Only when the window goes away during a run: end the run and wait for it.
    if (engine_) {
      engine_->control().requestStop();
      engine_->control().resume();
    }
    worker_.join();
  }
}

void ProgressDialog::FormCreate() {
  BitBtn1->setText(QStringLiteral("&Stop"));
  BitBtn2->setText(QStringLiteral("S&kip Sheet"));
}

int ProgressDialog::exec() { return showModal(true); }

void ProgressDialog::ExecuteOrThrow() {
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
    const std::string text = unplacedPiecesText(*result_);
    if (!text.empty()) ctx_.dialogs.message(text, MsgIcon::Information, MsgButtons::Ok);
  }
  return QDialog::Accepted;
}

void ProgressDialog::showEvent(QShowEvent* e) {
  if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  QDialog::showEvent(e);
  if (!activated_) {
    // The run begins once the window is on the screen; a later activation does nothing.
    activated_ = true;
    QMetaObject::invokeMethod(this, &ProgressDialog::FormActivate, Qt::QueuedConnection);
  }
}

void ProgressDialog::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  if (!running_ && !e->spontaneous()) activated_ = false;
}

void ProgressDialog::FormActivate() {
  if (running_ || finished_ || !isVisible()) return;
  Timer1->stop();
  Label1->setText(QStringLiteral("Sheets Used : 0"));
  Label2->setText(QStringLiteral("Pieces Used : 0 de 0"));
  Label3->setText(QString::fromStdString(elapsedText(0)));
  Label4->setText(QStringLiteral("100.00%"));
  Label7->setText(QString::fromStdString(targetText(TargetYield)));

  Session& s = ctx_.session;
  jobBefore_ = s.job;
  restantesBefore_ = s.remaining;
  engine_.reset();
  search_ = SearchFactory ? SearchFactory() : makeDefaultSheetSearch();
  engine_ = std::make_unique<OptimizerEngine>(s, *search_);
  engine_->TargetYield = TargetYield;
  engine_->setObserver(&progress_);
  progress_.clear();
  pendingResult_.reset();
  pendingError_ = nullptr;
  running_ = true;
  refresh_->start();
  repaint();
  worker_ = std::thread([this] {
    try {
      pendingResult_ = engine_->RunOptimization();
    } catch (const std::exception&) {
      pendingError_ = std::current_exception();
    } catch (...) {
      pendingError_ = std::make_exception_ptr(std::runtime_error("The optimization ended with an unknown error."));
    }
    QMetaObject::invokeMethod(this, &ProgressDialog::runFinished, Qt::QueuedConnection);
  });
}

void ProgressDialog::refreshLabels() {
  const std::optional<Progress::Values> v = progress_.take();
  if (!v) return;
  if (v->stored) {
    Label1->setText(QString::fromStdString(sheetsText(v->sheets)));
    Label2->setText(QString::fromStdString(piecesText(v->pieces, v->totalPieces)));
  }
  if (v->waste) Label4->setText(QString::fromStdString(wasteText(*v->waste)));
  if (v->elapsed) Label3->setText(QString::fromStdString(elapsedText(*v->elapsed)));
}

void ProgressDialog::finishWorker() {
  if (worker_.joinable()) worker_.join();
}

void ProgressDialog::runFinished() {
  finishWorker();
  refresh_->stop();
  refreshLabels();
  result_ = std::move(pendingResult_);
  pendingResult_.reset();
  error_ = pendingError_;
  pendingError_ = nullptr;
  if (error_) {
    // The files stay as they were before the run: so does the job in memory.
    ctx_.session.job = jobBefore_;
    ctx_.session.remaining = restantesBefore_;
  }
  running_ = false;
  finished_ = true;
  // While a question is still open the window closes after it.
  if (!asking_) Timer1->start();
}

void ProgressDialog::Timer1Timer() {
  Timer1->stop();
  if (asking_) return;
  QDialog::done(error_ ? QDialog::Rejected : QDialog::Accepted);
}

void ProgressDialog::ask(const char* question, MsgIcon icon, bool stop) {
  if (!running_ || asking_ || !engine_) return;
  RunControl& control = engine_->control();
  // The search holds at its next step while the question is open, so that the answer applies to
  // the sheet it was asked about.
  control.pause();
  asking_ = true;
  const MsgResult answer = ctx_.dialogs.message(question, icon, MsgButtons::OkCancel);
  asking_ = false;
  if (answer == MsgResult::Ok) {
    if (stop)
      control.requestStop();
    else
      control.requestSkip();
  }
  control.resume();
  if (finished_ && !Timer1->isActive()) Timer1->start();
}

void ProgressDialog::BitBtn1Click() { ask(kStopQuestion, MsgIcon::Warning, true); }

void ProgressDialog::BitBtn2Click() { ask(kSkipQuestion, MsgIcon::Confirmation, false); }

void ProgressDialog::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    BitBtn1->click();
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
  if (running_) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

// ---------------------------------------------------------------------------------------------

LayoutViewer::OptimizationRun viewerRunThrough(ProgressDialog& process) {
  return [&process](uint16_t targetYield, const std::string& programDir) {
    process.TargetYield = targetYield;
    process.ProgramDir = QString::fromStdString(programDir);
    process.ExecuteOrThrow();
  };
}

}  // namespace qv::gui
