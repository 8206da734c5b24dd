/*
 * Runs the main window: it shows one cutting job as text fields and a piece grid, and loads,
 * saves, edits, optimizes and prints it. The job exists twice, as text in the widgets and as
 * ctx_.session.job: jobOnScreen and storeJob read the screen into a job, showJob writes the job to
 * the screen. User edits go through recordEdit or editCells, which push the states before and
 * after onto undoStack_, with editBase_ as the last state recorded. While the program itself fills
 * the widgets applyingEdits_ must be set, or its changes would become undo steps. Setting a text
 * also marks the job as changed, so modified_ is reset after the widgets are filled. Exceptions
 * end in command(), which shows them, and the other windows are reached through links.
 */
#include "gui/mainwindow/mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>
#include <utility>

#include "core/base/errors.h"
#include "core/base/recordfile.h"
#include "core/catalog/standardsheets.h"
#include "core/model/jobcommands.h"
#include "core/model/jobfiles.h"
#include "core/model/layoutmatch.h"
#include "core/model/piececsv.h"
#include "core/model/piecelist.h"
#include "core/optimizer/fast_search.h"
#include "core/optimizer/prepare.h"
#include "core/remainders/pendingmarks.h"
#include "core/setup/datafolder.h"
#include "gui/app/languagemenu.h"
#include "gui/app/resources.h"
#include "gui/common/context.h"
#include "gui/mainwindow/piecegrid.h"

namespace qv::gui {

namespace {

// The client area in pixels. The controls in it are placed by absolute coordinates, so another
// size here means moving them by hand.
constexpr int kClientWidth = 603;
constexpr int kClientHeight = 401;
constexpr int kToolbarHeight = 32;

// These texts are only marked for translation here and go through tr() where they are used,
// because the constants exist before any translation is installed.
const char* const kCaution = QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Precaución");
const char* const kFileFilter = QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Archivos de Cotización (*.kpz)");

// The questions after what the preparation will do to the rows: it removes one row, several, or it
// also merges equal rows.
constexpr MainWindow::PreparationQuestion kOptimizeQuestion{
    QT_TRANSLATE_NOOP(
        "qv::gui::MainWindow",
        "Optimize without it?\rCancel keeps the list as typed; after the optimization, Undo brings it back."),
    QT_TRANSLATE_NOOP(
        "qv::gui::MainWindow",
        "Optimize without them?\rCancel keeps the list as typed; after the optimization, Undo brings it back."),
    QT_TRANSLATE_NOOP(
        "qv::gui::MainWindow",
        "Optimize with these changes?\rCancel keeps the list as typed; after the optimization, Undo brings it back.")};
// Asked by loadJob when the layout file matches the job but the preparation would change its rows.
constexpr MainWindow::PreparationQuestion kOpenQuestion{
    QT_TRANSLATE_NOOP(
        "qv::gui::MainWindow",
        "Open the layouts without it? Cancel opens the job without its layouts, so that the row can be completed."),
    QT_TRANSLATE_NOOP(
        "qv::gui::MainWindow",
        "Open the layouts without them? Cancel opens the job without its layouts, so that the rows can be completed."),
    QT_TRANSLATE_NOOP("qv::gui::MainWindow",
                      "Open the layouts with these changes? Cancel opens the job as saved, without its layouts.")};

// The notice under the totals while they belong to layouts of another version of the piece list.
const char* const kStaleTotalsNotice = QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Totals of an earlier piece list");
const char* const kStaleTotalsTip = QT_TRANSLATE_NOOP(
    "qv::gui::MainWindow",
    "These totals belong to layouts made for an earlier version of the job: optimize again to bring them up to "
    "date.");

// A line edit that, entered with Tab (or Enter), puts the cursor after its text instead of selecting
// the text, so that the next key does not replace it.
class FieldEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* e) override {
    // The base class selects the text when the focus comes by Tab, so the selection can only be
    // undone after it has run. With any other focus reason, such as a click, the cursor stays
    // where the base class leaves it.
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) {
      deselect();
      end(false);
    }
  }
};

const char* const kCsvFilter = QT_TRANSLATE_NOOP("qv::gui::MainWindow", "CSV files (*.csv *.txt);;All files (*)");

// Merge keys of the edits made on screen (a cell's key is its row and column).
constexpr int kDescriptionKey = 1;
constexpr int kDateKey = 2;
constexpr int kCutWidthKey = 3;
// A cell's key is 16 + row * 8 + column: row 3, column 2 gives 42. The columns go up to 5, so a
// factor of 8 keeps the cells apart, and 16 keeps them above the three keys before. The sum must
// stay below 4096, the step recordEdit puts between edit sessions.
constexpr int kCellKeys = 16;

// One step of the undo history: the state on screen before and after it.
class JobEdit : public QUndoCommand {
 public:
  // Both states are whole copies of what can be edited, so undo and redo need nothing but `apply`.
  // That function reaches into the window, which therefore has to outlive the commands on its
  // stack.
  JobEdit(std::function<void(const JobEditState&)> apply, JobEditState before, JobEditState after, const QString& text,
          int mergeKey)
      : QUndoCommand(text),
        apply_(std::move(apply)),
        before_(std::move(before)),
        after_(std::move(after)),
        mergeKey_(mergeKey) {}
  void undo() override { apply_(before_); }
  // The first redo is the push: the screen already shows the state after the edit.
  void redo() override {
    if (!std::exchange(pushed_, true)) return;
    apply_(after_);
  }
  // QUndoStack tries to merge only commands with the same id, and never those with -1. Key 0 thus
  // stands for a step that always remains its own; the others share the id 1 and are told apart by
  // key in mergeWith.
  int id() const override { return mergeKey_ == 0 ? -1 : 1; }
  // Keeps its own state before and takes over the newer state after: "J", "Jo" and "Job" typed
  // into one field become one step that goes back to the empty field. The cast relies on JobEdit
  // being the only command with id 1 on this stack.
  bool mergeWith(const QUndoCommand* other) override {
    const auto* o = static_cast<const JobEdit*>(other);
    if (o->mergeKey_ != mergeKey_) return false;
    after_ = o->after_;
    return true;
  }

 private:
  std::function<void(const JobEditState&)> apply_;
  JobEditState before_;
  JobEditState after_;
  int mergeKey_;
  bool pushed_ = false;
};

// Whether two states differ in nothing but cells of blanks.
bool sameContent(const JobEditState& a, const JobEditState& b) {
  // An empty text counts as blank too, so "" and "  " are equal, while "" and "0" are not.
  auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
  for (int r = 1; r <= kMaxRows; ++r)
    for (int c = 1; c < kGridColumns; ++c) {
      const std::string& x = a.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      const std::string& y = b.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (x != y && !(blank(x) && blank(y))) return false;
    }
  // The cells have been compared above. Making them equal in copies lets == decide on all the
  // other members, so a member added to JobEditState is compared without a change here.
  JobEditState x = a, y = b;
  x.cells = y.cells;
  return x == y;
}

