#include "gui/mainwindow/piecegrid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

#include "core/model/jobcommands.h"
#include "gui/common/dialogs.h"

namespace qv::gui {

namespace {
const int kWidths[kGridColumns] = {28, 45, 45, 55, 40, 150};
const char* const kHeadings[kGridColumns] = {" # ",
                                             QT_TRANSLATE_NOOP("qv::gui::PieceGrid", "Length"),
                                             QT_TRANSLATE_NOOP("qv::gui::PieceGrid", "Width"),
                                             QT_TRANSLATE_NOOP("qv::gui::PieceGrid", "Quantity"),
                                             QT_TRANSLATE_NOOP("qv::gui::PieceGrid", "Turn"),
                                             QT_TRANSLATE_NOOP("qv::gui::PieceGrid", "Description")};
constexpr int kRowHeight = 18;
}  // namespace

QWidget* PieceCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* editor = new QLineEdit(parent);
  editor->setFrame(false);
  grid_->editorCreated(editor);
  return editor;
}

QString PieceCellDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  const QString text = value.toString();
  if (text == QLatin1String(kTurnYes))
    return QStringLiteral("  ") + QCoreApplication::translate("qv::gui::PieceGrid", "Yes");
  if (text == QLatin1String(kTurnNo))
    return QStringLiteral("  ") + QCoreApplication::translate("qv::gui::PieceGrid", "NO");
  return QStyledItemDelegate::displayText(value, locale);
}

PieceGrid::PieceGrid(UiDialogs& dialogs, const Session& session, QWidget* parent)
    : QTableWidget(kMaxRows, kGridColumns - 1, parent), dialogs_(dialogs), session_(session) {
  setItemDelegate(new PieceCellDelegate(this));
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(false);  // Tab leaves the grid for the next field, as in every window of ours
  setWordWrap(false);
  setCornerButtonEnabled(false);

  QHeaderView* h = horizontalHeader();
  h->setSectionResizeMode(QHeaderView::Fixed);
  h->setHighlightSections(false);
  h->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  h->setMinimumSectionSize(10);
  h->setFixedHeight(kRowHeight + 1);
  QHeaderView* v = verticalHeader();
  v->setSectionResizeMode(QHeaderView::Fixed);
  v->setMinimumSectionSize(10);
  v->setDefaultSectionSize(kRowHeight);
  v->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  v->setHighlightSections(false);
  v->setFixedWidth(kWidths[0]);

  QStringList numbers;
  for (int r = 1; r <= kMaxRows; ++r) numbers << QStringLiteral("%1. ").arg(r);
  setVerticalHeaderLabels(numbers);
  for (int r = 0; r < kMaxRows; ++r)
    for (int c = 0; c < kGridColumns - 1; ++c) setItem(r, c, new QTableWidgetItem);

  // The heading of the row-number column sits in the corner above it.
  corner_ = new QLabel(QString::fromLatin1(kHeadings[0]), this);
  corner_->setAttribute(Qt::WA_TransparentForMouseEvents);
  corner_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setHeadings();
  placeCursor(1, 1);
}

void PieceGrid::setHeadings() {
  QStringList headings;
  for (int c = 1; c < kGridColumns; ++c) headings << tr(kHeadings[c]);
  setHorizontalHeaderLabels(headings);
  for (int c = 1; c < kGridColumns; ++c) setColumnWidth(c - 1, kWidths[c]);
  verticalHeader()->setFixedWidth(kWidths[0]);
  if (corner_) corner_->setText(QString::fromLatin1(kHeadings[0]));
}

void PieceGrid::resizeEvent(QResizeEvent* e) {
  QTableWidget::resizeEvent(e);
  if (corner_) {
    const int f = frameWidth();
    // The label starts 3 pixels inside the frame and is 28 - 4 = 24 wide, which leaves a margin on
    // both sides of the 28-pixel number column.
    corner_->setGeometry(f + 3, f, kWidths[0] - 4, horizontalHeader()->height());
    corner_->raise();
  }
}

