#include "gui/viewer/pieceselectiondialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "core/model/session.h"

namespace qv::gui {

namespace {
constexpr int kUsar = 4;

QFont arialPx(int px) {
  QFont f(QStringLiteral("Arial"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(px);
  return f;
}
}  // namespace

void PieceSelectionGrid::mousePressEvent(QMouseEvent* e) {
  const QModelIndex i = indexAt(e->position().toPoint());
  if (i.isValid() && i.column() == kUsar) QTableWidget::mousePressEvent(e);
}

void PieceSelectionGrid::mouseReleaseEvent(QMouseEvent* e) {
  QTableWidget::mouseReleaseEvent(e);
  emit mouseUp();
}

QModelIndex PieceSelectionGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  QModelIndex i = QTableWidget::moveCursor(action, modifiers);
  if (i.isValid() && i.column() != kUsar) i = model()->index(i.row(), kUsar);
  return i;
}

PieceSelectionDialog::PieceSelectionDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("SelectPiezas"));
  setWindowTitle(QStringLiteral("SelectPiezas"));
  setFont(arialPx(11));
  resize(336, 312);

  Grid = new PieceSelectionGrid(kMaxRows, PieceSelection::kColumns, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setGeometry(8, 8, 313, 237);
  Grid->setFont(arialPx(12));
  Grid->verticalHeader()->hide();
  Grid->verticalHeader()->setDefaultSectionSize(22);
  Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid->horizontalHeader()->setFont(arialPx(12));
  for (int c = 0; c < PieceSelection::kColumns; ++c)
    Grid->setColumnWidth(c, PieceSelection::kColumnWidths[static_cast<std::size_t>(c)]);
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  Grid->setShowGrid(true);
  for (int r = 0; r < kMaxRows; ++r) {
    for (int c = 0; c < PieceSelection::kColumns; ++c) {
      auto* item = new QTableWidgetItem();
      if (c == 0) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().button());
      } else if (c != kUsar) {
        item->setFlags(Qt::ItemIsEnabled);
      }
      Grid->setItem(r, c, item);
    }
  }

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(arialPx(13));
  Label1->setGeometry(200, 256, 130, 20);

  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(4, 250, 89, 30);
  BitBtn1->setFont(arialPx(12));
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(100, 250, 89, 30);
  BitBtn2->setFont(arialPx(12));
  BitBtn2->setAutoDefault(false);

  connect(Grid, &PieceSelectionGrid::mouseUp, this, &PieceSelectionDialog::GridMouseUp);
  connect(Grid, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int, int) { GridSelectCell(col, row + 1); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    BitBtn1Click();
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
}

void PieceSelectionDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormActivate();
}

void PieceSelectionDialog::FormActivate() {
  uint16_t maxLength = 0, maxWidth = 0;
  try {
    SheetSizeForSource(ctx_.session, ctx_.session.sheetSource, maxLength, maxWidth);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
    QTimer::singleShot(0, this, [this] { reject(); });
  }
  Selection.fill(ctx_.session.job, ctx_.session.sheetSource, maxLength, maxWidth);
  QStringList headers;
  for (const std::string& h : Selection.Cells[0]) headers << QString::fromStdString(h);
  Grid->setHorizontalHeaderLabels(headers);
  for (int r = 1; r <= kMaxRows; ++r) showRow(r);
  Grid->setCurrentCell(0, kUsar);
  Grid->scrollToTop();
  showCount();
}

bool PieceSelectionDialog::GridSelectCell(int col, int row) { return Selection.selectCell(col, row); }

void PieceSelectionDialog::GridMouseUp() {
  Selection.toggleCurrentRow();
  showRow(Selection.CurrentRow);
  showCount();
}

void PieceSelectionDialog::BitBtn1Click() { Selection.writeChoice(ctx_.session.job); }

void PieceSelectionDialog::reject() {
  // Cancel writes the grid back as well; the viewer then restores the job from its copy.
  BitBtn1Click();
  QDialog::reject();
}

void PieceSelectionDialog::showRow(int row) {
  const auto& cells = Selection.Cells[static_cast<std::size_t>(row)];
  for (int c = 0; c < PieceSelection::kColumns; ++c)
    Grid->item(row - 1, c)->setText(QString::fromStdString(cells[static_cast<std::size_t>(c)]));
}

void PieceSelectionDialog::showCount() {
  Label1->setText(QString::fromStdString(Selection.countLine()));
  BitBtn1->setEnabled(Selection.okEnabled());
}

}  // namespace qv::gui