// Indexed by the grid's column number, which counts from 1; column 0 has no title.
const char* const kColumnTitles[kGridColumns] = {"",
                                                 QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Length"),
                                                 QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Width"),
                                                 QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Quantity"),
                                                 QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Turn"),
                                                 QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Description")};

// The undo texts of a row command: on one row ("Insert Row 3") and on several ("Insert Rows 3-5").
struct RowsCommand {
  const char* oneRow;
  const char* rows;
};
constexpr RowsCommand kInsertRows{QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Insert Row %1"),
                                  QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Insert Rows %1-%2")};
constexpr RowsCommand kDeleteRows{QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Delete Row %1"),
                                  QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Delete Rows %1-%2")};
constexpr RowsCommand kMoveRowsUp{QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Move Up Row %1"),
                                  QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Move Up Rows %1-%2")};
constexpr RowsCommand kMoveRowsDown{QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Move Down Row %1"),
                                    QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Move Down Rows %1-%2")};
constexpr RowsCommand kDuplicateRows{QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Duplicate Row %1"),
                                     QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Duplicate Rows %1-%2")};

// Rows 3 to 5 give "Insert Rows 3-5"; a single row, with first equal to last, uses the other text
// and only its first number.
QString rowsText(const RowsCommand& command, int first, int last) {
  return last > first ? MainWindow::tr(command.rows).arg(first).arg(last) : MainWindow::tr(command.oneRow).arg(first);
}

QColor silver() { return QColor(0xC0, 0xC0, 0xC0); }

// Without a right edge beyond x, as with the default of -1, the text starts at x and is as wide as
// it needs.
QLabel* makeLabel(QWidget* parent, const QString& text, int x, int y, int rightEdge = -1) {
  auto* l = new QLabel(text, parent);
  const int h = 16;
  if (rightEdge > x) {
    // Right-aligned at the right edge; a text wider than its place grows to the left.
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With x 450 and the right edge at 514, a translated text 90 pixels wide starts at 424 instead
    // of 450, and so is not cut off. A text of up to 64 pixels keeps the place it was given.
    const int left = std::min(x, rightEdge - l->sizeHint().width());
    l->setGeometry(left, y, rightEdge - left, h);
  } else {
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->move(x, y);
    l->resize(l->sizeHint().width(), h);
  }
  return l;
}

void makeReadOnly(QLineEdit* e) {
  // Read-only rather than disabled, so that the text can still be selected and copied after a
  // click.
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::ClickFocus);  // no tab stop
  QPalette p = e->palette();
  p.setColor(QPalette::Base, silver());
  e->setPalette(p);
}

// Why Optimize and Modify are greyed out.
const char* const kOptimizeOffReason =
    QT_TRANSLATE_NOOP("qv::gui::MainWindow", "Choose the job's sheet first (Change Sheet...)");
const char* const kModifyOffReason =
    QT_TRANSLATE_NOOP("qv::gui::MainWindow", "The job has no layouts yet: optimize it first");

// The keys of a standard command on this platform; `fallback` where the platform has none.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey command, QKeyCombination fallback) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(command);
  if (keys.isEmpty()) keys.append(QKeySequence(fallback));
  return keys;
}

// A plan over the stock whose save was cut short (the program killed, a power cut) is settled
// before the remainder store is used again, and said in one message.
void settleInterruptedSaves(AppContext& ctx) {
  // An empty text means that there was nothing to settle, and then the user is not disturbed.
  const std::string text = pendingMarksRepairText(repairPendingMarks(ctx.session), *ctx.session.language);
  if (!text.empty()) ctx.dialogs.message(text, MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace

// Hands over the usual start-up job. The other constructor takes its name as a parameter, where an
// empty name starts with no job loaded.
MainWindow::MainWindow(AppContext& ctx, const QString& settingsFile, QWidget* parent)
    : MainWindow(ctx, settingsFile, kStartupQuoteFile, parent) {}

MainWindow::MainWindow(AppContext& ctx, const QString& settingsFile, const std::string& startupJob, QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), settings_(settingsFile.toStdString()) {
  // The order matters: the resources come first because buildWindow takes its icons from them, the
  // date style comes before setUp because clearJob writes today's date in it, and setUp comes last
  // because it fills widgets that have to exist.
  quorvaneInitResources();
  buildWindow();
  setDateStyle(dateStyleFromPattern(QLocale().dateFormat(QLocale::ShortFormat).toStdString()));
  // Installed on the application, the filter sees the events of every widget before the widget
  // does. That includes those of other windows, which is why eventFilter checks the window itself.
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &MainWindow::focusChanged);
  setUp(startupJob);
}

MainWindow::~MainWindow() {
  // The child widgets are destroyed only after this body, in the base class. Without these two
  // lines their last key and focus events could still call methods of a window whose own members
  // are gone.
  qApp->removeEventFilter(this);
  disconnect(qApp, nullptr, this, nullptr);
  // A cell editor still open is closed with the window: nothing it commits then is an edit.
  applyingEdits_ = true;
  pieceGrid->blockSignals(true);
  pieceGrid->discardEditor();
}

// ---------------------------------------------------------------------------------------------
// The window

void MainWindow::buildWindow() {
  setWindowIcon(QIcon(QStringLiteral(":/icons/quorvane.png")));
  // CustomizeWindowHint turns off the default decorations, so the title bar has only what is
  // listed here: the title, the system menu and the close button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
  QFont f = font();
  // The font is sized in pixels because the controls are: a size in points would grow with the
  // screen's resolution and no longer fit the fixed positions.
  f.setPixelSize(12);
  setFont(f);

  // The undo stack must exist before buildMenus, which creates the undo and redo actions from it.
  // The menus must exist before buildJobPanel, which puts their actions into the grid's context
  // menu.
  undoStack_ = new QUndoStack(this);
  undoStack_->setObjectName(QStringLiteral("undoStack"));
  buildMenus();
  auto* client = new QWidget(this);
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);
  buildToolbar(client);
  buildJobPanel(client);
  // The window takes the size of its fixed client area plus the menu bar and cannot be resized by
  // the user.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // What Optimize and Modify say while they are off.
  DisabledReason::of(optimizeButton).setReason(tr(kOptimizeOffReason));
  for (QAction* a : {optimizeAction, fewestSheetsAction}) DisabledReason::of(a).setReason(tr(kOptimizeOffReason));
  // The first call of DisabledReason::of for a button takes its present tooltip as the hint, so
  // this has to come after buildToolbar has set the tooltips.
  DisabledReason::of(modifyButton).setReason(tr(kModifyOffReason));
  DisabledReason::of(modifyAction).setReason(tr(kModifyOffReason));
}

void MainWindow::buildMenus() {
  // The texts arrive as literals marked with QT_TR_NOOP, so that the translation tools find them,
  // and are translated here.
  auto action = [this](QMenu* menu, const char* name, const char* text, void (MainWindow::*handler)()) {
    QAction* a = menu->addAction(tr(text), this, handler);
    a->setObjectName(QLatin1String(name));
    return a;
  };
  QMenu* fileMenu = menuBar()->addMenu(tr("&File "));
  fileMenu->setObjectName(QStringLiteral("fileMenu"));
  newAction = action(fileMenu, "newAction", QT_TR_NOOP("&New Optimization"), &MainWindow::newJob);
  openAction = action(fileMenu, "openAction", QT_TR_NOOP("&Open Optimization"), &MainWindow::openJob);
  saveAction = action(fileMenu, "saveAction", QT_TR_NOOP("&Save Optimization"), &MainWindow::saveJob);
  saveAsAction = action(fileMenu, "saveAsAction", QT_TR_NOOP("S&ave as.."), &MainWindow::saveJobAs);
  importPiecesAction =
      action(fileMenu, "importPiecesAction", QT_TR_NOOP("&Import Pieces (CSV)..."), &MainWindow::importPieces);
  exportPiecesAction =
      action(fileMenu, "exportPiecesAction", QT_TR_NOOP("Expor&t Pieces (CSV)..."), &MainWindow::exportPieces);
  fileMenu->addSeparator();
  printLayoutsAction =
      action(fileMenu, "printLayoutsAction", QT_TR_NOOP("&Print Optimization"), &MainWindow::printLayouts);
  printPieceListAction =
      action(fileMenu, "printPieceListAction", QT_TR_NOOP("Print &List of pieces"), &MainWindow::printPieceList);
  printLabelsAction = action(fileMenu, "printLabelsAction", QT_TR_NOOP("Print L&abels"), &MainWindow::printLabels);
  printerSetupAction =
      action(fileMenu, "printerSetupAction", QT_TR_NOOP("&Setup Printer..."), &MainWindow::setupPrinter);
  fileMenu->addSeparator();
  // Slots count from 1, as in openRecentFile, while the array counts from 0. The entries stay
  // hidden until showRecentFiles gives them a name.
  for (int slot = 1; slot <= kRecentFileSlots; ++slot) {
    QAction* a = fileMenu->addAction(QString(), this, [this, slot] { openRecentFile(slot); });
    a->setObjectName(QStringLiteral("recentFileAction%1").arg(slot));
    a->setVisible(false);
    recentFileActions[static_cast<std::size_t>(slot - 1)] = a;
  }
  recentFilesSeparator = fileMenu->addSeparator();
  recentFilesSeparator->setObjectName(QStringLiteral("recentFilesSeparator"));
  recentFilesSeparator->setVisible(false);
  exitAction = action(fileMenu, "exitAction", QT_TR_NOOP("E&xit"), &MainWindow::quit);
  // The platform's keys for the usual commands, listed in the menu; they work wherever the focus is
  // in the window (neither a line edit nor the cell editor takes them).
  newAction->setShortcuts(standardKeys(QKeySequence::New, Qt::CTRL | Qt::Key_N));
  openAction->setShortcuts(standardKeys(QKeySequence::Open, Qt::CTRL | Qt::Key_O));
  saveAction->setShortcuts(standardKeys(QKeySequence::Save, Qt::CTRL | Qt::Key_S));
  saveAsAction->setShortcuts(standardKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  printLayoutsAction->setShortcuts(standardKeys(QKeySequence::Print, Qt::CTRL | Qt::Key_P));
  exitAction->setShortcuts(standardKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));

  // The Edit menu: the undo history and the piece list's commands. The piece list's commands also
  // make the grid's context menu; their keys work while the grid (or its cell editor) has the focus.
  QMenu* editMenu = menuBar()->addMenu(tr("&Edit"));
  editMenu->setObjectName(QStringLiteral("editMenu"));
  undoAction = undoStack_->createUndoAction(editMenu, tr("&Undo"));
  undoAction->setObjectName(QStringLiteral("undoAction"));
  undoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
  // The action made by the stack would call QUndoStack::undo directly. It is led to undoEdit
  // instead, which first commits an open cell editor and then sets modified_. The stack still
  // keeps the action's text and enabled state up to date. Redo below is treated the same way.
  disconnect(undoAction, &QAction::triggered, nullptr, nullptr);
  connect(undoAction, &QAction::triggered, this, &MainWindow::undoEdit);
  redoAction = undoStack_->createRedoAction(editMenu, tr("&Redo"));
  redoAction->setObjectName(QStringLiteral("redoAction"));
  redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  disconnect(redoAction, &QAction::triggered, nullptr, nullptr);
  connect(redoAction, &QAction::triggered, this, &MainWindow::redoEdit);
  editMenu->addAction(undoAction);
  editMenu->addAction(redoAction);
  editMenu->addSeparator();
  auto gridAction = [&](const char* name, const char* text, std::initializer_list<QKeySequence> keys, auto handler) {
    QAction* a = editMenu->addAction(tr(text), this, handler);
    a->setObjectName(QLatin1String(name));
    a->setShortcuts(QList<QKeySequence>(keys));
    // This context ties the keys to the widgets that hold the action, and buildJobPanel adds it to
    // the grid. With the default, window-wide context Ctrl+C in the job description would copy
    // grid cells instead of the selected text.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return a;
  };
  copyAction =
      gridAction("copyAction", QT_TR_NOOP("&Copy"), {QKeySequence(Qt::CTRL | Qt::Key_C)}, &MainWindow::copyGridCells);
  pasteAction = gridAction("pasteAction", QT_TR_NOOP("&Paste"), {QKeySequence(Qt::CTRL | Qt::Key_V)},
                           &MainWindow::pasteGridCells);
  editMenu->addSeparator();
  insertRowAction =
      gridAction("insertRowAction", QT_TR_NOOP("&Insert Row"),
                 {QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::Key_Insert)}, &MainWindow::insertGridRows);
  deleteRowAction = gridAction("deleteRowAction", QT_TR_NOOP("&Delete Row"), {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
                               &MainWindow::deleteGridRows);
  moveRowUpAction = gridAction("moveRowUpAction", QT_TR_NOOP("Move Row &Up"),
                               {QKeySequence(Qt::CTRL | Qt::Key_Up), QKeySequence(Qt::ALT | Qt::Key_Up)},
                               [this] { moveGridRows(-1); });
  moveRowDownAction = gridAction("moveRowDownAction", QT_TR_NOOP("Move Row Do&wn"),
                                 {QKeySequence(Qt::CTRL | Qt::Key_Down), QKeySequence(Qt::ALT | Qt::Key_Down)},
                                 [this] { moveGridRows(1); });
  duplicateRowAction = gridAction("duplicateRowAction", QT_TR_NOOP("Dup&licate Row"),
                                  {QKeySequence(Qt::CTRL | Qt::Key_D)}, &MainWindow::duplicateGridRows);

  QMenu* optimizationMenu = menuBar()->addMenu(tr("&Optimization"));
  optimizationMenu->setObjectName(QStringLiteral("optimizationMenu"));
  optimizationMenu->setToolTipsVisible(true);  // a greyed-out command says why
  modifyAction = action(optimizationMenu, "modifyAction", QT_TR_NOOP("&Modify"), &MainWindow::showLayouts);
  optimizeAction = action(optimizationMenu, "optimizeAction", QT_TR_NOOP("&Optimization"), &MainWindow::optimize);
  fewestSheetsAction = action(optimizationMenu, "fewestSheetsAction", QT_TR_NOOP("Optimize for &Fewest Sheets"),
                              &MainWindow::optimizeFewestSheets);
  // What the plan may cut besides the job's own sheet: two choices, each on its own. The menu shows
  // tooltips, so each says what it does there too, on two lines.
  auto choice = [&](const char* name, const char* text, const char* tip, void (MainWindow::*handler)()) {
    // Clicking a checkable action switches its check before `triggered` is sent, so the handler
    // reads the new choice from isChecked.
    QAction* a = action(optimizationMenu, name, text, handler);
    a->setCheckable(true);
    const QString lines = tr(tip);
    a->setToolTip(lines);
    // A status tip is shown on one line, so the line break of the tooltip becomes a blank.
    a->setStatusTip(QString(lines).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return a;
  };
  useRemaindersAction =
      choice("useRemaindersAction", QT_TR_NOOP("Use Stored &Remainders"),
             QT_TR_NOOP("Optimize for Fewest Sheets also cuts the stored remainders of the job's material and type,\n"
                        "each at most once, and marks those it cuts as used"),
             &MainWindow::toggleUseRemainders);
  standardSheetsAction =
      choice("standardSheetsAction", QT_TR_NOOP("Also Half and &Standard Sheets"),
             QT_TR_NOOP("Optimize for Fewest Sheets may also use the standard sheets of the job's material and\n"
                        "type and their halves, as well as the job's own sheet"),
             &MainWindow::toggleStandardSheets);
  planTimeLimitAction = action(optimizationMenu, "planTimeLimitAction", QT_TR_NOOP("Fewest Sheets &Time Limit..."),
                               &MainWindow::setPlanTimeLimit);
  optimizationMenu->addSeparator();
  showPieceNumbersAction = optimizationMenu->addAction(tr("Show Nro. of &Piece"));
  showPieceNumbersAction->setObjectName(QStringLiteral("showPieceNumbersAction"));
  showPieceNumbersAction->setCheckable(true);
  connect(showPieceNumbersAction, &QAction::triggered, this, &MainWindow::toggleShowPieceNumbers);
  searchThreadsAction = action(optimizationMenu, "searchThreadsAction", QT_TR_NOOP("Search T&hreads..."),
                               &MainWindow::chooseSearchThreads);
  // The program's language, from its next start (gui/app/languagemenu.h).
  optimizationMenu->addMenu(new LanguageMenu(settings_.fileName(), ctx_.dialogs, optimizationMenu));
  remaindersAction = menuBar()->addAction(tr("&List of Remainders"), this, &MainWindow::showRemainders);
  remaindersAction->setObjectName(QStringLiteral("remaindersAction"));
  aboutAction = menuBar()->addAction(tr("&About"), this, &MainWindow::showAbout);
  aboutAction->setObjectName(QStringLiteral("aboutAction"));
}

void MainWindow::buildToolbar(QWidget* client) {
  toolbarPanel = new QFrame(client);
  toolbarPanel->setObjectName(QStringLiteral("toolbarPanel"));
  toolbarPanel->setGeometry(0, 0, kClientWidth, kToolbarHeight);
  toolbarPanel->setFrameShape(QFrame::Panel);
  toolbarPanel->setFrameShadow(QFrame::Raised);
  auto tool = [this](const char* name, const char* icon, const char* hint, int x, void (MainWindow::*handler)()) {
    auto* b = new QToolButton(toolbarPanel);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(QLatin1String(icon))));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(tr(hint));
    b->setAutoRaise(true);
    // A click on the toolbar leaves the focus where it is, so a cell editor can still be open when
    // the handler runs. Handlers that read the grid therefore have to commit it first, as
    // jobOnScreen does.
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(x, 3, 25, 25);
    connect(b, &QToolButton::clicked, this, handler);
    return b;
  };
  newButton = tool("newButton", "new", QT_TR_NOOP("New Optimization"), 3, &MainWindow::newJob);
  openButton = tool("openButton", "open", QT_TR_NOOP("Open Optimization"), 27, &MainWindow::openJob);
  saveButton = tool("saveButton", "save", QT_TR_NOOP("Save Optimization"), 51, &MainWindow::saveJob);
  saveAsButton = tool("saveAsButton", "saveas", QT_TR_NOOP("Save as..."), 75, &MainWindow::saveJobAs);
  printButton = tool("printButton", "print", QT_TR_NOOP("Print Optimization"), 107, &MainWindow::printLayouts);
  printerSetupButton =
      tool("printerSetupButton", "printsetup", QT_TR_NOOP("Setup Printer"), 131, &MainWindow::setupPrinter);
  modifyButton = tool("modifyButton", "modify", QT_TR_NOOP("Modify Optimization"), 163, &MainWindow::showLayouts);
  optimizeButton = tool("optimizeButton", "optimize", QT_TR_NOOP("Cutting Optimization"), 187, &MainWindow::optimize);
  exitButton = tool("exitButton", "exit", QT_TR_NOOP("Exit"), 219, &MainWindow::quit);
  aboutButton = tool("aboutButton", "about", QT_TR_NOOP("About"), 251, &MainWindow::showAbout);
  fileNameLabel = new QLabel(toolbarPanel);
  fileNameLabel->setObjectName(QStringLiteral("fileNameLabel"));
  fileNameLabel->setGeometry(368, 8, 129, 16);
  fileNameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void MainWindow::buildJobPanel(QWidget* client) {
  jobPanel = new QFrame(client);
  jobPanel->setObjectName(QStringLiteral("jobPanel"));
  jobPanel->setGeometry(0, kToolbarHeight, kClientWidth, kClientHeight - kToolbarHeight);
  jobPanel->setAutoFillBackground(true);
  QPalette background = jobPanel->palette();
  background.setColor(QPalette::Window, silver());
  jobPanel->setPalette(background);
  QWidget* p = jobPanel;
  auto edit = [p](const char* name, QRect geometry) {
    auto* e = new FieldEdit(p);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(geometry);
    return e;
  };

  makeLabel(p, tr("Job"), 19, 10, 75);
  jobDescriptionEdit = edit("jobDescriptionEdit", QRect(80, 7, 385, 23));
  jobDescriptionEdit->setMaxLength(100);
  makeLabel(p, tr("Date"), 474, 10, 508);
  dateEdit = edit("dateEdit", QRect(512, 7, 81, 23));
  makeLabel(p, tr("Sheet"), 34, 42, 75);
  sheetEdit = edit("sheetEdit", QRect(80, 39, 385, 23));
  makeReadOnly(sheetEdit);
  changeSheetButton = new QToolButton(p);
  changeSheetButton->setObjectName(QStringLiteral("changeSheetButton"));
  changeSheetButton->setText(tr("Change Sheet..."));
  changeSheetButton->setToolTip(tr("Change Sheet..."));
  changeSheetButton->setFocusPolicy(Qt::NoFocus);
  changeSheetButton->setGeometry(480, 38, 113, 25);
  connect(changeSheetButton, &QToolButton::clicked, this, &MainWindow::changeSheet);
  makeLabel(p, tr("List of Pieces"), 7, 67);

  pieceGrid = new PieceGrid(ctx_.dialogs, ctx_.session, p);
  pieceGrid->setObjectName(QStringLiteral("pieceGrid"));
  pieceGrid->setGeometry(16, 87, 393, 274);
  connect(pieceGrid, &PieceGrid::keyAccepted, this, &MainWindow::markModified);
  pieceGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
  {
    // The context menu uses the same action objects as the Edit menu, so their texts, keys and
    // enabled state are shared. Only the separators are made for the grid, which owns them.
    QAction* separator1 = new QAction(pieceGrid);
    separator1->setSeparator(true);
    QAction* separator2 = new QAction(pieceGrid);
    separator2->setSeparator(true);
    pieceGrid->addActions({undoAction, redoAction, separator1, copyAction, pasteAction, separator2, insertRowAction,
                           deleteRowAction, moveRowUpAction, moveRowDownAction, duplicateRowAction});
  }
  connect(pieceGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // The signal also comes when the program fills cells, as in showJob or applyEditState; only
    // changes by the user become undo steps.
    if (applyingEdits_ || !item) return;
    // Items count rows and columns from 0, while the piece list and the undo texts count from 1.
    const int r = item->row() + 1, c = item->column() + 1;
    recordEdit(tr("Edit Row %1 %2").arg(r).arg(tr(kColumnTitles[c])), kCellKeys + r * 8 + c);
  });
  // Moving to another cell starts a new edit session: a cell edited, left and edited again gives
  // two undo steps, not one.
  connect(pieceGrid, &QTableWidget::currentCellChanged, this, [this] { ++editSession_; });

  // `edit` is a reference to the window's member pointer, so the loop below can create each
  // total's edit and store it in its member.
  struct Total {
    QLineEdit*& edit;
    const char* name;
    const char* label;
    int labelX, labelY, editY;
  };
  const Total totals[7] = {{totalSheetsEdit, "totalSheetsEdit", QT_TR_NOOP("Total Sheets"), 410, 84, 82},
                           {totalPiecesEdit, "totalPiecesEdit", QT_TR_NOOP("Total Pieces"), 435, 108, 106},
                           {piecesUsedEdit, "piecesUsedEdit", QT_TR_NOOP("Pieces used"), 422, 132, 130},
                           {totalYieldEdit, "totalYieldEdit", QT_TR_NOOP("Total Yield"), 415, 156, 154},
                           {totalWasteEdit, "totalWasteEdit", QT_TR_NOOP("Total Waste"), 449, 180, 178},
                           {totalSurfaceEdit, "totalSurfaceEdit", QT_TR_NOOP("Total surface"), 431, 204, 202},
                           {surfaceUsedEdit, "surfaceUsedEdit", QT_TR_NOOP("Surface used"), 410, 228, 226}};
  for (const Total& t : totals) {
    makeLabel(p, tr(t.label), t.labelX, t.labelY, 515);
    t.edit = edit(t.name, QRect(520, t.editY, 73, 21));
    makeReadOnly(t.edit);
  }
  totalsNoticeLabel = new QLabel(tr(kStaleTotalsNotice), p);
  totalsNoticeLabel->setObjectName(QStringLiteral("totalsNoticeLabel"));
  {
    QFont small = totalsNoticeLabel->font();
    small.setPixelSize(10);
    small.setItalic(true);
    totalsNoticeLabel->setFont(small);
    QPalette red = totalsNoticeLabel->palette();
    red.setColor(QPalette::WindowText, QColor(0x90, 0x00, 0x00));
    totalsNoticeLabel->setPalette(red);
  }
  totalsNoticeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  totalsNoticeLabel->setGeometry(410, 247, 183, 12);
  totalsNoticeLabel->setToolTip(tr(kStaleTotalsTip));
  totalsNoticeLabel->hide();

  auto bevel = [p](int x, int y) {
    auto* b = new QFrame(p);
    b->setFrameShape(QFrame::Box);
    b->setFrameShadow(QFrame::Sunken);
    b->setGeometry(x, y, 177, 41);
    return b;
  };
  bevel(416, 259);
  makeLabel(p, tr("Porcentage"), 425, 264, 514);
  makeLabel(p, tr("Yield"), 437, 279, 514);
  targetYieldSpin = new QSpinBox(p);
  targetYieldSpin->setObjectName(QStringLiteral("targetYieldSpin"));
  targetYieldSpin->setGeometry(519, 265, 41, 26);
  targetYieldSpin->setRange(kMinTargetYield, kMaxTargetYield);
  // Set before valueChanged is connected, so that building the window writes nothing to the
  // settings file.
  targetYieldSpin->setValue(kMaxTargetYield);
  targetYieldSpin->setFocusPolicy(Qt::ClickFocus);
  makeLabel(p, QStringLiteral("%"), 565, 270);
  bevel(416, 307);
  makeLabel(p, tr("Width of"), 450, 312, 514);
  makeLabel(p, tr("Cutting"), 460, 327, 514);
  cutWidthSpin = new QSpinBox(p);
  cutWidthSpin->setObjectName(QStringLiteral("cutWidthSpin"));
  cutWidthSpin->setGeometry(519, 313, 41, 26);
  // A cut width outside 0 to 6 cannot be shown; showJob brings the job's value into this range.
  cutWidthSpin->setRange(0, 6);
  cutWidthSpin->setFocusPolicy(Qt::ClickFocus);
  makeLabel(p, QStringLiteral("mm"), 562, 318);

  QWidget::setTabOrder(jobDescriptionEdit, dateEdit);
  QWidget::setTabOrder(dateEdit, pieceGrid);

  connect(targetYieldSpin, &QSpinBox::valueChanged, this, &MainWindow::targetYieldChanged);
  connect(cutWidthSpin, &QSpinBox::valueChanged, this, &MainWindow::cutWidthChanged);
  // A second slot beside cutWidthChanged: the job takes over the value whoever sets it, but only a
  // change made by the user becomes an undo step.
  connect(cutWidthSpin, &QSpinBox::valueChanged, this, [this] {
    if (!applyingEdits_) recordEdit(tr("Change Cut Width"), kCutWidthKey);
  });
  // textEdited is sent for typing only, not for setText, so texts put in by the program are not
  // recorded. The textChanged used below is sent for both.
  connect(jobDescriptionEdit, &QLineEdit::textEdited, this,
          [this] { recordEdit(tr("Edit Job Description"), kDescriptionKey); });
  connect(dateEdit, &QLineEdit::textEdited, this, [this] { recordEdit(tr("Edit Date"), kDateKey); });
  // Any change of the ten edits marks the job as changed, also a change made by the program.
  for (QLineEdit* e : {jobDescriptionEdit, dateEdit, sheetEdit})
    connect(e, &QLineEdit::textChanged, this, &MainWindow::markModified);
  for (QLineEdit* e : totalsEdits()) connect(e, &QLineEdit::textChanged, this, &MainWindow::markModified);
}

// The order is part of the contract: clearJob, showJob and takeBackFromViewer fill these edits by
// index from the texts of the totals.
std::array<QLineEdit*, 7> MainWindow::totalsEdits() const {
  return {totalSheetsEdit, totalPiecesEdit,  piecesUsedEdit, totalYieldEdit,
          totalWasteEdit,  totalSurfaceEdit, surfaceUsedEdit};
}

void MainWindow::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Centred only the first time, so that a window hidden and shown again stays where the user
  // moved it. The base class call comes first, and the frame is measured as part of the size.
  if (centred_) return;
  centred_ = true;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect r = frameGeometry();
    move(screen->availableGeometry().center() - QPoint(r.width() / 2, r.height() / 2));
  }
}

void MainWindow::setDateStyle(const DateStyle& style) {
  dateStyle_ = style;
  if (dateEdit) {
    // The 31st of December has two digits in both day and month, so it gives the longest date of a
    // numeric style. At least 10 characters are allowed in any case, room for a date such as
    // 31/12/2000 where the style itself is shorter.
    const std::size_t longest = formatDate(CivilDate{2000, 12, 31}, style).size();
    dateEdit->setMaxLength(static_cast<int>(std::max<std::size_t>(10, longest)));
  }
}

int MainWindow::currentYear() const { return QDate::currentDate().year(); }

// ---------------------------------------------------------------------------------------------
// Set-up

void MainWindow::setUp(const std::string& startupJob) {
  // The program's folder is kept with a slash at its end. applicationDirPath gives none except for
  // a root folder, hence the test.
  programDir_ = QCoreApplication::applicationDirPath();
  if (!programDir_.endsWith(QLatin1Char('/'))) programDir_ += QLatin1Char('/');

  ctx_.session.showPieceNumbers = settings_.showPieceNumbers();
  // setChecked does not send `triggered`, so restoring the choices from the settings file does not
  // write them back to it.
  showPieceNumbersAction->setChecked(ctx_.session.showPieceNumbers);
  useRemaindersAction->setChecked(settings_.planUsesRemainders());
  standardSheetsAction->setChecked(settings_.planUsesStandardSheets());

  const int yield = settings_.targetYield();
  targetYieldSpin->setValue(yield);  // a change writes the value back
  // valueChanged is not sent when the setting equals the value already shown, so targetYield_ has
  // to be set here as well. It is read from the spin box, not from the setting, because the spin
  // box brings a value outside its range into it.
  targetYield_ = static_cast<uint16_t>(targetYieldSpin->value());

  ctx_.session.recentFiles = settings_.recentFiles();
  // A settings file that cannot be written is reported, and the start goes on with the list in
  // memory.
  command([this] { settings_.writeRecentFiles(ctx_.session.recentFiles); });
  showRecentFiles();

  // The empty job comes first, so that the window is in a complete state even when the steps after
  // it fail. Each of these has its own command(), so trouble with interrupted saves does not keep
  // the start-up job from being loaded.
  clearJob();
  command([this] { settleInterruptedSaves(ctx_); });
  if (!startupJob.empty()) command([this, &startupJob] { loadJob(startupJob); });
}

void MainWindow::showRecentFiles() {
  bool any = false;
  for (std::size_t i = 0; i < recentFileActions.size(); ++i) {
    const QString name = QString::fromStdString(ctx_.session.recentFiles[i]);
    QAction* a = recentFileActions[i];
    // A single & in a menu text marks the access key and would vanish from the name: "R&D.kpz" has
    // to be written as "R&&D.kpz".
    a->setText(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    a->setVisible(!name.isEmpty());
    a->setEnabled(true);
    any = any || !name.isEmpty();
  }
  recentFilesSeparator->setVisible(any);
}

// Puts the name at the top of the list and the others after it in their old order, without empty
// ones and without a second entry of the same name: opening C from A, B, C gives C, A, B. When the
// list is full the oldest name drops out. The empty job's name is not listed.
void MainWindow::rememberRecentFile(const std::string& name) {
  if (name.empty() || name == kEmptyQuoteFile) return;
  std::array<std::string, kRecentFileSlots>& recent = ctx_.session.recentFiles;
  std::array<std::string, kRecentFileSlots> updated{};
  updated[0] = name;
  std::size_t n = 1;
  for (const std::string& r : recent)
    if (n < updated.size() && !r.empty() && r != name) updated[n++] = r;
  // Opening the job that is already on top changes nothing, and then the menu and the settings
  // file are left alone.
  if (updated == recent) return;
  recent = updated;
  showRecentFiles();
  settings_.writeRecentFiles(recent);
}

// Runs one user command and shows a std::exception it throws. Qt does not carry exceptions through
// signal delivery, so handlers that can throw do their work in here. What the command did before
// the exception is not taken back, which is why the commands test and read before they write.
template <typename F>
void MainWindow::command(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
}

void MainWindow::notAvailable(const char* what) {
  // `what` is a literal marked with QT_TR_NOOP by the caller and translated only here. Callers use
  // this when the matching function in `links` has not been set.
  ctx_.dialogs.message(tr("%1 is not available in this version yet.").arg(tr(what)).toStdString(), MsgIcon::Information,
                       MsgButtons::Ok);
}

void MainWindow::targetYieldChanged(int value) {
  // The target yield is a setting of the program, not part of the job: it makes no undo step and
  // does not mark the job as changed.
  targetYield_ = static_cast<uint16_t>(value);
  command([this, value] { settings_.writeTargetYield(value); });
}

// The cut width goes into the job in memory at once, unlike the rows, which reach it only through
// storeJob. The cast loses nothing, as the spin box ends at 6.
void MainWindow::cutWidthChanged(int value) { ctx_.session.job.cutWidth = static_cast<uint8_t>(value); }

void MainWindow::toggleShowPieceNumbers() {
  // The session holds the valid choice, and the menu's check is set from it, so the two cannot
  // drift apart.
  ctx_.session.showPieceNumbers = !ctx_.session.showPieceNumbers;
  showPieceNumbersAction->setChecked(ctx_.session.showPieceNumbers);
  command([this] { settings_.writeShowPieceNumbers(ctx_.session.showPieceNumbers); });
}

// The threads of a sheet's search, kept in the settings file for the next runs.
void MainWindow::chooseSearchThreads() {
  command([this] {
    const QString label =
        tr("Threads for the search of each sheet\n(0 = one per processor core: %1 here):").arg(searchWorkers(0));
    const std::optional<int> threads =
        ctx_.dialogs.askNumber(this, tr("Search Threads"), label, settings_.searchThreads(), 0, 256);
    // No value means that the question was cancelled, and the setting stays. The test is on the
    // optional, not on the number, so an answer of 0 is written too.
    if (threads) settings_.writeSearchThreads(*threads);
  });
}

// ---------------------------------------------------------------------------------------------
// Job operations

bool MainWindow::optimizeEnabled() const { return optimizeButton->isEnabled(); }
// The enabled state of the button is itself the record of whether Optimize and Modify are
// possible; no separate flag is kept.
bool MainWindow::modifyEnabled() const { return modifyButton->isEnabled(); }

// The button and its menu commands must change together, since optimizeEnabled looks only at the
// button and the undo states store its answer. Use this instead of enabling one of them directly.
void MainWindow::setOptimizeEnabled(bool on) {
  optimizeButton->setEnabled(on);
  optimizeAction->setEnabled(on);
  fewestSheetsAction->setEnabled(on);
}

void MainWindow::setModifyEnabled(bool on) {
  modifyButton->setEnabled(on);
  modifyAction->setEnabled(on);
}

void MainWindow::clearJob() {
  // Held until everything is reset, so that none of these changes is recorded. It is set to false
  // at the end, not back to its earlier value, so a caller cannot rely on it across this call.
  applyingEdits_ = true;
  // Discarded rather than committed: an open editor would otherwise write its text into the job
  // being cleared.
  pieceGrid->discardEditor();
  pieceGrid->setHeadings();
  jobDescriptionEdit->setText(QString());
  const QDate today = QDate::currentDate();
  dateEdit->setText(
      QString::fromStdString(formatDate(CivilDate{today.year(), today.month(), today.day()}, dateStyle_)));
  const TotalsTexts reset = resetTotalsTexts(*ctx_.session.language);
  const std::array<QLineEdit*, 7> totals = totalsEdits();
  for (std::size_t i = 0; i < totals.size(); ++i) totals[i]->setText(QString::fromStdString(reset[i]));
  sheetEdit->setText(QString());
  for (int r = 1; r <= kMaxRows; ++r)
    for (int c = 1; c < kGridColumns; ++c) pieceGrid->setCell(r, c, QString());
  ctx_.session.quoteFileName = kEmptyQuoteFile;
  ctx_.session.layoutFileName = kEmptyLayoutFile;
  setJobFile(kEmptyQuoteFile);
  // Must come after the texts, since setting them marks the job as changed.
  modified_ = false;
  setModifyEnabled(false);
  setOptimizeEnabled(false);
  ctx_.session.job = Job::empty();
  cutWidthSpin->setValue(0);
  // The spin box sends no signal when it already shows 0, so the new job's cut width is set
  // directly as well.
  ctx_.session.job.cutWidth = 0;
  applyingEdits_ = false;
  // The history belongs to the job that is gone. It is cleared last, because the state now on
  // screen becomes the base of the next edit.
  resetEdits();
  updateTotalsNotice();
}

void MainWindow::setJobFile(const std::string& name) {
  // The session's names come first: the label and the caption below are both made from its
  // quoteFileName.
  setJobFileNames(ctx_.session, name);
  fileNameLabel->setText(QString::fromStdString(asciiUpperCase(fileNamePart(ctx_.session.quoteFileName))));
  setWindowTitle(QString::fromStdString(windowCaption(ctx_.session.quoteFileName, *ctx_.session.language)));
}

// The job is converted completely before it is assigned, so a bad cell or date throws and leaves
// the job in memory as it was.
void MainWindow::storeJob() { ctx_.session.job = jobOnScreen(); }

// Reads the window into a copy of the session's job, so everything not on screen is carried over
// and the session itself does not change. Throws ConversionError when a text cannot be converted.
Job MainWindow::jobOnScreen() {
  // The cell being typed in counts too; without this its text would be missing from the job.
  pieceGrid->commitEditor();
  JobScreen screen;
  screen.cutWidth = cutWidthSpin->value();
  screen.description = jobDescriptionEdit->text().toStdString();
  screen.date = dateEdit->text().toStdString();
  for (int r = 1; r <= kMaxRows; ++r)
    for (int c = 1; c < kGridColumns; ++c)
      screen.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = pieceGrid->cell(r, c).toStdString();
  Job job = ctx_.session.job;
  storeScreen(job, screen, dateStyle_, currentYear(), *ctx_.session.language);
  return job;
}

void MainWindow::showJob() {
  // The earlier value is kept and put back at the end, so this also works when called while edits
  // are already being applied.
  const bool applying = std::exchange(applyingEdits_, true);
  Job& job = ctx_.session.job;
  ctx_.session.sheetSource = kSourceJobSheet;
  cutWidthSpin->setValue(job.cutWidth);
  // The spin box limits the value: a job with 9 shows 6, and 6 is stored back so that screen and
  // job agree. This cannot be left to cutWidthChanged, because a spin box already at 6 sends no
  // signal. It has to come before the screen texts are made from the job.
  job.cutWidth = static_cast<uint8_t>(cutWidthSpin->value());
  const JobScreen s = screenOf(job, dateStyle_, *ctx_.session.language);
  // An editor left open would later commit its old text over the new cell.
  pieceGrid->discardEditor();
  jobDescriptionEdit->setText(QString::fromStdString(s.description));
  dateEdit->setText(QString::fromStdString(s.date));
  const std::array<QLineEdit*, 7> totals = totalsEdits();
  for (std::size_t i = 0; i < totals.size(); ++i) totals[i]->setText(QString::fromStdString(s.totals[i]));
  for (int r = 1; r <= kMaxRows; ++r)
    for (int c = 1; c < kGridColumns; ++c)
      pieceGrid->setCell(r, c,
                         QString::fromStdString(s.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
  if (s.hasSheet) {
    setOptimizeEnabled(true);
    sheetEdit->setText(QString::fromStdString(s.sheet));
  }
  applyingEdits_ = applying;
}

void MainWindow::writeJob(const std::string& name) {
  // The job keeps its name until it has been written under the new one.
  checkJobFileName(name, *ctx_.session.language);
  // Throws when the screen cannot be converted, before the file is touched.
  storeJob();
  // Stamped before the file is written, because loadJob checks the signature of what it reads.
  ctx_.session.job.stampSignature();
  writeQuoteFile(ctx_.session.path(name), ctx_.session.job);
  setJobFile(name);
  // Under another name the job has layouts only where its layout file went along.
  if (!fileExists(ctx_.session.path(ctx_.session.layoutFileName))) setModifyEnabled(false);
  modified_ = false;
  // Marks this point of the history as the saved one: undoEdit and redoEdit derive modified_ from
  // it. QUndoStack also does not merge into the command at this point, so typing on after a save
  // starts a new step.
  undoStack_->setClean();
  rememberRecentFile(ctx_.session.quoteFileName);
}

void MainWindow::loadJob(const std::string& name) {
  checkJobFileName(name, *ctx_.session.language);  // an unusable name changes nothing
  Session& session = ctx_.session;
  const Language& language = *session.language;
  const std::string path = session.path(name);
  // A missing file is not an error: it gives an empty job that carries the name asked for.
  if (fileExists(path)) {
    session.job = readQuoteFile(path, language);
    // A job that fails the check has already replaced the one in memory, so it is cleared away.
    // The window then has an empty, unnamed job, not the refused one under its name.
    if (const JobCheck check = checkSignature(session.job, language); !check) {
      ctx_.dialogs.message(check.text, check.icon, MsgButtons::Ok);
      clearJob();
      modified_ = false;
      return;
    }
    showJob();
    pieceGrid->placeCursor(1, 1);
  } else {
    clearJob();
  }
  // Comes after clearJob, which would put the empty job's name back. It also sets the name of the
  // layout file looked for below.
  setJobFile(name);
  setModifyEnabled(false);
  const std::string layoutFile = session.path(session.layoutFileName);
  if (fileExists(layoutFile)) {
    // Three outcomes: layouts that do not match leave the rows alone and turn Modify on; matching
    // ones whose preparation is accepted are prepared and turn it on; a refused preparation leaves
    // the job as saved with Modify off.
    if (!matchLayoutsToPreparedJob(session.job, readLayoutFile(layoutFile, language)).matches()) {
      // Layouts of an earlier version of the job: shown as such, never renumbered for this one. The
      // job is not prepared, so that its file keeps what tells them apart from its own; a job that
      // did not come from a quote file is refused as its preparation would.
      if (const JobCheck check = checkSignature(session.job, language); !check)
        ctx_.dialogs.message(check.text, check.icon, MsgButtons::Ok);
      else
        setModifyEnabled(true);
    } else if (acceptPreparation(session.job, kOpenQuestion)) {
      // The preparation rewrites the quote file without its incomplete rows: the user is told first.
      if (const JobCheck check = prepareSessionJob(session); !check) {
        ctx_.dialogs.message(check.text, check.icon, MsgButtons::Ok);
      } else {
        // Shown a second time, because the preparation may have removed or merged rows.
        showJob();
        setModifyEnabled(true);
      }
    }
  }
  // Last, when the screen is final: the history starts empty from this state, and modified_ is
  // reset after the texts that set it.
  resetEdits();
  modified_ = false;
  updateTotalsNotice();
}

// ---------------------------------------------------------------------------------------------
// File commands

QString MainWindow::askSaveFileName() {
  // Returns an empty name when the user cancels, which callers take as giving up the whole
  // command. The session's path may be relative, so it is completed from the current folder; an
  // absolute one stays as it is.
  return ctx_.dialogs.saveFileName(
      this, tr("Grabar archivo de Cotización"),
      QDir::current().absoluteFilePath(QString::fromStdString(ctx_.session.path(ctx_.session.quoteFileName))),
      tr(kFileFilter), QStringLiteral("kpz"));
}

// Returns true when the present job may be replaced: it is unchanged, was saved, or the user
// answered No. Cancelling either the question or the file dialog returns false. A failing write
// throws past the caller, so the job is not lost in that case either.
bool MainWindow::askSaveFirst() {
  if (!modified_) return true;
  const MsgResult r = ctx_.dialogs.messageTitled(
      tr(kCaution).toStdString(), tr("La Cotización ha sido cambiada\r¿Grabar esta Cotización?").toStdString(),
      MsgIcon::Information, MsgButtons::YesNoCancel);
  if (r == MsgResult::Cancel) return false;
  if (r == MsgResult::Yes) {
    const QString name = askSaveFileName();
    if (name.isEmpty()) return false;
    writeJob(name.toStdString());
  }
  return true;
}

void MainWindow::newJob() {
  command([this] {
    if (askSaveFirst()) clearJob();
  });
}

void MainWindow::openJob() {
  command([this] {
    // Asked before the file dialog, so that unsaved work is settled before another job is chosen.
    if (!askSaveFirst()) return;
    const QString name = ctx_.dialogs.openFileName(
        this, tr("Abir archivo de Cotización"),
        QDir::current().absoluteFilePath(QString::fromStdString(ctx_.session.path(ctx_.session.quoteFileName))),
        tr(kFileFilter));
    if (name.isEmpty()) return;
    loadAndRemember(name.toStdString());
  });
}

void MainWindow::openJobFile(const QString& fileName) {
  command([this, fileName] {
    if (!askSaveFirst()) return;
    loadAndRemember(jobFileNameIn(ctx_.session.workDir, fileName.toStdString()));
  });
}

void MainWindow::loadAndRemember(const std::string& name) {
  // Settled before the load, because loading can prepare the job and so already work with the
  // files.
  settleInterruptedSaves(ctx_);
  loadJob(name);
  // loadJob can end with another name, when the job was refused, or with an empty job, when the
  // file is missing. Neither belongs on the list of recent files.
  if (ctx_.session.quoteFileName == name && fileExists(ctx_.session.path(name))) rememberRecentFile(name);
}

void MainWindow::saveJob() {
  // A job never named would be written over the previous new job: it is saved as a new file.
  if (isUnnamedJob(ctx_.session.quoteFileName)) return saveJobAs();
  command([this] {
    if (!ctx_.session.quoteFileName.empty()) writeJob(ctx_.session.quoteFileName);
  });
}

void MainWindow::saveJobAs() {
  command([this] {
    const QString chosen = askSaveFileName();
    if (chosen.isEmpty()) return;
    const std::string name = chosen.toStdString();
    checkJobFileName(name, *ctx_.session.language);
    (void)jobOnScreen();  // a screen that cannot be saved stops here, before any file is touched
    // The layouts go with the job when they are its own. A job never named shares its layout file
    // with every new job; it holds this job's layouts only when they are shown (Modify is on).
    const std::string layout = ctx_.session.path(ctx_.session.layoutFileName);
    const bool ownLayouts = !isUnnamedJob(ctx_.session.quoteFileName) || modifyEnabled();
    // Must come before writeJob, which changes the session's layout file name and turns Modify off
    // when no layout file has the new name.
    if (ownLayouts && fileExists(layout)) copyDataFile(layout, layoutCopyName(name));
    writeJob(name);
  });
}

void MainWindow::openRecentFile(int slot) {
  command([this, slot] {
    // A copy, not a reference: askSaveFirst may save the present job and so move the names in the
    // list, after which the slot could hold another one.
    const std::string name = ctx_.session.recentFiles[static_cast<std::size_t>(slot - 1)];
    if (name.empty() || !askSaveFirst()) return;
    loadAndRemember(name);
  });
}

// Goes through closeEvent, so the menu and the button ask about unsaved work just as closing the
// window does.
void MainWindow::quit() { close(); }

void MainWindow::closeEvent(QCloseEvent* e) {
  if (modified_) {
    const MsgResult r = ctx_.dialogs.messageTitled(
        tr(kCaution).toStdString(),
        tr("Los datos de la Cotización han cambiado\r¿Grabar esta Cotización antes de Salir?").toStdString(),
        MsgIcon::Information, MsgButtons::YesNoCancel);
    if (r == MsgResult::Cancel) {  // the program stays open
      e->ignore();
      return;
    }
    if (r == MsgResult::Yes) {
      const QString name = askSaveFileName();
      if (name.isEmpty()) {  // the user asked to save but gave no name: keep the work open
        e->ignore();
        return;
      }
      // Caught here and not through command(), which would show the error but let the window go on
      // to close. A failed save has to ignore the event.
      try {
        writeJob(name.toStdString());
      } catch (const std::exception& ex) {
        ctx_.dialogs.showException(ex);
        e->ignore();
        return;
      }
    }
  }
  e->accept();
}

// ---------------------------------------------------------------------------------------------
// Sheet and the commands that lead to other windows

void MainWindow::changeSheet() {
  if (!links.chooseSheet) return notAvailable(QT_TR_NOOP("The material catalogue"));
  command([this] {
    Job& job = ctx_.session.job;
    // The choice starts as the job's present sheet and is changed by the call; false means that
    // the user cancelled, and the job stays untouched.
    SheetChoice choice{job.sheetLength, job.sheetWidth, job.material.str(), job.sheetType.str()};
    if (!links.chooseSheet(choice)) return;
    job.sheetLength = choice.length;
    job.sheetWidth = choice.width;
    job.material.set(choice.material);
    job.sheetType.set(choice.type);
    sheetEdit->setText(QString::fromStdString(sheetLine(job)));
    setOptimizeEnabled(true);
    // By now the job and the edit hold the new sheet while editBase_ still holds the old one,
    // which gives the step its two states. Key 0 keeps two choices in a row as two steps.
    recordEdit(tr("Change Sheet"), 0);
  });
}

void MainWindow::optimize() { optimizeAndShow(false); }

void MainWindow::optimizeFewestSheets() { optimizeAndShow(true); }

// Runs the whole path from the typed list to the viewer: confirm the row changes, offer to save,
// store and prepare the job, run the optimizer, and reload the job from its file. Each early
// return before storeJob leaves the job in memory as it was, except that a save made on the way
// remains.
void MainWindow::optimizeAndShow(bool fewestSheets) {
  if (!fewestSheets && !links.optimizeAndShow) return notAvailable(QT_TR_NOOP("Optimizing"));
  if (fewestSheets && !links.planAndShow) return notAvailable(QT_TR_NOOP("Optimizing for fewest sheets"));
  command([this, fewestSheets] {
    // Rows that the preparation removes or merges are named before anything is asked or written.
    if (!acceptPreparation(jobOnScreen(), kOptimizeQuestion)) return;
    // Taken here because jobOnScreen has just committed the cell editor, and storing and preparing
    // below will change the rows. This is the list that Undo brings back.
    const JobEditState typed = editState();
    if (modified_) {
      const MsgResult r = ctx_.dialogs.messageTitled(
          tr(kCaution).toStdString(),
          tr("Los datos de la Cotización han cambiado\r¿Grabar esta Cotización con otro nombre?").toStdString(),
          MsgIcon::Information, MsgButtons::YesNoCancel);
      if (r == MsgResult::Cancel) return;
      if (r == MsgResult::Yes) {
        const QString name = askSaveFileName();
        if (name.isEmpty()) return;  // no name given: nothing is written under the old one either
        writeJob(name.toStdString());
      }
    }
    storeJob();
    if (const JobCheck check = prepareSessionJob(ctx_.session); !check) {
      ctx_.dialogs.message(check.text, check.icon, MsgButtons::Ok);
      return;
    }
    showJob();
    // Whatever the run and the viewer do, the window shows the job as they left it in its file. When
    // the preparation changed the rows, one undo step brings the list as typed back.
    struct ReloadAfter {
      // The work is in a destructor so that it also happens when the run throws. The command()
      // inside keeps exceptions from leaving the destructor, which would end the program. `typed`
      // is declared before this object and therefore outlives it.
      MainWindow* window;
      const JobEditState& typed;
      ~ReloadAfter() {
        window->setModifyEnabled(true);
        window->command([w = window, &t = typed] {
          // Loading clears the history, so the step pushed below is the only one left. It also
          // sets Modify again from the layout file it finds.
          w->loadJob(w->ctx_.session.quoteFileName);
          const JobEditState now = w->editState();
          // When the preparation left the rows alone there is nothing to bring back, and no step
          // is made.
          if (sameContent(now, t)) return;
          JobEditState before = t;
          // Undo should bring back the list, not change whether Optimize is available, so both
          // states hold the same value for that.
          before.optimizeOn = now.optimizeOn;
          w->undoStack_->push(
              new JobEdit([w](const JobEditState& st) { w->applyEditState(st); }, std::move(before), now,
                          QCoreApplication::translate("qv::gui::MainWindow", "Optimize (rows removed or merged)"), 0));
          // The state after the optimization is the one in the file, so it counts as saved.
          // Undoing the step leaves this point, and undoEdit then marks the job as changed.
          w->undoStack_->setClean();
          w->modified_ = false;
        });
      }
    } reload{this, typed};
    if (fewestSheets)
      links.planAndShow(programDir_, targetYield_, planOptions());
    else
      links.optimizeAndShow(programDir_, targetYield_);
  });
}

PlanOptions MainWindow::planOptions() const {
  PlanOptions options;
  // The time limit is read from the settings file for each run, so a new one counts at once; the
  // two choices come from the checks in the menu.
  options.timeLimitSeconds = settings_.planSeconds();
  options.useRemainders = useRemaindersAction->isChecked();
  options.standardSheets = standardSheetsAction->isChecked();
  return options;
}

// The choice takes effect at once; a settings file that cannot be written is reported.
void MainWindow::toggleUseRemainders() {
  command([this] { settings_.writePlanUsesRemainders(useRemaindersAction->isChecked()); });
}

void MainWindow::toggleStandardSheets() {
  command([this] { settings_.writePlanUsesStandardSheets(standardSheetsAction->isChecked()); });
}

void MainWindow::setPlanTimeLimit() {
  command([this] {
    const std::optional<int> seconds =
        ctx_.dialogs.askNumber(this, tr("Fewest Sheets Time Limit"),
                               tr("Seconds the search for the fewest sheets may take (1 to %1):").arg(kMaxPlanSeconds),
                               settings_.planSeconds(), 1, kMaxPlanSeconds);
    if (seconds) settings_.writePlanSeconds(*seconds);
  });
}

void MainWindow::showLayouts() {
  if (!links.showViewer) return notAvailable(QT_TR_NOOP("The layout viewer"));
  command([this] {
    if (!layoutsFitOrGoOn()) return;
    // Work typed since the last save stays on screen, with the totals the viewer leaves.
    pieceGrid->commitEditor();
    std::optional<JobEditState> typed;
    // Only unsaved work has to be kept. Without it `typed` stays empty, and takeBackFromViewer
    // simply loads the job again.
    if (modified_) typed = editState();
    struct ReloadAfter {
      MainWindow* window;
      const std::optional<JobEditState>& typed;
      // Runs also when the viewer throws, and command() keeps its own exceptions inside. `typed`
      // is declared earlier and is still alive here.
      ~ReloadAfter() {
        window->command([w = window, &t = typed] { w->takeBackFromViewer(t); });
      }
    } reload{this, typed};
    links.showViewer(programDir_, targetYield_);
  });
}

void MainWindow::printLayouts() {
  if (!links.printLayouts) return notAvailable(QT_TR_NOOP("Printing the layouts"));
  command([this] {
    if (layoutsFitOrGoOn()) links.printLayouts();
  });
}

void MainWindow::printPieceList() {
  if (!links.printPieceList) return notAvailable(QT_TR_NOOP("Printing the list of pieces"));
  command([this] { links.printPieceList(); });
}

void MainWindow::printLabels() {
  if (!links.printLabels) return notAvailable(QT_TR_NOOP("Printing labels"));
  command([this] { links.printLabels(); });
}

void MainWindow::setupPrinter() {
  if (!links.setupPrinter) return notAvailable(QT_TR_NOOP("The printer setup"));
  command([this] { links.setupPrinter(); });
}

bool MainWindow::acceptPreparation(const Job& job, const PreparationQuestion& question) {
  const PreparationChanges changes = preparationChanges(job);
  if (changes.none()) return true;
  // Merges decide the question even when rows are removed as well. Without merges, one removed row
  // gives removesOne and two or more give removesSeveral.
  const char* asked = !changes.merges.empty()       ? question.merges
                      : changes.removed.size() == 1 ? question.removesOne
                                                    : question.removesSeveral;
  const MsgResult r =
      ctx_.dialogs.message(preparationChangesText(changes, *ctx_.session.language) + "\r\r" + tr(asked).toStdString(),
                           MsgIcon::Warning, MsgButtons::OkCancel);
  if (r == MsgResult::Ok) return true;
  // After a refusal the cursor goes to where the user can act: the first missing cell of the first
  // row to be removed, or the first row of the first merge. This relies on one of the two lists
  // being filled whenever none() is false.
  pieceGrid->setFocus(Qt::OtherFocusReason);
  if (!changes.removed.empty())
    pieceGrid->placeCursor(changes.removed.front(), firstMissingColumn(job.row(changes.removed.front())));
  else
    pieceGrid->placeCursor(changes.merges.front().rows.front(), kColLength);
  return false;
}

std::optional<Job> MainWindow::rowsOnScreen() const {
  // Unlike jobOnScreen this leaves the cell editor open and takes the date and the description
  // from the job in memory. It can therefore be used in the middle of typing, and a half-typed
  // date does not make the rows unreadable.
  JobScreen screen = screenOf(ctx_.session.job, dateStyle_, *ctx_.session.language);
  screen.cutWidth = cutWidthSpin->value();
  screen.cells = pieceGrid->cells();
  Job job = ctx_.session.job;
  try {
    storeScreen(job, screen, dateStyle_, currentYear(), *ctx_.session.language);
  } catch (const ConversionError&) {
    // A cell that cannot be converted gives no job at all, instead of an exception as in
    // jobOnScreen.
    return std::nullopt;
  }
  return job;
}

// Compares the rows on screen with the layout file and marks the totals when they do not belong
// together. The notice stays off when the job has no layouts, when a cell cannot be read, or when
// the layout file is missing or unreadable. It runs after each recorded edit and reads the file
// each time.
void MainWindow::updateTotalsNotice() {
  bool stale = false;
  const Session& session = ctx_.session;
  if (session.job.layouts > 0) {
    try {
      const std::string layoutFile = session.path(session.layoutFileName);
      const std::optional<Job> job = rowsOnScreen();
      if (job && fileExists(layoutFile))
        stale = !matchLayoutsToTypedJob(*job, readLayoutFile(layoutFile, *session.language)).matches();
    } catch (const std::exception&) {
      // An unreadable layout file is reported by the command that reads it.
    }
  }
  totalsNoticeLabel->setVisible(stale);
  // The edits are set both ways, so that the grey italic text and the tooltip go away again once
  // the layouts match.
  for (QLineEdit* e : totalsEdits()) {
    QPalette p = e->palette();
    p.setColor(QPalette::Text, stale ? QColor(0x60, 0x60, 0x60) : QColor(Qt::black));
    e->setPalette(p);
    QFont f = e->font();
    f.setItalic(stale);
    e->setFont(f);
    e->setToolTip(stale ? tr(kStaleTotalsTip) : QString());
  }
}

void MainWindow::takeBackFromViewer(const std::optional<JobEditState>& typed) {
  Session& session = ctx_.session;
  const std::string quoteFile = session.path(session.quoteFileName);
  // Nothing was typed, so the file has everything; loading it also clears the undo history.
  if (!typed) return loadJob(session.quoteFileName);
  // Without a quote file there is nothing to take over from the viewer, and the job in memory
  // stays.
  if (!fileExists(quoteFile)) return updateTotalsNotice();
  // The job in memory as the viewer left it in its file, with the sheet and cut width on screen; the
  // grid and the fields keep what was typed, and the job stays marked as changed.
  session.job = readQuoteFile(quoteFile, *session.language);
  // Puts back the typed cells and fields as well as the sheet. The undo history is kept here, as
  // the steps in it still lead to what is on screen.
  applyEditState(*typed);
  // The totals are not part of an edit state, so they are filled separately from the job just
  // read, with recording switched off.
  const bool applying = std::exchange(applyingEdits_, true);
  const TotalsTexts totals = totalsTexts(session.job, *session.language);
  const std::array<QLineEdit*, 7> edits = totalsEdits();
  for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->setText(QString::fromStdString(totals[i]));
  applyingEdits_ = applying;
  setModifyEnabled(fileExists(session.path(session.layoutFileName)) && session.job.layouts > 0);
  // Set explicitly: texts that did not change send no signal, yet the typed work is still not in
  // the file.
  modified_ = true;
}

// Returns true when the caller may go on with the layouts: there is no layout file, they match, or
// the user answered No and accepts the old ones. An unreadable layout file throws and is shown by
// the caller's command().
bool MainWindow::layoutsFitOrGoOn() {
  const std::string layoutFile = ctx_.session.path(ctx_.session.layoutFileName);
  if (!fileExists(layoutFile)) return true;
  Job job = ctx_.session.job;  // the job as last stored, when the screen cannot be read
  try {
    job = jobOnScreen();
  } catch (const ConversionError&) {
    // A bad date or cell is reported by the command that stores the job. The job in memory is
    // compared instead: its sheet and cut width follow the window, its rows are those last stored.
  }
  const Language& language = *ctx_.session.language;
  const LayoutMatch match = matchLayoutsToTypedJob(job, readLayoutFile(layoutFile, language));
  if (match.matches()) return true;
  const MsgResult r = ctx_.dialogs.message(
      tr("The layouts were made for an earlier version of the job.").toStdString() + "\r" +
          layoutMismatchText(match.mismatch, language) + "\r\r" + tr("Optimize again?").toStdString(),
      MsgIcon::Warning, MsgButtons::YesNoCancel);
  if (r == MsgResult::No) return true;
  // Optimizing runs its whole course from here, including what it shows afterwards. The result is
  // still false, so that the caller does not open or print the layouts on top of it.
  if (r == MsgResult::Yes) optimize();
  return false;
}

void MainWindow::showRemainders() {
  if (!links.showRemainders) return notAvailable(QT_TR_NOOP("The list of remainders"));
  command([this] { links.showRemainders(); });
}

void MainWindow::showAbout() {
  if (!links.showAbout) return notAvailable(QT_TR_NOOP("The about box"));
  command([this] { links.showAbout(); });
}

// ---------------------------------------------------------------------------------------------
// Keys, focus and activation

bool MainWindow::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) seedStandardSheetsQuietly(ctx_.session);  // quiet; never throws
  return QMainWindow::event(e);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    // The window's undo and the grid's commands come before what a focused line edit or the cell
    // editor would make of their keys.
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w->window() == this && claimsShortcut(static_cast<QKeyEvent*>(e), pieceGrid->owns(w))) {
      // Before it looks for a shortcut, Qt asks the focused widget whether it wants the key
      // itself, and a line edit accepts keys such as Ctrl+Z. Ignoring the event and keeping it
      // from the widget means that nobody claims the key, and the shortcut fires.
      e->ignore();
      return true;
    }
    return false;
  }
  if (e->type() != QEvent::KeyPress) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  // The filter is installed on the application, so keys typed in dialogs and other windows pass
  // through here and must be left alone.
  if (!w || w->window() != this) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  // Only these four modifiers count. The Enter of the number pad also carries KeypadModifier, and
  // without the mask it would not be taken as a plain Enter.
  const Qt::KeyboardModifiers mods =
      k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool plain = mods == Qt::NoModifier;
  const bool shift = mods == Qt::ShiftModifier;
  // The widget that receives a key first is the one with the keyboard focus.
  QWidget* focused = w;
  const bool inGrid = pieceGrid->owns(focused);
  // Enter walks through the fields like Tab: description, date, grid. With Shift it goes from the
  // date to the description and from there to the grid. It is consumed wherever the focus is in
  // this window, also where it moves nothing.
  if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (plain || shift)) {
    if (plain) {
      if (focused == jobDescriptionEdit) {
        dateEdit->setFocus(Qt::TabFocusReason);
      } else if (focused == dateEdit) {
        pieceGrid->setFocus(Qt::TabFocusReason);
      }
    } else {
      if (focused == dateEdit) {
        jobDescriptionEdit->setFocus(Qt::BacktabFocusReason);
      } else if (focused == jobDescriptionEdit) {
        pieceGrid->setFocus(Qt::TabFocusReason);
      }
    }
    if (inGrid) moveGridCursor(shift);  // passed on as F5
    return true;
  }
  if (k->key() == Qt::Key_F5 && (plain || shift) && inGrid) {
    moveGridCursor(shift);
    return true;
  }
  // Tab and Shift+Tab move through the cells as Enter does; Shift+Tab on the first cell goes back
  // to the date, the field before the grid.
  const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
  if (tab && (plain || shift) && inGrid) {
    const bool backwards = shift || k->key() == Qt::Key_Backtab;
    // Decided here because moveGridCursor, which also serves Shift+Enter, leaves the first cell
    // for the job description and not for the date.
    if (backwards && pieceGrid->row() == 1 && pieceGrid->col() == kColLength)
      dateEdit->setFocus(Qt::BacktabFocusReason);
    else
      moveGridCursor(backwards);
    return true;
  }
  return false;
}

