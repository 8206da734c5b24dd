/*
 * Shows the pieces of the job in a grid where the user chooses rows. The selection object holds
 * the state: showing the dialog fills it from the job, mouse and keys change it, and the cells,
 * the count and the OK button are redrawn from it. Both ways out write it back to the job before
 * the dialog ends. Rows count from 1 in the selection and from 0 in the grid; row 0 of the
 * selection gives the column headers.
 */
#include "gui/viewer/pieceselectiondialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "core/model/session.h"
#include "gui/common/disabledreason.h"

namespace qv::gui {

namespace {
constexpr int kChoiceColumn = PieceSelection::kChoiceColumn;

// Sizes are in pixels, not points, so that the text keeps its proportion to the fixed pixel
// geometry below. The hint picks another sans serif font where Arial is missing.
QFont arialPx(int px) {
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(px);
  return f;
}
}  // namespace

// A press outside the choice column never reaches the base class, so the current cell stays where
// it was.
void PieceSelectionGrid::mousePressEvent(QMouseEvent* e) {
  const QModelIndex i = indexAt(e->position().toPoint());
  if (i.isValid() && i.column() == kChoiceColumn) QTableWidget::mousePressEvent(e);
}

// The signal does not depend on the cell under the mouse: after a press that was ignored above, a
// release still reports, and the row that is current gets toggled.
void PieceSelectionGrid::mouseReleaseEvent(QMouseEvent* e) {
  QTableWidget::mouseReleaseEvent(e);
  emit mouseReleased();
}

// The base class works out the target, then the column is forced back. Right pressed on row 5
// gives the cell beside it, which becomes the choice cell of row 5 again, while Down keeps its new
// row. An invalid index passes through unchanged.
QModelIndex PieceSelectionGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  QModelIndex i = QTableWidget::moveCursor(action, modifiers);
  if (i.isValid() && i.column() != kChoiceColumn) i = model()->index(i.row(), kChoiceColumn);
  return i;
}

PieceSelectionDialog::PieceSelectionDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("pieceSelectionDialog"));
  setWindowTitle(tr("SelectPiezas"));
  setFont(arialPx(11));
  resize(336, 312);

  pieceGrid = new PieceSelectionGrid(kMaxRows, PieceSelection::kColumns, this);
  pieceGrid->setObjectName(QStringLiteral("pieceGrid"));
  pieceGrid->setGeometry(8, 8, 313, 237);
  pieceGrid->setFont(arialPx(12));
  pieceGrid->verticalHeader()->hide();
  pieceGrid->verticalHeader()->setDefaultSectionSize(22);
  pieceGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  pieceGrid->horizontalHeader()->setFont(arialPx(12));
  for (int c = 0; c < PieceSelection::kColumns; ++c)
    pieceGrid->setColumnWidth(c, PieceSelection::kColumnWidths[static_cast<std::size_t>(c)]);
  pieceGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pieceGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  pieceGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pieceGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  pieceGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
  pieceGrid->setShowGrid(true);
  // Every cell needs its item here, since showRow() sets texts through item() without a null
  // check. Cells outside the choice column are enabled but not selectable.
  for (int r = 0; r < kMaxRows; ++r) {
    for (int c = 0; c < PieceSelection::kColumns; ++c) {
      auto* item = new QTableWidgetItem();
      if (c == PieceSelection::kNumberColumn) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
      } else if (c != kChoiceColumn) {
        item->setFlags(Qt::ItemIsEnabled);
      }
      pieceGrid->setItem(r, c, item);
    }
  }

  countLabel = new QLabel(this);
  countLabel->setObjectName(QStringLiteral("countLabel"));
  countLabel->setFont(arialPx(13));
  countLabel->setGeometry(200, 256, 130, 20);

  okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), tr("OK"), this);
  okButton->setObjectName(QStringLiteral("okButton"));
  okButton->setGeometry(4, 250, 89, 30);
  okButton->setFont(arialPx(12));
  okButton->setDefault(true);
  cancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("Cancel"), this);
  cancelButton->setObjectName(QStringLiteral("cancelButton"));
  cancelButton->setGeometry(100, 250, 89, 30);
  cancelButton->setFont(arialPx(12));
  cancelButton->setAutoDefault(false);
  DisabledReason::of(okButton).setReason(tr("No row is chosen: click a row's \"Usar\" cell to make it SI"));

  // The press has already moved the current cell, and with it the selection's row, by the time the
  // release toggles it.
  connect(pieceGrid, &PieceSelectionGrid::mouseReleased, this, &PieceSelectionDialog::toggleCurrentRow);
  // Grid row 4 becomes selection row 5; when the grid has no current cell, its row -1 becomes 0.
  connect(pieceGrid, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int, int) { selection_.selectCell(column, row + 1); });
  connect(okButton, &QPushButton::clicked, this, [this] {
    writeChoice();
    accept();
  });
  connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

// A spontaneous show event comes from the window system, for instance when a minimised window is
// restored. Filling again then would discard the choices made so far.
void PieceSelectionDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) fillFromJob();
}

void PieceSelectionDialog::fillFromJob() {
  SheetSize sheet;
  try {
    sheet = sheetSizeForSource(ctx_.session, ctx_.session.sheetSource);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
    QTimer::singleShot(0, this, [this] { reject(); });
  }
  selection_.fill(ctx_.session.job, ctx_.session.sheetSource, sheet);
  QStringList headers;
  for (int c = 0; c < PieceSelection::kColumns; ++c)
    headers << QString::fromStdString(selection_.shownCell(0, c, *ctx_.session.language));
  pieceGrid->setHorizontalHeaderLabels(headers);
  for (int r = 1; r <= kMaxRows; ++r) showRow(r);
  pieceGrid->setCurrentCell(0, kChoiceColumn);
  pieceGrid->scrollToTop();
  showCount();
}

void PieceSelectionDialog::toggleCurrentRow() {
  selection_.toggleCurrentRow();
  showRow(selection_.currentRow);
  showCount();
}

void PieceSelectionDialog::writeChoice() { selection_.writeChoice(ctx_.session.job); }

void PieceSelectionDialog::reject() {
  // Cancel writes the grid back as well; the viewer then restores the job from its copy.
  writeChoice();
  QDialog::reject();
}

// `row` counts from 1 to kMaxRows. Row 0, the headers, has no item in the grid and must not be
// passed.
void PieceSelectionDialog::showRow(int row) {
  for (int c = 0; c < PieceSelection::kColumns; ++c)
    pieceGrid->item(row - 1, c)->setText(QString::fromStdString(selection_.shownCell(row, c, *ctx_.session.language)));
}

// Must follow each change of the selection, since OK is enabled or disabled only here.
void PieceSelectionDialog::showCount() {
  countLabel->setText(QString::fromStdString(selection_.countLine(*ctx_.session.language)));
  okButton->setEnabled(selection_.okEnabled());
}

}  // namespace qv::gui
