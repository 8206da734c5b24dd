/*
 * Shows the catalogue as two linked lists, materials on the left and the types of the current
 * material on the right, and records the pair that is selected when the dialog closes. Each
 * showing reads the catalogue anew into rows_, which fills the material grid, and the grid's
 * current row then decides the type list. Adding and erasing go to the catalogue first and then
 * reload through the same path, so the grids are not edited directly. Grid row i stands for
 * rows_[i], and code that indexes rows_ by the current row relies on that.
 */
#include "gui/catalog/catalogdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/errors.h"
#include "core/base/format.h"
#include "gui/catalog/newmaterialdialog.h"
#include "gui/common/buttonrow.h"
#include "gui/common/disabledreason.h"
#include "gui/common/listgrid.h"

namespace qv::gui {

CatalogSheet CatalogSelection::sheet() const {
  CatalogSheet chosen;
  chosen.material.set(material.toStdString());
  chosen.type.set(type.toStdString());
  chosen.length = length;
  chosen.width = width;
  return chosen;
}

CatalogDialog::CatalogDialog(AppContext& ctx, NewMaterialDialog& newMaterial, QWidget* parent)
    : QDialog(parent), ctx_(ctx), newMaterial_(newMaterial) {
  setObjectName(QStringLiteral("catalogDialog"));
  // No close box: the dialog ends through its buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(tr("Change Sheet"));

  materialLabel = new QLabel(tr("Material"), this);
  materialLabel->setObjectName(QStringLiteral("materialLabel"));
  typeLabel = new QLabel(tr("Type"), this);
  typeLabel->setObjectName(QStringLiteral("typeLabel"));
  materialGrid = makeListGrid(this, "materialGrid", {QStringLiteral(" # "), tr(" Material"), tr("Length"), tr("Width")},
                              {28, 250, 50, 50}, 240);
  typeGrid = makeListGrid(this, "typeGrid", {QStringLiteral(" # "), tr("Type")}, {28, 250}, 240);

  ButtonRow buttons(*this);
  selectButton = buttons.add("selectButton", tr("&Select"), ButtonRole::Default);
  buttons.addSpacing(16);
  addMaterialButton = buttons.add("addMaterialButton", tr("Add &Material"));
  addTypeButton = buttons.add("addTypeButton", tr("Add &Type"));
  eraseMaterialButton = buttons.add("eraseMaterialButton", tr("&Erase Material"));
  buttons.addStretch();
  cancelButton = buttons.add("cancelButton", tr("&Cancel"), ButtonRole::Cancel);

  auto* left = new QVBoxLayout;
  left->addWidget(materialLabel);
  left->addWidget(materialGrid);
  auto* right = new QVBoxLayout;
  right->addWidget(typeLabel);
  right->addWidget(typeGrid);
  auto* lists = new QHBoxLayout;
  lists->addLayout(left, 4);
  lists->addLayout(right, 3);
  auto* all = new QVBoxLayout(this);
  all->addLayout(lists, 1);
  all->addLayout(buttons.layout({110, 30}));

  // The signal also fires when the current cell moves sideways within a row; the types are rebuilt
  // only when the row itself changes, which keeps the type picked so far.
  connect(materialGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    if (row != previous) showTypesOfSelectedRow();
  });
  connect(selectButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(addMaterialButton, &QPushButton::clicked, this, &CatalogDialog::addMaterial);
  connect(addTypeButton, &QPushButton::clicked, this, &CatalogDialog::addType);
  connect(eraseMaterialButton, &QPushButton::clicked, this, &CatalogDialog::eraseMaterial);
  // What pick-only mode greys out.
  for (QPushButton* b : {addMaterialButton, addTypeButton, eraseMaterialButton})
    DisabledReason::of(b).setReason(
        tr("Here a sheet is only picked: the catalogue is changed with Change Sheet... in the main window"));
  DisabledReason::of(cancelButton).setReason(tr("A sheet must be picked here: choose one and Select it"));
  resize(sizeHint());
}

void CatalogDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Reloading then would throw away the user's selection.
  if (!event->spontaneous()) loadCatalogue();
}

void CatalogDialog::loadCatalogue() {
  // This is where the mode given to setEditable() reaches the buttons, which is why it counts from
  // the next showing. Select is not in the list, as it works in both modes.
  for (QPushButton* b : {addMaterialButton, addTypeButton, cancelButton, eraseMaterialButton}) b->setEnabled(editable_);
  try {
    rows_ = groupCatalog(readCatalog(ctx_.session));
  } catch (const std::exception& e) {
    // Rows of an earlier reading must not stay behind, or the user could pick a sheet that was not
    // read this time.
    rows_.clear();
    ctx_.dialogs.showException(e);
  }
  fillMaterialGrid();
}