// Moves one cell on or back in reading order, from the Description of one row to the Length of the
// next. The grid may refuse to leave a cell, so a move that changes the row is made in two parts,
// and the second only happens when the first succeeded.
void MainWindow::moveGridCursor(bool backwards) {
  const int r = pieceGrid->row(), c = pieceGrid->col();
  if (!backwards) {
    if (c >= kColLength && c <= kColTurn) {
      pieceGrid->selectCell(r, c + 1);
    } else if (c == kColDescription) {
      // First to the Length of the same row, then down only if the cursor has arrived there: from
      // row 3, Description, through row 3, Length, to row 4, Length. After the last row the cursor
      // returns to row 1 and the focus goes to the job description.
      pieceGrid->selectCell(r, kColLength);
      if (pieceGrid->col() == kColLength) {
        if (r < kMaxRows) {
          pieceGrid->selectCell(r + 1, kColLength);
        } else if (pieceGrid->selectCell(1, kColLength)) {
          jobDescriptionEdit->setFocus(Qt::TabFocusReason);
        }
      }
    }
  } else {
    if (c >= kColWidth && c <= kColDescription) {
      pieceGrid->selectCell(r, c - 1);
    } else if (c == kColLength && r > 1) {
      // The same in reverse: from row 4, Length, to row 4, Description, and then up to row 3,
      // Description.
      if (pieceGrid->selectCell(r, kColDescription)) pieceGrid->selectCell(r - 1, kColDescription);
    } else if (c == kColLength && r == 1) {
      jobDescriptionEdit->setFocus(Qt::BacktabFocusReason);
    }
  }
}