QString PieceGrid::cell(int row, int col) const {
  const QTableWidgetItem* it = item(row - 1, col - 1);
  return it ? it->text() : QString();
}

// A position outside the table has no item and is ignored.
void PieceGrid::setCell(int row, int col, const QString& text) {
  if (QTableWidgetItem* it = item(row - 1, col - 1)) {
    if (it->text() != text) it->setText(text);
  }
}

GridCells PieceGrid::cells() const {
  // The array is indexed from 1 like the job, so its row 0 and column 0 stay empty.
  GridCells out{};
  for (int r = 1; r <= kMaxRows; ++r)
    for (int c = 1; c < kGridColumns; ++c)
      out[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = cell(r, c).toStdString();
  return out;
}

void PieceGrid::setCells(const GridCells& cells) {
  for (int r = 1; r <= kMaxRows; ++r)
    for (int c = 1; c < kGridColumns; ++c)
      setCell(r, c, QString::fromStdString(cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
}

std::pair<int, int> PieceGrid::selectedRows() const {
  const std::array<int, 4> block = selectedBlock();
  return {block[0], block[2]};
}

std::array<int, 4> PieceGrid::selectedBlock() const {
  // Without a current cell row() and col() give 0; the block then falls back to cell 1, 1.
  const int r = std::max(row(), 1), c = std::max(col(), 1);
  for (const QTableWidgetSelectionRange& range : selectedRanges()) {
    // Qt's ranges count from 0 and include both ends. A range with topRow 3 and bottomRow 6 covers
    // rows 4 to 7, so a cursor in row 5 takes it if its column fits too, while a cursor in row 9
    // gets its own cell alone.
    if (range.topRow() + 1 <= r && r <= range.bottomRow() + 1 && range.leftColumn() + 1 <= c &&
        c <= range.rightColumn() + 1)
      return {range.topRow() + 1, range.leftColumn() + 1, range.bottomRow() + 1, range.rightColumn() + 1};
  }
  return {r, c, r, c};
}

// The cursor has to go first: setting the current cell replaces the selection, and would undo a
// block selected before it.
void PieceGrid::selectBlock(int firstRow, int firstColumn, int lastRow, int lastColumn) {
  placeCursor(firstRow, firstColumn);
  setRangeSelected(QTableWidgetSelectionRange(firstRow - 1, firstColumn - 1, lastRow - 1, lastColumn - 1), true);
}

bool PieceGrid::owns(const QWidget* w) const {
  for (; w; w = w->parentWidget())
    if (w == this) return true;
  return false;
}

// The delegate reports each new editor here. While it is open the keys go to the editor and not to
// keyPressEvent, so the event filter is what brings them under the key filter.
void PieceGrid::editorCreated(QLineEdit* editor) {
  editor_ = editor;
  editor->installEventFilter(this);
}

void PieceGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor == editor_) editor_ = nullptr;  // however it closes, it is no longer ours to commit
  QTableWidget::closeEditor(editor, hint);
}

// The pointer is cleared before the text is handed over, so a nested call made while the cell
// changes finds no editor and returns. The base class's closeEditor is called directly, as the
// override has nothing left to clear.
void PieceGrid::commitEditor() {
  if (!editor_) return;
  QLineEdit* e = editor_;
  editor_ = nullptr;
  commitData(e);
  QTableWidget::closeEditor(e, QAbstractItemDelegate::NoHint);
}

void PieceGrid::discardEditor() {
  if (!editor_) return;
  QLineEdit* e = editor_;
  editor_ = nullptr;
  QTableWidget::closeEditor(e, QAbstractItemDelegate::RevertModelCache);
}

bool PieceGrid::checkCurrentCell() {
  commitEditor();
  const int r = row(), c = col();
  if (r < 1 || c < 1 || checking_) return true;
  if (c == kColDescription) return true;
  if (c == kColTurn) {
    setCell(r, c,
            QString::fromStdString(checkTurnCell(cell(r, kColLength).toStdString(), cell(r, kColWidth).toStdString(),
                                                 cell(r, kColQuantity).toStdString(), cell(r, c).toStdString())));
    return true;
  }
  checking_ = true;
  bool pass = true;
  try {
    const CellCheck k = checkNumberCell(c, cell(r, c).toStdString(), *session_.language);
    setCell(r, c, QString::fromStdString(k.text));
    if (k.refused) {
      dialogs_.message(k.message, MsgIcon::Warning, MsgButtons::Ok);
      pass = false;
    }
  } catch (const std::exception& e) {
    dialogs_.showException(e);
    pass = false;
  }
  checking_ = false;
  if (!pass) reopenEditor();
  return pass;
}

void PieceGrid::reopenEditor() {
  if (!isVisible()) return;
  setFocus(Qt::OtherFocusReason);
  // Opening the editor goes through the delegate, which sets editor_ again by editorCreated; hence
  // the test before the text is selected.
  edit(currentIndex());
  if (editor_) editor_->selectAll();
}

bool PieceGrid::selectCell(int row, int col) {
  // Staying on the same cell is no move, so nothing is committed or checked.
  if (row == this->row() && col == this->col()) return true;
  if (!checkCurrentCell()) return false;
  placeCursor(row, col);
  return true;
}

void PieceGrid::placeCursor(int row, int col) {
  // Discarding comes before the move, since the current cell may already hold new content that the
  // old editor's text would overwrite.
  discardEditor();
  setCurrentCell(row - 1, col - 1);
}

// Qt asks here where a navigation key leads before it moves. Returning the current index after a
// refused check keeps the cursor where it is.
QModelIndex PieceGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex target = QTableWidget::moveCursor(action, modifiers);
  if (target.isValid() && target != currentIndex() && !checkCurrentCell()) return currentIndex();
  return target;
}

