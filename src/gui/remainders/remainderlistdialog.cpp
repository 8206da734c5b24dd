#include "gui/remainders/remainderlistdialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/errors.h"
#include "gui/remainders/addremainderdialog.h"

namespace qv::gui {

namespace {
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setMinimumSize(120, 30);
  return b;
}
}  // namespace

RemainderListDialog::RemainderListDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("ListResiduos"));
  setWindowTitle(QStringLiteral("&List of Remainders"));

  Grid = new QTableWidget(1, 5, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setHorizontalHeaderLabels({QStringLiteral(" #"), QStringLiteral("Code"), QStringLiteral("Material"),
                                   QStringLiteral("Length"), QStringLiteral("Width")});
  Grid->verticalHeader()->hide();
  Grid->verticalHeader()->setDefaultSectionSize(20);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Grid->horizontalHeader()->setHighlightSections(false);
  Grid->horizontalHeader()->setMinimumSectionSize(16);
  Grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  const int widths[5] = {25, 120, 250, 50, 50};
  int total = 0;
  for (int c = 0; c < 5; ++c) {
    Grid->setColumnWidth(c, widths[c]);
    total += widths[c];
  }
  Grid->horizontalHeader()->setStretchLastSection(true);
  Grid->setMinimumSize(total + 2 * Grid->frameWidth() + Grid->verticalScrollBar()->sizeHint().width(), 260);

  BitBtn2 = makeButton(this, "BitBtn2", QStringLiteral("&Add Remainder"));
  BitBtn1 = makeButton(this, "BitBtn1", QStringLiteral("&Erase Remainder"));
  BitBtn4 = makeButton(this, "BitBtn4", QStringLiteral("&Cancel"));
  for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn4}) b->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn1);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn4);
  auto* all = new QVBoxLayout(this);
  all->addWidget(Grid, 1);
  all->addLayout(buttons);

  connect(BitBtn2, &QPushButton::clicked, this, &RemainderListDialog::BitBtn2Click);
  connect(BitBtn1, &QPushButton::clicked, this, &RemainderListDialog::BitBtn1Click);
  connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);

  AddResiduo = new AddRemainderDialog(ctx, this);
  resize(sizeHint());
}

void RemainderListDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormActivate();
}

void RemainderListDialog::FormActivate() {
  const int keep = Grid->currentRow();
  try {
    rows_ = ListAvailableRemainders(ctx_.session);
  } catch (const std::exception& e) {
    rows_.clear();
    ctx_.dialogs.showException(e);
  }
  const int n = static_cast<int>(rows_.size());
  Grid->clearContents();
  Grid->setRowCount(n > 0 ? n : 1);
  auto put = [this](int row, int col, const QString& text) { Grid->setItem(row, col, new QTableWidgetItem(text)); };
  for (int i = 0; i < n; ++i) {
    const Remainder& r = rows_[static_cast<std::size_t>(i)].remainder;
    put(i, 0, QStringLiteral("%1.").arg(i + 1));
    put(i, 1, QString::fromStdString(r.code.str()));
    put(i, 2, QString::fromStdString(RemainderSheetText(r)));
    put(i, 3, QString::number(r.length));
    put(i, 4, QString::number(r.width));
  }
  // The selection stays on the same line where it can (handy for erasing one after another).
  const int row = keep < 0 ? 0 : (keep < Grid->rowCount() ? keep : Grid->rowCount() - 1);
  Grid->setCurrentCell(row, 0);
  Grid->selectRow(row);
}

void RemainderListDialog::BitBtn2Click() {
  if (AddResiduo->exec() == QDialog::Accepted) FormActivate();
}

void RemainderListDialog::BitBtn1Click() {
  const int row = Grid->currentRow();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;  // the blank row matches nothing
  try {
    EraseRemainder(ctx_.session, rows_[static_cast<std::size_t>(row)].remainder);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
  FormActivate();
}

}  // namespace qv::gui