void MainWindow::focusChanged(QWidget* old, QWidget* now) {
  // Each change of focus ends the edit session, so typing in a field before and after leaving it
  // gives two undo steps.
  ++editSession_;
  // One of the two is null when the program loses or regains the focus, and another window is
  // involved when a dialog opens. Neither counts as leaving a field, so the message of a check
  // does not set off a check itself.
  if (!old || !now || now->window() != this || old->window() != this) return;
  // Delayed until the event loop runs again: the check can open a message or set the focus, which
  // must not happen in the middle of this focus change.
  if (pieceGrid->owns(old) && !pieceGrid->owns(now)) QTimer::singleShot(0, this, &MainWindow::checkCellOnLeavingGrid);
  // Leaving the date, the sheet or a totals edit checks the date.
  const std::array<QLineEdit*, 7> totals = totalsEdits();
  const bool checksDate =
      old == dateEdit || old == sheetEdit || std::find(totals.begin(), totals.end(), old) != totals.end();
  if (checksDate && now != old) QTimer::singleShot(0, this, &MainWindow::checkDate);
}

void MainWindow::checkCellOnLeavingGrid() {
  // A refused value brings the user back to the grid, where the cell is still the current one.
  if (!pieceGrid->checkCurrentCell()) pieceGrid->setFocus(Qt::OtherFocusReason);
}

