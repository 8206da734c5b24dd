#include "gui/catalog/catalogdialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/errors.h"
#include "core/base/format.h"
#include "gui/catalog/newmaterialdialog.h"

namespace qv::gui {

namespace {
QTableWidget* makeGrid(QWidget* parent, const char* name, const QStringList& headers, const QList<int>& widths) {
  auto* g = new QTableWidget(1, static_cast<int>(headers.size()), parent);
  g->setObjectName(QString::fromLatin1(name));
  g->setHorizontalHeaderLabels(headers);
  g->verticalHeader()->hide();
  g->verticalHeader()->setDefaultSectionSize(20);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  g->horizontalHeader()->setHighlightSections(false);
  g->horizontalHeader()->setMinimumSectionSize(16);
  g->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  int total = 0;
  for (int c = 0; c < widths.size(); ++c) {
    g->setColumnWidth(c, widths[c]);
    total += widths[c];
  }
  g->horizontalHeader()->setStretchLastSection(true);
  g->setMinimumWidth(total + 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width());
  g->setMinimumHeight(240);
  return g;
}

void setCell(QTableWidget* g, int row, int col, const QString& text) {
  g->setItem(row, col, new QTableWidgetItem(text));
}

QString cell(const QTableWidget* g, int row, int col) {
  const QTableWidgetItem* it = row >= 0 ? g->item(row, col) : nullptr;
  return it ? it->text() : QString();
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setMinimumSize(110, 30);
  return b;
}
}  // namespace

CatalogDialog::CatalogDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("SelectLamina"));
  // No close box: the dialog ends through its buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Change Sheet"));

  Label1 = new QLabel(QStringLiteral("Material"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label2 = new QLabel(QStringLiteral("Type"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Grid =
      makeGrid(this, "Grid",
               {QStringLiteral(" # "), QStringLiteral(" Material"), QStringLiteral("Length"), QStringLiteral("Width")},
               {28, 250, 50, 50});
  TipoGrid = makeGrid(this, "TipoGrid", {QStringLiteral(" # "), QStringLiteral("Type")}, {28, 250});

  BitBtn1 = makeButton(this, "BitBtn1", QStringLiteral("&Select"));
  BitBtn1->setDefault(true);
  BitBtn2 = makeButton(this, "BitBtn2", QStringLiteral("Add &Material"));
  BitBtn3 = makeButton(this, "BitBtn3", QStringLiteral("Add &Type"));
  BitBtn5 = makeButton(this, "BitBtn5", QStringLiteral("&Erase Material"));
  BitBtn4 = makeButton(this, "BitBtn4", QStringLiteral("&Cancel"));

  auto* left = new QVBoxLayout;
  left->addWidget(Label1);
  left->addWidget(Grid);
  auto* right = new QVBoxLayout;
  right->addWidget(Label2);
  right->addWidget(TipoGrid);
  auto* lists = new QHBoxLayout;
  lists->addLayout(left, 4);
  lists->addLayout(right, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn1);
  buttons->addSpacing(16);
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn3);
  buttons->addWidget(BitBtn5);
  buttons->addStretch(1);
  buttons->addWidget(BitBtn4);
  auto* all = new QVBoxLayout(this);
  all->addLayout(lists, 1);
  all->addLayout(buttons);

  NewMaterialForm = new NewMaterialDialog(ctx, this);

  connect(Grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    if (row != previous) GridClick();
  });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &CatalogDialog::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &CatalogDialog::BitBtn3Click);
  connect(BitBtn5, &QPushButton::clicked, this, &CatalogDialog::BitBtn5Click);
  connect(BitBtn4, &QPushButton::clicked, this, &CatalogDialog::reject);
  resize(sizeHint());
}

void CatalogDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormActivate();
}

void CatalogDialog::FormActivate() {
  for (QPushButton* b : {BitBtn2, BitBtn3, BitBtn4, BitBtn5}) b->setEnabled(Editable);
  try {
    rows_ = GroupCatalog(ReadCatalog(ctx_.session));
  } catch (const std::exception& e) {
    rows_.clear();
    ctx_.dialogs.showException(e);
  }
  buildLists();
}

