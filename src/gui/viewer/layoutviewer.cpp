/*
 * Shows the layouts of the session's job one at a time and offers paging, erasing, printing,
 * exporting and adding sheets. A command sets drawing_.currentSheet and calls drawCurrentLayout;
 * redraw then reads the layout file, fills the fields from a drawing onto a NullCanvas and
 * requests a repaint, and paintEvent draws the same sheet on the window. The one drawing_ serves
 * both screen and printer, so the printing code puts its sheet number and toPrinter back
 * afterwards. Optimizing, planning and the dialogs for adding sheets come from collaborators_; the
 * two run callbacks may be unset.
 */
#include "gui/viewer/layoutviewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolTip>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/model/jobcommands.h"
#include "core/optimizer/prepare.h"
#include "core/viewer/addsheets.h"
#include "core/viewer/cutlist.h"
#include "core/viewer/layoutsheet.h"
#include "core/viewer/plantexts.h"
#include "core/viewer/printpages.h"
#include "core/viewer/viewercommands.h"
#include "gui/catalog/sheetsourcedialog.h"
#include "gui/viewer/offcutdialog.h"
#include "gui/viewer/pieceselectiondialog.h"
#include "gui/viewer/printingnotice.h"
#include "print/paintercanvas.h"
#include "print/svgexport.h"