void MainWindow::checkDate() {
  const std::string text = dateEdit->text().toStdString();
  // An empty date is allowed.
  if (text.empty()) return;
  if (!parseDate(text, dateStyle_, currentYear())) {
    ctx_.dialogs.message(tr("El formato de fecha está incorrecto").toStdString(), MsgIcon::Error, MsgButtons::Ok);
    // The reason is not a Tab, so FieldEdit leaves the cursor where it was in the text to be
    // corrected.
    dateEdit->setFocus(Qt::OtherFocusReason);
  }
}

// ---------------------------------------------------------------------------------------------
// The undo history and the piece list's commands

JobEditState MainWindow::editState() const {
  // Takes the state as it stands, without committing an open cell editor; callers that need the
  // text being typed call commitEditor first. The sheet's measures come from the job, because the
  // screen has only a line of text for them.
  JobEditState s;
  s.cells = pieceGrid->cells();
  s.description = jobDescriptionEdit->text().toStdString();
  s.date = dateEdit->text().toStdString();
  s.cutWidth = cutWidthSpin->value();
  const Job& job = ctx_.session.job;
  s.sheetLength = job.sheetLength;
  s.sheetWidth = job.sheetWidth;
  s.material = job.material.str();
  s.sheetType = job.sheetType.str();
  s.sheetText = sheetEdit->text().toStdString();
  s.optimizeOn = optimizeEnabled();
  return s;
}