void CatalogDialog::fillMaterialGrid() {
  const int n = static_cast<int>(rows_.size());
  // Signals are held back so that the types are not rebuilt from a half-filled grid. The explicit
  // call at the end is needed for that reason, and also because row 0 may be current both before
  // and after, which the handler would ignore.
  materialGrid->blockSignals(true);
  materialGrid->clearContents();
  // An empty catalogue still gets one blank row, so there is a current row to select and done()
  // reads blank cells from it.
  materialGrid->setRowCount(n > 0 ? n : 1);
  for (int i = 0; i < n; ++i) {
    const MaterialRow& r = rows_[static_cast<std::size_t>(i)];
    setCellText(materialGrid, i, 0, QString::fromStdString(format("%3d.", i + 1)));
    setCellText(materialGrid, i, 1, QString::fromStdString(r.material.str()));
    setCellText(materialGrid, i, 2, QString::number(r.length));
    setCellText(materialGrid, i, 3, QString::number(r.width));
  }
  materialGrid->setCurrentCell(0, 0);
  materialGrid->selectRow(0);
  materialGrid->blockSignals(false);
  showTypesOfSelectedRow();
}

int CatalogDialog::selectedRow() const { return materialGrid->currentRow(); }

void CatalogDialog::showTypesOfSelectedRow() {
  typeGrid->clearContents();
  const int row = selectedRow();
  // The blank row of an empty catalogue is row 0 while rows_ has size 0, so a current row alone
  // does not prove that there is an entry behind it. In that case n is 0 and the type grid gets
  // its own blank row.
  const bool known = row >= 0 && row < static_cast<int>(rows_.size());
  const int n = known ? static_cast<int>(rows_[static_cast<std::size_t>(row)].types.size()) : 0;
  typeGrid->setRowCount(n > 0 ? n : 1);
  for (int i = 0; i < n; ++i) {
    setCellText(typeGrid, i, 0, QString::fromStdString(format("%3d", i + 1)));
    setCellText(typeGrid, i, 1,
                QString::fromStdString(rows_[static_cast<std::size_t>(row)].types[static_cast<std::size_t>(i)].str()));
  }
  typeGrid->setCurrentCell(0, 0);
  typeGrid->selectRow(0);
}

void CatalogDialog::addMaterial() {
  // Only the size is preset, 3302 by 2134, and with typeOnly false the user can change it.
  addEntry({QString(), QString(), QStringLiteral("3302"), QStringLiteral("2134")}, false);
}

void CatalogDialog::addType() {
  const int row = selectedRow();
  // Takes name and size from the selected row, so the new record differs from it in the type
  // alone.
  addEntry({cellText(materialGrid, row, 1), QString(), cellText(materialGrid, row, 2), cellText(materialGrid, row, 3)},
           true);
}

// Cancelling returns before the reload, so the lists and the selection stay as they were. After
// Save the catalogue is reloaded whether or not the record could be added, and the first row is
// selected again.
void CatalogDialog::addEntry(const MaterialEntry& preset, bool typeOnly) {
  newMaterial_.setEntry(preset, typeOnly);
  if (newMaterial_.exec() != QDialog::Accepted) return;
  try {
    const MaterialEntry entry = newMaterial_.entry();
    addToCatalog(ctx_.session, makeCatalogSheet(entry.material.toStdString(), entry.type.toStdString(),
                                                entry.length.toStdString(), entry.width.toStdString()));
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
  loadCatalogue();
}

void CatalogDialog::eraseMaterial() {
  const int row = selectedRow();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;  // the blank row of an empty catalogue
  try {
    // Qualified because the member function of the same name would otherwise hide the catalogue
    // function. It is given the material's name only, not the size or type of the row.
    qv::eraseMaterial(ctx_.session, rows_[static_cast<std::size_t>(row)].material);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
  loadCatalogue();
}

// Both accept() and reject() end here, so the selection is taken from the grids on either result,
// before the base class closes the dialog and exec() returns. The sizes are read back from the
// cell texts: "2134" becomes 2134, and a blank cell gives 0.
void CatalogDialog::done(int result) {
  const int row = selectedRow();
  selection_.material = cellText(materialGrid, row, 1);
  selection_.length = static_cast<uint16_t>(LeadingNumber(cellText(materialGrid, row, 2).toStdString()));
  selection_.width = static_cast<uint16_t>(LeadingNumber(cellText(materialGrid, row, 3).toStdString()));
  selection_.type = cellText(typeGrid, typeGrid->currentRow(), 1);
  QDialog::done(result);
}

// Esc calls reject() without going through the button, so the button's state is tested here. When
// it is disabled nothing happens: the dialog stays open and done() is not reached.
void CatalogDialog::reject() {
  // Cancel (and Esc) exist in full mode only.
  if (cancelButton->isEnabled()) QDialog::reject();
}

}  // namespace qv::gui