namespace qv::gui {

namespace {

// The size is in pixels because the fields and buttons using this font have fixed pixel geometry;
// a size in points would grow with the screen's resolution and be cut off.
QFont arial12() {
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(12);
  return f;
}

// The field takes no focus, because a focused line edit would use Home and End for its own cursor
// and the viewer could no longer page with them.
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

// Without focus and default role a button neither takes the paging keys from the viewer nor
// answers Enter.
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

LayoutViewer::LayoutViewer(AppContext& ctx, Collaborators collaborators, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ctx_(ctx),
      collaborators_(std::move(collaborators)) {
  setObjectName(QStringLiteral("layoutViewer"));
  setWindowTitle(tr("Distribuición de las piezas en la lámina"));
  setModal(true);
  // With tracking on, mouse moves arrive without a pressed button; the piece line follows the
  // pointer through them.
  setMouseTracking(true);
  resize(800, 600);
  // pageByKey calls beep without checking it, so it must hold something callable from here on.
  if (!collaborators_.beep) collaborators_.beep = [] { QApplication::beep(); };
  buildControls();
}

LayoutViewer::~LayoutViewer() = default;

void LayoutViewer::buildControls() {
  toolPanel = new QFrame(this);
  toolPanel->setObjectName(QStringLiteral("toolPanel"));
  toolPanel->setFrameStyle(QFrame::NoFrame);
  toolPanel->setGeometry(0, 0, width(), 52);
  // The panel stays hidden until openOnFirstLayout shows it.
  toolPanel->hide();

  sheetEdit = statisticsField(toolPanel, "sheetEdit", 5, 1, 92, 23);
  repeatEdit = statisticsField(toolPanel, "repeatEdit", 104, 1, 92, 23);
  piecesEdit = statisticsField(toolPanel, "piecesEdit", 202, 1, 86, 23);
  yieldEdit = statisticsField(toolPanel, "yieldEdit", 291, 1, 97, 23);
  wasteEdit = statisticsField(toolPanel, "wasteEdit", 392, 1, 97, 23);
  sheetSurfaceEdit = statisticsField(toolPanel, "sheetSurfaceEdit", 492, 1, 143, 23);
  usedSurfaceEdit = statisticsField(toolPanel, "usedSurfaceEdit", 492, 26, 143, 23);
  // This field, the board and the piece line start at about the same place; placeInfoLine spreads
  // them out as soon as it is known which are shown.
  planBoundEdit = statisticsField(toolPanel, "planBoundEdit", 640, 1, 143, 23);
  planBoundEdit->hide();
  boardEdit = statisticsField(toolPanel, "boardEdit", 640, 1, 143, 23);
  {
    QFont bold = boardEdit->font();
    bold.setBold(true);
    boardEdit->setFont(bold);
  }
  boardEdit->hide();

  QStyle* st = style();
  firstButton = panelButton(toolPanel, "firstButton", 4, 26, 31, 26, st->standardIcon(QStyle::SP_MediaSkipBackward));
  previousButton =
      panelButton(toolPanel, "previousButton", 36, 26, 31, 26, st->standardIcon(QStyle::SP_MediaSeekBackward));
  nextButton = panelButton(toolPanel, "nextButton", 67, 26, 31, 26, st->standardIcon(QStyle::SP_MediaSeekForward));
  lastButton = panelButton(toolPanel, "lastButton", 98, 26, 31, 26, st->standardIcon(QStyle::SP_MediaSkipForward));
  exitButton = panelButton(toolPanel, "exitButton", 133, 25, 76, 26, st->standardIcon(QStyle::SP_DialogCloseButton));
  printButton = panelButton(toolPanel, "printButton", 214, 25, 83, 26,
                            QIcon::fromTheme(QStringLiteral("document-print"), st->standardIcon(QStyle::SP_FileIcon)));
  eraseButton = panelButton(toolPanel, "eraseButton", 302, 25, 87, 26, st->standardIcon(QStyle::SP_TrashIcon));
  addSheetsButton =
      panelButton(toolPanel, "addSheetsButton", 395, 25, 94, 26, st->standardIcon(QStyle::SP_BrowserReload));

  firstButton->setToolTip(tr("First Sheet"));
  previousButton->setToolTip(tr("Previous Sheet"));
  nextButton->setToolTip(tr("Next Sheet"));
  lastButton->setToolTip(tr("Last Sheet"));
  // Why each is greyed out, in its tooltip under its hint.
  for (QPushButton* b : {firstButton, previousButton}) DisabledReason::of(b).setReason(tr("This is the first layout"));
  for (QPushButton* b : {nextButton, lastButton}) DisabledReason::of(b).setReason(tr("This is the last layout"));
  DisabledReason::of(addSheetsButton).setReason(tr("Every piece is placed: there are no pieces left over"));
  exitButton->setText(tr("&Exit"));
  printButton->setText(tr("&Print"));
  eraseButton->setText(tr("&Erase"));
  addSheetsButton->setText(tr("&Optimize"));

  // Right of the statistics: the piece line (and the plan's bound) above, To Scale and the Tools
  // menu under it; inside 800 pixels.
  toScaleButton = panelButton(toolPanel, "toScaleButton", 639, 25, 68, 26, QIcon());
  toScaleButton->setText(tr("To &Scale"));
  toScaleButton->setCheckable(true);
  toScaleButton->setToolTip(tr("Draw the sheet with its own proportions"));
  toolsButton = panelButton(toolPanel, "toolsButton", 709, 25, 88, 26, QIcon());
  toolsButton->setText(tr("&Tools"));
  toolsButton->setToolTip(tr("Cut lists, offcuts and drawings"));
  auto* toolsMenu = new QMenu(toolsButton);
  toolsMenu->setObjectName(QStringLiteral("toolsMenu"));
  auto tool = [&](const char* name, const QString& text) {
    QAction* a = toolsMenu->addAction(text);
    a->setObjectName(QLatin1String(name));
    addAction(a);  // its shortcut works while the viewer is active
    return a;
  };
  // Off on every start of the program; kept between the viewer's showings.
  printCutListsAction = tool("printCutListsAction", tr("Print &Cut Lists"));
  printCutListsAction->setCheckable(true);
  printCutListsAction->setToolTip(tr("Print each layout's cut list after its page"));
  toolsMenu->addSeparator();
  storeOffcutsAction = tool("storeOffcutsAction", tr("&Store Offcuts..."));
  cutListsAction = tool("cutListsAction", tr("Save Cut Lists as CS&V..."));
  exportSvgAction = tool("exportSvgAction", tr("&Export SVG..."));
  toolsButton->setMenu(toolsMenu);
  pieceInfoEdit = statisticsField(toolPanel, "pieceInfoEdit", 639, 1, 158, 23);

  connect(firstButton, &QPushButton::clicked, this, &LayoutViewer::showFirstLayout);
  connect(previousButton, &QPushButton::clicked, this, &LayoutViewer::showPreviousLayout);
  connect(nextButton, &QPushButton::clicked, this, &LayoutViewer::showNextLayout);
  connect(lastButton, &QPushButton::clicked, this, &LayoutViewer::showLastLayout);
  connect(exitButton, &QPushButton::clicked, this, &LayoutViewer::exitViewer);
  connect(printButton, &QPushButton::clicked, this, &LayoutViewer::printFromViewer);
  connect(eraseButton, &QPushButton::clicked, this, &LayoutViewer::eraseShownLayout);
  connect(addSheetsButton, &QPushButton::clicked, this, &LayoutViewer::addSheets);
  connect(toScaleButton, &QPushButton::toggled, this, &LayoutViewer::setToScale);
  connect(exportSvgAction, &QAction::triggered, this, &LayoutViewer::exportDrawings);
  connect(storeOffcutsAction, &QAction::triggered, this, &LayoutViewer::storeOffcuts);
  connect(cutListsAction, &QAction::triggered, this, &LayoutViewer::exportCutLists);
  // Created here because setSettingsFile and storeOffcuts use it without a null check.
  offcutDialog_ = new OffcutDialog(ctx_, this);
}

void LayoutViewer::setSettingsFile(const std::string& fileName) { offcutDialog_->setSettingsFile(fileName); }

void LayoutViewer::storeOffcuts() {
  if (offcutDialog_->prepare()) offcutDialog_->exec();
}

void LayoutViewer::exportCutLists() {
  const QString file =
      ctx_.dialogs.saveFileName(this, tr("Cut Lists"), QString(), tr("CSV files (*.csv)"), QStringLiteral("csv"));
  if (file.isEmpty()) return;
  try {
    const Session& s = ctx_.session;
    const std::vector<Placement> records = readLayoutFile(s.path(s.layoutFileName));
    // The piece types are built from the job for this export, so it does not depend on
    // session.pieceTypes. The whole text exists before the file is written, so a layout file that
    // cannot be read leaves an earlier CSV file as it was.
    const std::string csv = cutListCsv(cutListsOf(records, s.job, buildPieceTypeTable(s.job)));
    writeFileAtomically(file.toStdString(), std::vector<uint8_t>(csv.begin(), csv.end()));
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
}

int LayoutViewer::optimizeAndShow() {
  // The run has ended before exec shows the window, so the first layout shown is already one of
  // its results. An exception from the run leaves this method and the window is not opened;
  // without a callback the layouts on file are shown.
  if (collaborators_.runOptimization) collaborators_.runOptimization(targetYield_, programDir_);
  return exec();
}

int LayoutViewer::planAndShow() {
  if (collaborators_.runFewestSheets) collaborators_.runFewestSheets(targetYield_, programDir_);
  return exec();
}

void LayoutViewer::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Restoring a minimized window also sends a show event, a spontaneous one; reacting to it would
  // throw the user back to the first layout.
  if (!e->spontaneous()) openOnFirstLayout();
}

void LayoutViewer::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  toolPanel->setGeometry(0, 0, width(), 52);
  placeInfoLine();
}

void LayoutViewer::openOnFirstLayout() {
  drawingEnabled_ = true;
  setWindowState(windowState() | Qt::WindowMaximized);
  drawing_.currentSheet = 1;
  drawing_.toPrinter = false;
  // Piece numbers come from the piece-type table of the job as prepared, which is what the quote
  // file holds; after a restart the table in memory would be empty.
  ctx_.session.pieceTypes = buildPieceTypeTable(ctx_.session.job);
  // These states come from the job alone, so the buttons are set sensibly even if the layout file
  // cannot be read. After a successful reading applyFields sets them again from the drawing's own
  // answer.
  previousButton->setEnabled(false);
  firstButton->setEnabled(false);
  nextButton->setEnabled(ctx_.session.job.layouts > 1);
  lastButton->setEnabled(ctx_.session.job.layouts > 1);
  toolPanel->setGeometry(0, 0, width(), 52);
  // The panel has to be visible before the drawing: placeInfoLine asks isVisible of its fields,
  // which Qt answers with false while their parent is hidden.
  toolPanel->show();
  checkLayouts();
  drawCurrentLayout();
}

void LayoutViewer::checkLayouts() {
  try {
    drawing_.layoutMismatch = matchLayoutFile(ctx_.session).mismatch;
  } catch (const std::exception&) {
    // A file that cannot be matched counts as no mismatch and raises no box here; redraw reads the
    // layout file itself and reports the error when asked to.
    drawing_.layoutMismatch = LayoutMismatch::None;
  }
}

void LayoutViewer::setWindowTarget() {
  // frameGeometry includes the window's frame and title bar, so the drawing is given the outer
  // size rather than the client area. It is set before every screen drawing, so a resize is taken
  // up by the next one.
  const QRect outer = frameGeometry();
  drawing_.targetWidth = outer.width();
  drawing_.targetHeight = outer.height();
}

void LayoutViewer::applyFields(const SheetFields& f) {
  setWindowTitle(QString::fromStdString(f.caption));
  sheetEdit->setText(QString::fromStdString(f.sheet));
  repeatEdit->setText(QString::fromStdString(f.repeat));
  piecesEdit->setText(QString::fromStdString(f.pieces));
  yieldEdit->setText(QString::fromStdString(f.yield));
  wasteEdit->setText(QString::fromStdString(f.waste));
  sheetSurfaceEdit->setText(QString::fromStdString(f.sheetSurface));
  usedSurfaceEdit->setText(QString::fromStdString(f.usedSurface));
  // The paging commands do not check their range; these states are what keeps currentSheet within
  // the layouts.
  firstButton->setEnabled(f.firstPriorEnabled);
  previousButton->setEnabled(f.firstPriorEnabled);
  nextButton->setEnabled(f.nextLastEnabled);
  lastButton->setEnabled(f.nextLastEnabled);
  addSheetsButton->setEnabled(f.addSheetsEnabled);
  const std::string bound = planBoundTextFor(ctx_.session);
  planBoundEdit->setText(QString::fromStdString(bound));
  planBoundEdit->setToolTip(planBoundEdit->text());
  planBoundEdit->resize(planBoundEdit->fontMetrics().horizontalAdvance(planBoundEdit->text()) + 16, 23);
  // Visibility has to be settled before placeInfoLine, which gives room only to the fields that
  // are visible.
  planBoundEdit->setVisible(!bound.empty());
  placeInfoLine();
}

// An empty text hides the field and gives its room back to the piece line.
void LayoutViewer::showBoard(const std::string& board) {
  const QString text = QString::fromStdString(board);
  boardEdit->setText(text);
  boardEdit->setToolTip(text);
  boardEdit->setCursorPosition(0);
  boardEdit->resize(boardEdit->fontMetrics().horizontalAdvance(text) + 16, 23);
  boardEdit->setVisible(!board.empty());
  placeInfoLine();
}

// Has to run after each change of the window's width or of the fields' texts and visibility. At a
// width of 1200, right is 1196; a bound wanting 143 pixels starts at 1053, a board wanting 200
// ends at 1049 and starts at 849, and the piece line gets 639 to 845.
void LayoutViewer::placeInfoLine() {
  // The plan's bound at the right end of the first row, the board before it, the piece line from
  // the statistics to them; nothing left of the statistics. Where the board does not fit before the
  // bound it covers the bound (what to fetch comes first), shortened to the room there is; where the
  // window is too narrow for all, the piece line covers them while it has a text.
  const int right = std::max(797, width() - 4);
  // Starting four pixels past right makes the first field end exactly at right once the gap is
  // taken off, and lets atRight below tell that no field was placed.
  int left = right + 4;  // where the fields at the right end begin
  if (planBoundEdit->isVisible()) {
    // Never over the statistics: a bound wider than the room there is is cut short at the right end
    // (its tooltip holds it whole).
    const int wanted = planBoundEdit->fontMetrics().horizontalAdvance(planBoundEdit->text()) + 16;
    const int x = std::max(639, right - wanted);
    planBoundEdit->setGeometry(x, 1, right - x, 23);
    planBoundEdit->setCursorPosition(0);
    left = x;
  }
  if (boardEdit->isVisible()) {
    const int wanted = boardEdit->fontMetrics().horizontalAdvance(boardEdit->text()) + 16;
    int end = left - 4;
    // At a width of 800 with bound and board wanting 100 pixels each, the bound starts at 697 and
    // the board would start at 593, inside the statistics; so it ends at 797 instead and lies over
    // the bound.
    if (end - wanted < 639) end = right;
    const int x = std::max(639, end - wanted);
    boardEdit->setGeometry(x, 1, end - x, 23);
    // Raised because it may share its place with the bound, which would otherwise hide it or be
    // hidden depending on the order of creation.
    boardEdit->raise();
    left = x;
  }
  const bool atRight = left <= right;
  int infoRight = right;
  // The piece line gives way to the other fields only if at least 200 pixels remain for it;
  // otherwise it takes the full width and lies over them.
  if (atRight && left - 4 - 639 >= 200) infoRight = left - 4;
  pieceInfoEdit->setGeometry(639, 1, infoRight - 639, 23);
  // Shown when it has room of its own, even without text. When it would cover the other fields it
  // appears only while it has a text, so that an empty line does not hide them.
  pieceInfoEdit->setVisible(!atRight || infoRight < right || !pieceInfoEdit->text().isEmpty());
  pieceInfoEdit->raise();
}

// The clicked piece belongs to the layout shown before, so it is forgotten before another one is
// drawn.
void LayoutViewer::drawCurrentLayout() {
  clickedPiece_.reset();
  pieceInfoEdit->clear();
  redraw(true);
}

// Brings fields and window up to date for currentSheet. reportErrors is false where an error box
// for the same trouble would be a second one.
void LayoutViewer::redraw(bool reportErrors) {
  toolPanel->setGeometry(0, 0, width(), 52);
  placeInfoLine();
  setWindowTarget();
  drawing_.toPrinter = false;
  try {
    // A widget can be painted only inside its paint event, so this drawing goes to a canvas that
    // shows nothing; what counts is the SheetFields it returns. Field texts and board text come
    // from the same records, read once.
    NullCanvas none;
    const Session& s = ctx_.session;
    const std::vector<Placement> records = readLayoutFile(s.path(s.layoutFileName));
    applyFields(drawing_.drawSheet(s, records, none));
    showBoard(layoutSheetText(s, layoutNumber(records, drawing_.currentSheet)));
  } catch (const std::exception& e) {
    // The board of the layout shown before must not stay beside a window that could not be drawn.
    showBoard({});
    if (reportErrors) ctx_.dialogs.showException(e);
  }
  // Requested after a failure too: paintEvent then writes the reason into the empty window.
  update();
}

void LayoutViewer::paintEvent(QPaintEvent*) {
  // Leaves the background blank before the first opening and while addSheets has its dialogs open.
  if (!drawingEnabled_) return;
  QPainter painter(this);
  print::PainterCanvas canvas(painter);
  setWindowTarget();
  drawing_.toPrinter = false;
  try {
    applyFields(drawing_.drawSheet(ctx_.session, canvas));
  } catch (const std::exception& e) {
    // The command that led here has shown the error; the window only says why it is empty.
    const auto* io = dynamic_cast<const IoError*>(&e);
    painter.setPen(Qt::black);
    painter.drawText(QRect(kDrawOriginX + 10, kDrawOriginY + 10, width() - 40, 60), Qt::AlignLeft | Qt::TextWordWrap,
                     io ? QString::fromStdString(io->fileName() + ": " + io->reason()) : QString::fromUtf8(e.what()));
  }
}

// Gives an empty text where no piece lies under the point, while drawing is off, and while
// drawing_ is set to the printer. The tooltip and the piece line both use it, so they describe a
// piece in the same words.
QString LayoutViewer::pieceTextAt(const QPoint& point) const {
  if (!drawingEnabled_ || drawing_.toPrinter) return {};
  const std::optional<DrawnPiece> piece = drawing_.pieceAt(point.x(), point.y());
  return piece ? QString::fromStdString(pieceDescription(ctx_.session.job, *piece, *ctx_.session.language)) : QString();
}

void LayoutViewer::showPieceAt(const QPoint& point) {
  QString text = pieceTextAt(point);
  // The piece under the pointer goes first; away from the pieces the line falls back to the one
  // clicked last.
  if (text.isEmpty() && clickedPiece_)
    text = QString::fromStdString(pieceDescription(ctx_.session.job, *clickedPiece_, *ctx_.session.language));
  // Most mouse moves stay on the same piece, and this spares setting the text and laying out the
  // row again.
  if (pieceInfoEdit->text() == text) return;
  pieceInfoEdit->setText(text);
  pieceInfoEdit->setCursorPosition(0);  // the beginning of a text longer than the line
  // The line's visibility can depend on whether it has a text, so the row is laid out again.
  placeInfoLine();
}

bool LayoutViewer::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const QString text = pieceTextAt(help->pos());
    // Between the pieces a tip still open from the last piece is taken away and the event is
    // marked as not used.
    if (text.isEmpty()) {
      QToolTip::hideText();
      e->ignore();
    } else {
      QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
  }
  return QDialog::event(e);
}

void LayoutViewer::mouseMoveEvent(QMouseEvent* e) {
  showPieceAt(e->position().toPoint());
  QDialog::mouseMoveEvent(e);
}

void LayoutViewer::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && drawingEnabled_ && !drawing_.toPrinter) {
    const QPoint p = e->position().toPoint();
    // A click beside the pieces yields no piece and so clears the earlier choice; showPieceAt then
    // empties the line.
    clickedPiece_ = drawing_.pieceAt(p.x(), p.y());
    showPieceAt(p);
  }
  QDialog::mousePressEvent(e);
}