void MainWindow::applyEditState(const JobEditState& s) {
  // Filling the widgets sends the same signals as typing does, and without the flag an undo would
  // record itself as a new step.
  const bool applying = std::exchange(applyingEdits_, true);
  pieceGrid->discardEditor();
  pieceGrid->setCells(s.cells);
  auto setText = [](QLineEdit* e, const std::string& text) {
    const QString t = QString::fromStdString(text);
    // A text that is already right is not set again, which keeps the cursor in its place and sends
    // no signal.
    if (e->text() != t) e->setText(t);
  };
  setText(jobDescriptionEdit, s.description);
  setText(dateEdit, s.date);
  cutWidthSpin->setValue(s.cutWidth);
  Job& job = ctx_.session.job;
  job.sheetLength = s.sheetLength;
  job.sheetWidth = s.sheetWidth;
  if (job.material.str() != s.material) job.material.set(s.material);
  if (job.sheetType.str() != s.sheetType) job.sheetType.set(s.sheetType);
  setText(sheetEdit, s.sheetText);
  setOptimizeEnabled(s.optimizeOn);
  // The state applied is the one the next edit starts from. Without this the edit after an undo
  // would take the undone state as its "before".
  editBase_ = s;
  applyingEdits_ = applying;
  updateTotalsNotice();
}

