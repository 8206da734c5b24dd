#include "gui/viewer/layoutviewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "core/base/errors.h"
#include "core/optimizer/prepare.h"
#include "core/viewer/addsheets.h"
#include "core/viewer/printpages.h"
#include "core/viewer/viewercommands.h"
#include "gui/catalog/catalogdialog.h"
#include "gui/catalog/newmaterialdialog.h"
#include "gui/catalog/sheetsourcedialog.h"
#include "gui/viewer/paintercanvas.h"
#include "gui/viewer/pieceselectiondialog.h"
#include "gui/viewer/printingnotice.h"

namespace qv::gui {

namespace {

QFont arial12() {
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(12);
  return f;
}

QLineEdit* statisticsField(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QLatin1String(name));
  e->setGeometry(x, y, w, h);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setFont(arial12());
  e->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(192,192,192); color: black; }"));
  return e;
}

QPushButton* panelButton(QWidget* parent, const char* name, int x, int y, int w, int h, const QIcon& icon) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setGeometry(x, y, w, h);
  b->setFocusPolicy(Qt::NoFocus);
  b->setAutoDefault(false);
  b->setDefault(false);
  b->setIcon(icon);
  b->setFont(arial12());
  return b;
}

}  // namespace

LayoutViewer::LayoutViewer(AppContext& ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(ctx) {
  setObjectName(QStringLiteral("FormShow"));
  setWindowTitle(QString::fromUtf8(kViewerInitialCaption));
  setModal(true);
  resize(800, 600);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::NoFrame);
  Panel1->setGeometry(0, 0, width(), 52);
  Panel1->hide();

  Edit1 = statisticsField(Panel1, "Edit1", 5, 1, 92, 23);
  Edit6 = statisticsField(Panel1, "Edit6", 104, 1, 92, 23);
  Edit2 = statisticsField(Panel1, "Edit2", 202, 1, 86, 23);
  Edit3 = statisticsField(Panel1, "Edit3", 291, 1, 97, 23);
  Edit5 = statisticsField(Panel1, "Edit5", 392, 1, 97, 23);
  Edit4 = statisticsField(Panel1, "Edit4", 492, 1, 143, 23);
  Edit7 = statisticsField(Panel1, "Edit7", 492, 26, 143, 23);

  QStyle* st = style();
  BitBtnFirst = panelButton(Panel1, "BitBtnFirst", 4, 26, 31, 26, st->standardIcon(QStyle::SP_MediaSkipBackward));
  BitBtnPrior = panelButton(Panel1, "BitBtnPrior", 36, 26, 31, 26, st->standardIcon(QStyle::SP_MediaSeekBackward));
  BitBtnNext = panelButton(Panel1, "BitBtnNext", 67, 26, 31, 26, st->standardIcon(QStyle::SP_MediaSeekForward));
  BitBtnLast = panelButton(Panel1, "BitBtnLast", 98, 26, 31, 26, st->standardIcon(QStyle::SP_MediaSkipForward));
  BitBtn1 = panelButton(Panel1, "BitBtn1", 133, 25, 76, 26, st->standardIcon(QStyle::SP_DialogCloseButton));
  BitBtn2 = panelButton(Panel1, "BitBtn2", 214, 25, 83, 26,
                        QIcon::fromTheme(QStringLiteral("document-print"), st->standardIcon(QStyle::SP_FileIcon)));
  BitBtn6 = panelButton(Panel1, "BitBtn6", 302, 25, 87, 26, st->standardIcon(QStyle::SP_TrashIcon));
  BitBtn7 = panelButton(Panel1, "BitBtn7", 395, 25, 94, 26, st->standardIcon(QStyle::SP_BrowserReload));

  connect(BitBtnFirst, &QPushButton::clicked, this, &LayoutViewer::BitBtnFirstClick);
  connect(BitBtnPrior, &QPushButton::clicked, this, &LayoutViewer::BitBtnPriorClick);
  connect(BitBtnNext, &QPushButton::clicked, this, &LayoutViewer::BitBtnNextClick);
  connect(BitBtnLast, &QPushButton::clicked, this, &LayoutViewer::BitBtnLastClick);
  connect(BitBtn1, &QPushButton::clicked, this, &LayoutViewer::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &LayoutViewer::BitBtn2Click);
  connect(BitBtn6, &QPushButton::clicked, this, &LayoutViewer::BitBtn6Click);
  connect(BitBtn7, &QPushButton::clicked, this, &LayoutViewer::BitBtn7Click);

  Beep = [] { QApplication::beep(); };
  FormCreate();
}

LayoutViewer::~LayoutViewer() = default;

void LayoutViewer::FormCreate() {
  BitBtnFirst->setToolTip(QStringLiteral("First Sheet"));
  BitBtnPrior->setToolTip(QStringLiteral("Previous Sheet"));
  BitBtnNext->setToolTip(QStringLiteral("Next Sheet"));
  BitBtnLast->setToolTip(QStringLiteral("Last Sheet"));
  BitBtn1->setText(QStringLiteral("&Exit"));
  BitBtn2->setText(QStringLiteral("&Print"));
  BitBtn6->setText(QStringLiteral("&Erase"));
  BitBtn7->setText(QStringLiteral("&Optimize"));
}