void LayoutViewer::setToScale(bool on) {
  drawing_.toScale = on;
  clickedPiece_.reset();
  pieceInfoEdit->clear();
  redraw(false);  // the layout shown has been read before: its errors were shown then
}

void LayoutViewer::exportDrawings() {
  Session& session = ctx_.session;
  // Asked before the folder is chosen, so that the user does not pick one for nothing.
  if (session.job.layouts == 0) {
    ctx_.dialogs.message(tr("This job has no layouts to export: optimize it first.").toStdString(),
                         MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  const QString start = QFileInfo(QString::fromStdString(session.path(session.quoteFileName))).absolutePath();
  const QString folder = ctx_.dialogs.folderName(this, tr("Export SVG"), start);
  if (folder.isEmpty()) return;
  std::vector<std::string> files;
  try {
    files = print::exportLayoutsAsSvg(session, folder.toStdString());
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
    return;
  }
  // The job's count and the layout file are separate, so passing the check on job.layouts does not
  // prove that the file holds a layout.
  if (files.empty()) {
    ctx_.dialogs.message(tr("The layout file holds no layouts: nothing was written.").toStdString(),
                         MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  // The folder is put in last, so a percent sign with a digit in its name is not taken for a place
  // to fill.
  ctx_.dialogs.message(tr("%1 SVG files written to %2.").arg(files.size()).arg(folder).toStdString(),
                       MsgIcon::Information, MsgButtons::Ok);
}

void LayoutViewer::keyPressEvent(QKeyEvent* e) {
  // The paging keys end here and do not reach QDialog, and neither does Escape, which it would
  // turn into reject.
  switch (e->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
    case Qt::Key_Home:
    case Qt::Key_End: pageByKey(e->key()); return;
    case Qt::Key_Escape: return;  // the viewer is left through Exit only
    default: QDialog::keyPressEvent(e);
  }
}

void LayoutViewer::pageByKey(int key) {
  // Keys obey the same limits as the buttons: on the last layout nextButton is disabled, so Page
  // Down beeps and currentSheet stays as it is.
  auto run = [this](QPushButton* button, void (LayoutViewer::*command)()) {
    if (button->isEnabled())
      (this->*command)();
    else
      collaborators_.beep();
  };
  if (key == Qt::Key_PageDown)
    run(nextButton, &LayoutViewer::showNextLayout);
  else if (key == Qt::Key_PageUp)
    run(previousButton, &LayoutViewer::showPreviousLayout);
  else if (key == Qt::Key_Home)
    run(firstButton, &LayoutViewer::showFirstLayout);
  else if (key == Qt::Key_End)
    run(lastButton, &LayoutViewer::showLastLayout);
}

void LayoutViewer::showFirstLayout() {
  drawing_.currentSheet = 1;
  drawCurrentLayout();
}

void LayoutViewer::showPreviousLayout() {
  // Needs currentSheet above 1, which the disabled button ensures; from 1 this would give 0, while
  // layouts are counted from 1. The cast is there because the subtraction is done in int.
  drawing_.currentSheet = static_cast<uint16_t>(drawing_.currentSheet - 1);
  drawCurrentLayout();
}

void LayoutViewer::showNextLayout() {
  drawing_.currentSheet = static_cast<uint16_t>(drawing_.currentSheet + 1);
  drawCurrentLayout();
}

void LayoutViewer::showLastLayout() {
  // Counting from 1 makes the number of layouts also the number of the last one.
  drawing_.currentSheet = ctx_.session.job.layouts;
  drawCurrentLayout();
}

// Calls done directly, since reject is overridden to do nothing and could not end exec.
void LayoutViewer::exitViewer() { QDialog::done(QDialog::Accepted); }

void LayoutViewer::reject() {
  // No close box and no Escape: the viewer closes through Exit.
}

void LayoutViewer::closeEvent(QCloseEvent* e) {
  // The user closes the viewer through Exit; the program itself (quitting) may close it.
  if (e->spontaneous()) {
    e->ignore();
    return;
  }
  // QDialog's own closeEvent would go through reject, which does nothing here, and the window
  // would stay open; done ends exec with Rejected.
  QDialog::done(QDialog::Rejected);
  e->accept();
}

void LayoutViewer::eraseShownLayout() {
  // Checked afresh, since the result kept in drawing_ may be older than the job or the file. With
  // a mismatch the user answers two questions, first about the stale layouts and then about the
  // erasing itself.
  checkLayouts();
  if (drawing_.layoutMismatch != LayoutMismatch::None &&
      ctx_.dialogs.message(staleLayoutsEraseQuestion(drawing_.layoutMismatch, *ctx_.session.language), MsgIcon::Warning,
                           MsgButtons::YesNo) != MsgResult::Yes)
    return;
  const QString question = tr("¿Borrar esta Lámina?\r\r!Todos los cortes serán marcados como \"No Utilizados\" !");
  if (ctx_.dialogs.message(question.toStdString(), MsgIcon::Warning, MsgButtons::OkCancel) != MsgResult::Ok) return;
  try {
    // eraseLayout returns the number of the sheet to show next. If it throws, the assignment does
    // not happen and the sheet shown stays the current one.
    drawing_.currentSheet = eraseLayout(ctx_.session, drawing_.currentSheet);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
    checkLayouts();
    redraw(false);  // one error box for the command
    return;
  }
  checkLayouts();
  drawCurrentLayout();
}

void LayoutViewer::addSheets() {
  if (!collaborators_.runOptimization) {
    ctx_.dialogs.message(tr("Adding sheets for the pieces left over is not available in this version.").toStdString(),
                         MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  // The pieces left over are those of the job the layouts were made for: layouts of an earlier version
  // of the piece list cannot tell them.
  checkLayouts();
  // Unlike erasing and printing, which only ask, a mismatch ends this command.
  if (drawing_.layoutMismatch != LayoutMismatch::None) {
    ctx_.dialogs.message(staleLayoutsAddSheetsText(drawing_.layoutMismatch, *ctx_.session.language), MsgIcon::Warning,
                         MsgButtons::Ok);
    drawCurrentLayout();
    return;
  }
  // The command prepares the job and keeps it so in its quote file: the rows that removes or merges
  // are named first.
  if (const PreparationChanges changes = preparationChanges(ctx_.session.job); !changes.none()) {
    // Asked only when the preparation would change the job; Cancel returns before any step has
    // run.
    const std::string question = preparationChangesText(changes, *ctx_.session.language) + "\r\r" +
                                 tr("Add sheets with these changes? Cancel changes nothing.").toStdString();
    if (ctx_.dialogs.message(question, MsgIcon::Warning, MsgButtons::OkCancel) != MsgResult::Ok) return;
  }
  // addSheetsForLeftOvers receives these steps as callbacks, so the dialogs and the progress
  // window stay out of the core code. A false from choosePieces means that the selection dialog
  // was not accepted.
  AddSheetsSteps steps;
  steps.chooseSource = [this] {
    collaborators_.sheetSourceDialog.setInitialChoice(kSourceJobSheet);
    collaborators_.sheetSourceDialog.exec();
  };
  steps.choosePieces = [this] { return collaborators_.pieceSelectionDialog.exec() == QDialog::Accepted; };
  // The run goes through the progress window.
  steps.runOptimization = [this] { collaborators_.runOptimization(targetYield_, programDir_); };
  // The drawing area stays blank while the dialogs are open.
  drawingEnabled_ = false;
  // repaint clears the window at once, before the first dialog opens; update would only queue the
  // painting.
  repaint();
  try {
    addSheetsForLeftOvers(ctx_.session, steps);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
  // From here on the steps are the same after success and failure: without them a failed command
  // would leave the drawing switched off and the window blank.
  checkLayouts();
  drawing_.currentSheet = 1;
  drawingEnabled_ = true;
  drawCurrentLayout();
}

void LayoutViewer::printFromViewer() {
  if (drawing_.layoutMismatch != LayoutMismatch::None &&
      ctx_.dialogs.message(staleLayoutsPrintQuestion(drawing_.layoutMismatch, *ctx_.session.language), MsgIcon::Warning,
                           MsgButtons::YesNo) != MsgResult::Yes)
    return;
  // Printing works on drawing_ itself, so the number of the sheet on screen is noted first and put
  // back afterwards.
  const uint16_t shown = drawing_.currentSheet;
  printLayouts();
  drawing_.currentSheet = shown;
  redraw(false);  // a failed print has shown its error already
}

// Runs one print job: output choice, notice, painter, pages. Returns true only when all pages were
// drawn; false means that no output was chosen or that an error has already been shown, so callers
// need not report it again. Each way out after showNotice hides the notice.
bool LayoutViewer::print(const QString& title, const std::function<void(PageCanvas&)>& pages) {
  QPrinter& printer = collaborators_.printer;
  if (!choosePrintOutput(printer, ctx_.dialogs, this, title, tr("Print to PDF file"))) return false;
  printer.setPageOrientation(QPageLayout::Portrait);
  PrintingNotice& notice = collaborators_.printingNotice;
  notice.showNotice();
  QPainter painter;
  if (!painter.begin(&printer)) {
    notice.hide();
    ctx_.dialogs.message(
        tr("The printer could not be started: %1").arg(printer.printerName() + printer.outputFileName()).toStdString(),
        MsgIcon::Error, MsgButtons::Ok);
    return false;
  }
  try {
    print::PainterCanvas canvas(painter, &printer);
    pages(canvas);
  } catch (const std::exception& e) {
    // The job is aborted before the painter ends, because ending it normally would finish the job
    // and send out the pages drawn so far.
    printer.abort();
    painter.end();
    notice.hide();
    ctx_.dialogs.showException(e);
    return false;
  }
  painter.end();
  notice.hide();
  return true;
}

void LayoutViewer::printLayouts() {
  const Job& job = ctx_.session.job;
  if (job.layouts == 0) {
    ctx_.dialogs.message(tr("This job has no layouts to print: optimize it first.").toStdString(), MsgIcon::Information,
                         MsgButtons::Ok);
    return;
  }
  // Also reached from the main window, where the piece-type table may not be built yet.
  ctx_.session.pieceTypes = buildPieceTypeTable(job);
  print(QStringLiteral("Quorvane - ") + QString::fromStdString(job.description.str()), [this](PageCanvas& canvas) {
    // The qv:: picks the free function; the plain name would mean this method. The cut lists
    // follow the tick in the Tools menu, which is read when the pages are made.
    qv::printLayouts(ctx_.session, drawing_, canvas, printCutListsAction->isChecked());
  });
  // Done whether or not the printing succeeded: while toPrinter is set, pieceTextAt and mouse
  // clicks in the window find no piece.
  drawing_.toPrinter = false;
}

// Has no check on job.layouts, so unlike printLayouts it also runs for a job that has not been
// optimized.
void LayoutViewer::printPieceList() {
  print(QStringLiteral("Quorvane - ") + QString::fromStdString(ctx_.session.job.description.str()),
        [this](PageCanvas& canvas) { qv::printPieceList(ctx_.session, canvas); });
}

}  // namespace qv::gui