void MainWindow::recordEdit(const QString& text, int mergeKey) {
  // The edit is over when this is called, and the widgets show its result; the state before it
  // comes from editBase_.
  if (applyingEdits_ || !undoStack_) return;
  JobEditState now = editState();
  if (sameContent(now, editBase_)) {  // blanks only (the Turn cell of an empty row): no step of its own
    editBase_ = std::move(now);
    return;
  }
  // The session number is part of the key, so only edits of the same field in the same session
  // merge: the description, with key 1, gets 8193 in session 2 and 12289 in session 3.
  const int key = mergeKey == 0 ? 0 : mergeKey + editSession_ * 4096;
  // Stores the new base and hands back the old one in a single step.
  JobEditState before = std::exchange(editBase_, now);
  // The stack owns the command from here on and deletes it when it has been merged into the one
  // before, so the pointer must not be used afterwards.
  undoStack_->push(new JobEdit([this](const JobEditState& st) { applyEditState(st); }, std::move(before),
                               std::move(now), text, key));
  updateTotalsNotice();
}

void MainWindow::resetEdits() {
  // Clearing and taking a new base belong together: with the old base, the first edit of a new job
  // would have an undo that leads back to the previous job.
  undoStack_->clear();
  editBase_ = editState();
}

// Runs a grid command as one undo step. `edit` changes a copy of the cells and returns false to
// refuse, in which case the grid has not been touched. The result is also false when the cells
// come out the same as before, so that a command without effect leaves no step.
template <typename F>
bool MainWindow::editCells(const QString& text, F&& edit) {
  JobEditState after = editState();
  if (after != editBase_) recordEdit(tr("Edit"), 0);  // an edit not yet recorded is a step of its own
  JobEditState before = editState();
  after = before;
  if (!edit(after.cells) || after == before) return false;
  // Applied here because pushing the command does not do it: the first redo of a JobEdit leaves
  // the screen alone.
  applyEditState(after);
  undoStack_->push(
      new JobEdit([this](const JobEditState& st) { applyEditState(st); }, std::move(before), after, text, 0));
  // Set explicitly, since cells filled by the program are not an edit by the user that would mark
  // the job.
  modified_ = true;
  return true;
}