QPrinter& LayoutViewer::printer() {
  if (printer_) return *printer_;
  if (!ownPrinter_) ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *ownPrinter_;
}

int LayoutViewer::OptimizeAndShow() {
  // The progress window runs the optimization here once it is connected; the viewer is shown
  // whatever the run's result.
  if (RunOptimization) RunOptimization(*this);
  return exec();
}

void LayoutViewer::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormActivate();
}

void LayoutViewer::FormActivate() {
  PaintEnabled = true;
  setWindowState(windowState() | Qt::WindowMaximized);
  Drawing.CurrentSheet = 1;
  Drawing.ToPrinter = false;
  // Piece numbers come from the piece-type table of the job as prepared, which is what the quote
  // file holds; after a restart the table in memory would be empty.
  ctx_.session.pieceTypes = buildPieceTypeTable(ctx_.session.job);
  BitBtnPrior->setEnabled(false);
  BitBtnFirst->setEnabled(false);
  BitBtnNext->setEnabled(ctx_.session.job.layouts > 1);
  BitBtnLast->setEnabled(ctx_.session.job.layouts > 1);
  Panel1->setGeometry(0, 0, width(), 52);
  Panel1->show();
  DrawSheet();
}

void LayoutViewer::setWindowTarget() {
  const QRect outer = frameGeometry();
  Drawing.TargetWidth = outer.width();
  Drawing.TargetHeight = outer.height();
}

void LayoutViewer::applyFields(const SheetFields& f) {
  setWindowTitle(QString::fromStdString(f.caption));
  Edit1->setText(QString::fromStdString(f.sheet));
  Edit6->setText(QString::fromStdString(f.repeat));
  Edit2->setText(QString::fromStdString(f.pieces));
  Edit3->setText(QString::fromStdString(f.yield));
  Edit5->setText(QString::fromStdString(f.waste));
  Edit4->setText(QString::fromStdString(f.sheetSurface));
  Edit7->setText(QString::fromStdString(f.usedSurface));
  BitBtnFirst->setEnabled(f.firstPriorEnabled);
  BitBtnPrior->setEnabled(f.firstPriorEnabled);
  BitBtnNext->setEnabled(f.nextLastEnabled);
  BitBtnLast->setEnabled(f.nextLastEnabled);
  BitBtn7->setEnabled(f.addSheetsEnabled);
}

void LayoutViewer::DrawSheet() { redraw(true); }

void LayoutViewer::redraw(bool reportErrors) {
  Panel1->setGeometry(0, 0, width(), 52);
  setWindowTarget();
  Drawing.ToPrinter = false;
  try {
    NullCanvas none;
    applyFields(Drawing.DrawSheet(ctx_.session, none));
  } catch (const std::exception& e) {
    if (reportErrors) ctx_.dialogs.showException(e);
  }
  update();
}

void LayoutViewer::paintEvent(QPaintEvent*) {
  if (!PaintEnabled) return;
  QPainter painter(this);
  QPainterCanvas canvas(painter);
  setWindowTarget();
  Drawing.ToPrinter = false;
  try {
    applyFields(Drawing.DrawSheet(ctx_.session, canvas));
  } catch (const std::exception& e) {
    // The command that led here has shown the error; the window only says why it is empty.
    const auto* io = dynamic_cast<const IoError*>(&e);
    painter.setPen(Qt::black);
    painter.drawText(QRect(kDrawOriginX + 10, kDrawOriginY + 10, width() - 40, 60), Qt::AlignLeft | Qt::TextWordWrap,
                     io ? QString::fromStdString(io->fileName() + ": " + io->reason()) : QString::fromUtf8(e.what()));
  }
}

void LayoutViewer::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End: FormKeyDown(e->key()); return;
    case Qt::Key_Escape: return;  // the viewer is left through Exit only
    default: QDialog::keyPressEvent(e);
  }
}

void LayoutViewer::FormKeyDown(int key) {
  auto run = [this](QPushButton* button, void (LayoutViewer::*handler)()) {
    if (button->isEnabled())
      (this->*handler)();
    else if (Beep)
      Beep();
  };
  if (key == Qt::Key_PageDown)
    run(BitBtnNext, &LayoutViewer::BitBtnNextClick);
  else if (key == Qt::Key_PageUp)
    run(BitBtnPrior, &LayoutViewer::BitBtnPriorClick);
  else if (key == Qt::Key_Home)
    run(BitBtnFirst, &LayoutViewer::BitBtnFirstClick);
  else if (key == Qt::Key_End)
    run(BitBtnLast, &LayoutViewer::BitBtnLastClick);
}

void LayoutViewer::BitBtnFirstClick() {
  Drawing.CurrentSheet = 1;
  DrawSheet();
}

void LayoutViewer::BitBtnPriorClick() {
  Drawing.CurrentSheet = static_cast<uint16_t>(Drawing.CurrentSheet - 1);
  DrawSheet();
}

void LayoutViewer::BitBtnNextClick() {
  Drawing.CurrentSheet = static_cast<uint16_t>(Drawing.CurrentSheet + 1);
  DrawSheet();
}