bool PieceGrid::filterKey(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter: return true;
    case Qt::Key_Delete:
      emit keyAccepted();  // deleting text changes the job as much as typing does
      return true;
    default: break;
  }
  // Decoded to UCS-4 so that a character made of a surrogate pair is judged as one character.
  const QList<uint> chars = e->text().toUcs4();
  if (chars.isEmpty()) return true;  // not a character (arrows, function keys)
  if (!acceptGridKey(col(), static_cast<char32_t>(chars.first()))) return false;
  emit keyAccepted();
  return true;
}

void PieceGrid::keyPressEvent(QKeyEvent* e) {
  if (!filterKey(e)) {
    // A discarded key is marked as handled, or it would travel on to the parent widget.
    e->accept();
    return;
  }
  QTableWidget::keyPressEvent(e);
}

bool PieceGrid::eventFilter(QObject* watched, QEvent* e) {
  if (watched == editor_ && e->type() == QEvent::KeyPress && !filterKey(static_cast<QKeyEvent*>(e))) {
    e->accept();
    return true;
  }
  return QTableWidget::eventFilter(watched, e);
}

void PieceGrid::mousePressEvent(QMouseEvent* e) {
  const QModelIndex target = indexAt(e->position().toPoint());
  if (target.isValid() && target != currentIndex() && !checkCurrentCell()) {
    e->accept();
    return;
  }
  QTableWidget::mousePressEvent(e);
}

// Dragging with the left button moves the current cell too, so it needs the same check as a click.
void PieceGrid::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() & Qt::LeftButton) {
    const QModelIndex target = indexAt(e->position().toPoint());
    if (target.isValid() && target != currentIndex() && !checkCurrentCell()) {
      e->accept();
      return;
    }
  }
  QTableWidget::mouseMoveEvent(e);
}

}  // namespace qv::gui