// Undo and redo are claimed anywhere in the window, the other commands only in the grid: Ctrl+C in
// the date field returns false here, and the field copies its own selection.
bool MainWindow::claimsShortcut(const QKeyEvent* k, bool inGrid) const {
  const QKeySequence pressed(k->keyCombination());
  for (const QAction* a : {undoAction, redoAction})
    if (a->shortcuts().contains(pressed)) return true;
  if (!inGrid) return false;
  for (const QAction* a : {copyAction, pasteAction, insertRowAction, deleteRowAction, moveRowUpAction,
                           moveRowDownAction, duplicateRowAction})
    if (a->shortcuts().contains(pressed)) return true;
  return false;
}

void MainWindow::undoEdit() {
  command([this] {
    // Committing can add a step for the cell being typed in, and it is this step that is then
    // undone. Whether there is anything to undo is therefore asked only afterwards.
    pieceGrid->commitEditor();
    if (!undoStack_->canUndo()) return;
    undoStack_->undo();
    // After the undo, because the texts it sets mark the job as changed. Going back to the point
    // of the last save makes the job unchanged again.
    modified_ = !undoStack_->isClean();
  });
}

void MainWindow::redoEdit() {
  command([this] {
    // A commit that records an edit drops the steps that could be redone, as any new step does;
    // canRedo is asked after it for that reason.
    pieceGrid->commitEditor();
    if (!undoStack_->canRedo()) return;
    undoStack_->redo();
    modified_ = !undoStack_->isClean();
  });
}

void MainWindow::copyGridCells() {
  command([this] {
    // Committed first, so that the copy has the cell as it now reads.
    pieceGrid->commitEditor();
    const std::array<int, 4> b = pieceGrid->selectedBlock();
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(copiedCells(pieceGrid->cells(), b[0], b[1], b[2], b[3])));
  });
}

void MainWindow::pasteGridCells() {
  command([this] {
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    // Asked before the commit, so that an empty clipboard leaves an open cell editor as it is.
    if (text.empty()) return;
    pieceGrid->commitEditor();
    const int row = pieceGrid->row(), col = pieceGrid->col();
    // Without a current cell there is no place to paste to.
    if (row < 1 || col < 1) return;
    // Kept outside the call because editCells returns false both for a refused paste and for one
    // that changes nothing. Only the refused one leaves the selection alone, and a message can
    // come with either result.
    PasteResult result;
    editCells(tr("Paste"), [&](GridCells& cells) {
      result = qv::pasteCells(cells, row, col, text, *ctx_.session.language);
      return !result.refused;
    });
    if (!result.refused) pieceGrid->selectBlock(row, col, result.lastRow, result.lastColumn);
    if (!result.message.empty()) ctx_.dialogs.message(result.message, MsgIcon::Warning, MsgButtons::Ok);
  });
}

void MainWindow::insertGridRows() {
  command([this] {
    if (!pieceGrid->checkCurrentCell()) return;
    // As many rows are inserted as are selected: rows 3 to 5 give 5 - 3 + 1 = 3 at row 3.
    const auto [first, last] = pieceGrid->selectedRows();
    // Column 0 is not a cell of the list, so the cursor is placed in column 1 at least.
    const int col = std::max(pieceGrid->col(), 1);
    GridEdit edit;
    const bool done = editCells(rowsText(kInsertRows, first, last), [&](GridCells& cells) {
      // A refusal returns false through editCells, so nothing is changed; `edit` lives outside the
      // call to keep its message for the user.
      edit = qv::insertRows(cells, first, last - first + 1, *ctx_.session.language);
      return !edit.refused;
    });
    if (edit.refused && !edit.message.empty()) ctx_.dialogs.message(edit.message, MsgIcon::Warning, MsgButtons::Ok);
    if (done) pieceGrid->selectBlock(first, col, last, col);
  });
}

void MainWindow::deleteGridRows() {
  command([this] {
    pieceGrid->commitEditor();  // a row with a refused value can still go
    const auto [first, last] = pieceGrid->selectedRows();
    const int col = std::max(pieceGrid->col(), 1);
    // The edit always succeeds, but editCells returns false when the cells come out the same, as
    // when blank rows above nothing but blank rows are deleted. The cursor then stays.
    if (editCells(rowsText(kDeleteRows, first, last), [&](GridCells& cells) {
          qv::deleteRows(cells, first, last);
          return true;
        }))
      pieceGrid->placeCursor(first, col);
  });
}

void MainWindow::moveGridRows(int by) {
  command([this, by] {
    // A cell with a refused value stops the move and keeps the cursor on it, unlike deleting,
    // where the value goes anyway.
    if (!pieceGrid->checkCurrentCell()) return;
    const auto [first, last] = pieceGrid->selectedRows();
    const int col = std::max(pieceGrid->col(), 1);
    const int row = pieceGrid->row();
    // `by` is -1 for up and 1 for down. When moveRows returns false nothing is recorded and the
    // selection stays.
    if (editCells(rowsText(by < 0 ? kMoveRowsUp : kMoveRowsDown, first, last),
                  [&](GridCells& cells) { return qv::moveRows(cells, first, last, by); })) {
      if (first == last) {
        pieceGrid->placeCursor(row + by, col);
      } else {
        // The selection follows the rows, so the command can be repeated: rows 3 to 5 moved down
        // are selected as 4 to 6.
        pieceGrid->selectBlock(first + by, 1, last + by, kGridColumns - 1);
        // setCurrentCell counts from 0, hence the - 1, and NoUpdate moves the cursor without
        // dropping the block just selected. With the cursor in row 4 and a move down it goes to
        // index 4, which is row 5.
        pieceGrid->setCurrentCell(row + by - 1, col - 1, QItemSelectionModel::NoUpdate);
      }
    }
  });
}

void MainWindow::duplicateGridRows() {
  command([this] {
    if (!pieceGrid->checkCurrentCell()) return;
    const auto [first, last] = pieceGrid->selectedRows();
    const int col = std::max(pieceGrid->col(), 1);
    GridEdit edit;
    const bool done = editCells(rowsText(kDuplicateRows, first, last), [&](GridCells& cells) {
      // As with inserting, the message of a refusal is kept outside the call and shown after it,
      // with the cells unchanged.
      edit = qv::duplicateRows(cells, first, last, *ctx_.session.language);
      return !edit.refused;
    });
    if (edit.refused && !edit.message.empty()) ctx_.dialogs.message(edit.message, MsgIcon::Warning, MsgButtons::Ok);
    if (done) pieceGrid->placeCursor(last + 1, col);
  });
}

void MainWindow::importPieces() {
  command([this] {
    const Language& language = *ctx_.session.language;
    const QString name =
        ctx_.dialogs.openFileName(this, tr("Import Pieces (CSV)"), QDir::current().absolutePath(), tr(kCsvFilter));
    if (name.isEmpty()) return;
    // The file is read completely before the grid is touched, so an error anywhere in it leaves
    // the list as it was.
    const PieceCsvRead read = readPieceCsvFile(name.toStdString(), language);
    if (!read.ok()) {
      ctx_.dialogs.message(QFileInfo(name).fileName().toStdString() + ": " + read.message(language) + "\r\r" +
                               tr("Nothing was imported.").toStdString(),
                           MsgIcon::Warning, MsgButtons::Ok);
      return;
    }
    // Comes after the read succeeded: an edit still open becomes part of the list that Undo brings
    // back.
    pieceGrid->commitEditor();
    // The rows go into a copy of the job, which is turned into screen texts only to get the cells.
    // The description, the date and the sheet on screen are not affected.
    Job job = ctx_.session.job;
    replacePieceRows(job, read.rows);
    const JobScreen screen = screenOf(job, dateStyle_, language);
    // One undo step for the whole import, which replaces the list instead of adding to it.
    if (editCells(tr("Import Pieces"), [&](GridCells& cells) {
          cells = screen.cells;
          return true;
        }))
      modified_ = true;
    pieceGrid->placeCursor(1, 1);
  });
}

void MainWindow::exportPieces() {
  command([this] {
    // The export takes the list as it is on screen, with changes not yet saved, and neither stores
    // the job nor marks it as saved.
    const Job job = jobOnScreen();  // a screen that cannot be read stops here
    const QFileInfo quote(
        QDir::current().absoluteFilePath(QString::fromStdString(ctx_.session.path(ctx_.session.quoteFileName))));
    // Only the last suffix is replaced: "kitchen.v2.kpz" suggests "kitchen.v2.csv" in the same
    // folder.
    const QString suggested = quote.dir().filePath(quote.completeBaseName() + QStringLiteral(".csv"));
    const QString name =
        ctx_.dialogs.saveFileName(this, tr("Export Pieces (CSV)"), suggested, tr(kCsvFilter), QStringLiteral("csv"));
    if (name.isEmpty()) return;
    writePieceCsvFile(name.toStdString(), job);
  });
}

}  // namespace qv::gui