void LayoutViewer::BitBtnLastClick() {
  Drawing.CurrentSheet = ctx_.session.job.layouts;
  DrawSheet();
}

void LayoutViewer::BitBtn1Click() { QDialog::done(QDialog::Accepted); }

void LayoutViewer::reject() {
  // No close box and no Escape: the viewer closes through Exit.
}

void LayoutViewer::closeEvent(QCloseEvent* e) {
  // The user closes the viewer through Exit; the program itself (quitting) may close it.
  if (e->spontaneous()) {
    e->ignore();
    return;
  }
  QDialog::done(QDialog::Rejected);
  e->accept();
}

void LayoutViewer::RecalcTotals() {
  try {
    qv::RecalcTotals(ctx_.session);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
}

void LayoutViewer::BitBtn6Click() {
  if (ctx_.dialogs.message(kEraseQuestion, MsgIcon::Warning, MsgButtons::OkCancel) != MsgResult::Ok) return;
  try {
    Drawing.CurrentSheet = EraseLayout(ctx_.session, Drawing.CurrentSheet);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
    redraw(false);  // one error box for the command
    return;
  }
  DrawSheet();
}

void LayoutViewer::BitBtn7Click() {
  if (AddSheets) {
    AddSheets(*this);
    return;
  }
  // The run goes through the progress window, connected where the windows are created.
  if (RunOptimization) {
    AddSheetsWith([this] { RunOptimization(*this); });
    return;
  }
  ctx_.dialogs.message("Adding sheets for the pieces left over is not available in this version.", MsgIcon::Information,
                       MsgButtons::Ok);
}

void LayoutViewer::AddSheetsWith(const std::function<void()>& run) {
  if (!selectResiduo_) {
    // A viewer on its own gets its own sheet-source dialog, with a catalogue of its own.
    auto* newMaterial = new NewMaterialDialog(ctx_, this);
    auto* catalog = new CatalogDialog(ctx_, *newMaterial, this);
    selectResiduo_ = new SheetSourceDialog(ctx_, *catalog, this);
  }
  if (!selectPiezas_) selectPiezas_ = new PieceSelectionDialog(ctx_, this);
  AddSheetsSteps steps;
  steps.chooseSource = [this] {
    selectResiduo_->setInitialChoice(kSourceJobSheet);
    selectResiduo_->exec();
  };
  steps.choosePieces = [this] { return selectPiezas_->exec() == QDialog::Accepted; };
  steps.runOptimization = run;
  // The drawing area stays blank while the dialogs are open.
  PaintEnabled = false;
  repaint();
  try {
    AddSheetsForLeftOvers(ctx_.session, steps);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
  Drawing.CurrentSheet = 1;
  PaintEnabled = true;
  DrawSheet();
}

void LayoutViewer::BitBtn2Click() {
  SavedSheet = Drawing.CurrentSheet;
  PrintCotizacion();
  Drawing.CurrentSheet = SavedSheet;
  redraw(false);  // a failed print has shown its error already
}

bool LayoutViewer::print(const QString& title, const std::function<void(QPainterCanvas&)>& pages) {
  QPrinter& pr = printer();
  if (!choosePrintOutput(pr, ctx_.dialogs, this, title, QStringLiteral("Print to PDF file"))) return false;
  pr.setPageOrientation(QPageLayout::Portrait);
  PrintingNotice* notice = printingForm_;
  if (!notice) {
    if (!ownPrintingForm_) ownPrintingForm_ = new PrintingNotice(ctx_, this);
    notice = ownPrintingForm_;
  }
  notice->showNotice();
  QPainter painter;
  if (!painter.begin(&pr)) {
    notice->hide();
    ctx_.dialogs.message(
        "The printer could not be started: " + pr.printerName().toStdString() + pr.outputFileName().toStdString(),
        MsgIcon::Error, MsgButtons::Ok);
    return false;
  }
  try {
    QPainterCanvas canvas(painter, &pr);
    pages(canvas);
  } catch (const std::exception& e) {
    pr.abort();
    painter.end();
    notice->hide();
    ctx_.dialogs.showException(e);
    return false;
  }
  painter.end();
  notice->hide();
  return true;
}

void LayoutViewer::PrintCotizacion() {
  const Job& job = ctx_.session.job;
  if (job.layouts == 0) {
    ctx_.dialogs.message("This job has no layouts to print: optimize it first.", MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  // Also reached from the main window, where the piece-type table may not be built yet.
  ctx_.session.pieceTypes = buildPieceTypeTable(job);
  print(QStringLiteral("Quorvane - ") + QString::fromStdString(job.description.str()),
        [this](QPainterCanvas& canvas) { qv::printLayouts(ctx_.session, Drawing, canvas); });
  Drawing.ToPrinter = false;
}

void LayoutViewer::PrintResumen() {
  print(QStringLiteral("Quorvane - ") + QString::fromStdString(ctx_.session.job.description.str()),
        [this](QPainterCanvas& canvas) { qv::printPieceList(ctx_.session, canvas); });
}

}  // namespace qv::gui