void CatalogDialog::buildLists() {
  const int n = static_cast<int>(rows_.size());
  Grid->blockSignals(true);
  Grid->clearContents();
  Grid->setRowCount(n > 0 ? n : 1);
  for (int i = 0; i < n; ++i) {
    const MaterialRow& r = rows_[static_cast<std::size_t>(i)];
    setCell(Grid, i, 0, QString::fromStdString(format("%3d.", i + 1)));
    setCell(Grid, i, 1, QString::fromStdString(r.material.str()));
    setCell(Grid, i, 2, QString::number(r.length));
    setCell(Grid, i, 3, QString::number(r.width));
  }
  Grid->setCurrentCell(0, 0);
  Grid->selectRow(0);
  Grid->blockSignals(false);
  GridClick();
}

int CatalogDialog::selectedRow() const { return Grid->currentRow(); }

void CatalogDialog::GridClick() {
  TipoGrid->clearContents();
  const int row = selectedRow();
  const bool known = row >= 0 && row < static_cast<int>(rows_.size());
  const int n = known ? static_cast<int>(rows_[static_cast<std::size_t>(row)].types.size()) : 0;
  TipoGrid->setRowCount(n > 0 ? n : 1);
  for (int i = 0; i < n; ++i) {
    setCell(TipoGrid, i, 0, QString::fromStdString(format("%3d", i + 1)));
    setCell(TipoGrid, i, 1,
            QString::fromStdString(rows_[static_cast<std::size_t>(row)].types[static_cast<std::size_t>(i)].str()));
  }
  TipoGrid->setCurrentCell(0, 0);
  TipoGrid->selectRow(0);
}

void CatalogDialog::addRecordFromEntry() {
  const CatalogSheet record =
      makeCatalogSheet(NewMaterialForm->Edit1->text().toStdString(), NewMaterialForm->Edit4->text().toStdString(),
                       NewMaterialForm->Edit2->text().toStdString(), NewMaterialForm->Edit3->text().toStdString());
  AddToCatalog(ctx_.session, record);
}

void CatalogDialog::BitBtn2Click() {
  NewMaterialForm->SoloTipo = false;
  NewMaterialForm->Edit1->setText(QString());
  NewMaterialForm->Edit4->setText(QString());
  NewMaterialForm->Edit2->setText(QStringLiteral("3302"));
  NewMaterialForm->Edit3->setText(QStringLiteral("2134"));
  if (NewMaterialForm->exec() != QDialog::Accepted) return;
  try {
    addRecordFromEntry();
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
  FormActivate();
}

void CatalogDialog::BitBtn3Click() {
  const int row = selectedRow();
  NewMaterialForm->SoloTipo = true;
  NewMaterialForm->Edit1->setText(cell(Grid, row, 1));
  NewMaterialForm->Edit2->setText(cell(Grid, row, 2));
  NewMaterialForm->Edit3->setText(cell(Grid, row, 3));
  NewMaterialForm->Edit4->setText(QString());
  if (NewMaterialForm->exec() != QDialog::Accepted) return;
  try {
    addRecordFromEntry();
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
  FormActivate();
}

void CatalogDialog::BitBtn5Click() {
  const int row = selectedRow();
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;  // the blank row of an empty catalogue
  try {
    EraseMaterial(ctx_.session, rows_[static_cast<std::size_t>(row)].material);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
  FormActivate();
}

void CatalogDialog::done(int result) {
  const int row = selectedRow();
  Material = cell(Grid, row, 1);
  Largo = static_cast<uint16_t>(LeadingNumber(cell(Grid, row, 2).toStdString()));
  Ancho = static_cast<uint16_t>(LeadingNumber(cell(Grid, row, 3).toStdString()));
  Tipo = cell(TipoGrid, TipoGrid->currentRow(), 1);
  QDialog::done(result);
}

void CatalogDialog::reject() {
  // Cancel (and Esc) exist in full mode only.
  if (BitBtn4->isEnabled()) QDialog::reject();
}

}  // namespace qv::gui
