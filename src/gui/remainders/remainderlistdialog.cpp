/*
 * Shows the available remainders in a grid and lets the user add or erase them. listRemainders is
 * the single way the grid is filled: it loads rows_ from the store and writes one grid line per
 * entry, so grid line i always stands for rows_[i]. Showing the window, an accepted entry and an
 * erase attempt all end in it, and eraseRemainder relies on that match to find the record behind
 * the selected line.
 */
#include "gui/remainders/remainderlistdialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/errors.h"
#include "gui/common/buttonrow.h"
#include "gui/common/listgrid.h"
#include "gui/remainders/addremainderdialog.h"

namespace qv::gui {

RemainderListDialog::RemainderListDialog(AppContext& ctx, AddRemainderDialog& addRemainder, QWidget* parent)
    : QDialog(parent), ctx_(ctx), addRemainder_(addRemainder) {
  setObjectName(QStringLiteral("remainderListDialog"));
  setWindowTitle(tr("&List of Remainders"));

  remainderGrid =
      makeListGrid(this, "remainderGrid", {QStringLiteral(" #"), tr("Code"), tr("Material"), tr("Length"), tr("Width")},
                   {25, 120, 250, 50, 50}, 260);

  ButtonRow buttons(*this);
  addRemainderButton = buttons.add("addRemainderButton", tr("&Add Remainder"));
  eraseRemainderButton = buttons.add("eraseRemainderButton", tr("&Erase Remainder"));
  buttons.addStretch();
  cancelButton = buttons.add("cancelButton", tr("&Cancel"), ButtonRole::Cancel);
  buttons.setNoAutoDefault();

  auto* all = new QVBoxLayout(this);
  all->addWidget(remainderGrid, 1);
  all->addLayout(buttons.layout({120, 30}));

  connect(addRemainderButton, &QPushButton::clicked, this, &RemainderListDialog::addRemainder);
  connect(eraseRemainderButton, &QPushButton::clicked, this, &RemainderListDialog::eraseRemainder);
  resize(sizeHint());
}

void RemainderListDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) listRemainders();
}

void RemainderListDialog::listRemainders() {
  // Read before the grid is cleared and resized, which can move the current row.
  const int keep = remainderGrid->currentRow();
  try {
    rows_ = listAvailableRemainders(ctx_.session);
  } catch (const std::exception& e) {
    // Without this the old entries would stay in rows_ and be listed as if they had just been
    // read.
    rows_.clear();
    ctx_.dialogs.showException(e);
  }
  const int n = static_cast<int>(rows_.size());
  remainderGrid->clearContents();
  // An empty list still gets one blank line, so there is a row to select; eraseRemainder rejects
  // it because rows_ has no entry 0.
  remainderGrid->setRowCount(n > 0 ? n : 1);
  for (int i = 0; i < n; ++i) {
    const Remainder& r = rows_[static_cast<std::size_t>(i)].remainder;
    setCellText(remainderGrid, i, 0, QStringLiteral("%1.").arg(i + 1));
    setCellText(remainderGrid, i, 1, QString::fromStdString(r.code.str()));
    setCellText(remainderGrid, i, 2, QString::fromStdString(remainderSheetText(r)));
    setCellText(remainderGrid, i, 3, QString::number(r.length));
    setCellText(remainderGrid, i, 4, QString::number(r.width));
  }
  // The selection stays on the same line where it can (handy for erasing one after another).
  const int row = keep < 0 ? 0 : (keep < remainderGrid->rowCount() ? keep : remainderGrid->rowCount() - 1);
  remainderGrid->setCurrentCell(row, 0);
  remainderGrid->selectRow(row);
}

void RemainderListDialog::addRemainder() {
  if (addRemainder_.exec() == QDialog::Accepted) listRemainders();
}

void RemainderListDialog::eraseRemainder() {
  const int row = remainderGrid->currentRow();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;  // the blank row matches nothing
  try {
    // The qv:: is needed: inside the class the plain name means this method, which takes no
    // arguments.
    qv::eraseRemainder(ctx_.session, rows_[static_cast<std::size_t>(row)].remainder);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
  // Runs after a failed erase too, so the grid shows what the store holds now.
  listRemainders();
}

}  // namespace qv::gui
