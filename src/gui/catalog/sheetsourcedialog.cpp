#include "gui/catalog/sheetsourcedialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/errors.h"
#include "core/catalog/catalog.h"
#include "core/catalog/standardsheets.h"
#include "gui/catalog/catalogdialog.h"

namespace qv::gui {

SheetSourceDialog::SheetSourceDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("SelectResiduo"));
  setWindowTitle(QStringLiteral("Seleccionar Residuo"));

  GroupBox1 = new QGroupBox(QStringLiteral("Material y Tamaño"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* grid = new QGridLayout(GroupBox1);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  grid->setColumnMinimumWidth(0, 26);
  for (int tag = 1; tag <= 10; ++tag) {
    auto* rb = new QRadioButton(GroupBox1);
    rb->setObjectName(QStringLiteral("RadioButton%1").arg(tag));
    rb->setProperty("tag", tag);
    rb->setMinimumWidth(360);
    radios_[static_cast<std::size_t>(tag - 1)] = rb;
    grid->addWidget(rb, tag - 1, 1);
    connect(rb, &QRadioButton::toggled, this, [this, tag](bool on) {
      if (on) RadioButton1Click(tag);
    });
  }
  RadioButton1 = radios_[0];
  RadioButton2 = radios_[1];
  RadioButton3 = radios_[2];
  RadioButton4 = radios_[3];
  RadioButton5 = radios_[4];
  RadioButton6 = radios_[5];
  RadioButton7 = radios_[6];
  RadioButton8 = radios_[7];
  RadioButton9 = radios_[8];
  RadioButton10 = radios_[9];
  RadioButton9->setText(QStringLiteral("Utilizar Residuos"));

  const char* names[4] = {"SpeedButton8", "SpeedButton1", "SpeedButton2", "SpeedButton3"};
  for (int tag = 1; tag <= 4; ++tag) {
    auto* b = new QToolButton(GroupBox1);
    b->setObjectName(QString::fromLatin1(names[tag - 1]));
    b->setProperty("tag", tag);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Cambiar Material "));
    b->setFixedSize(24, 22);
    b->setFocusPolicy(Qt::NoFocus);
    changeButtons_[static_cast<std::size_t>(tag - 1)] = b;
    grid->addWidget(b, tag - 1, 0);
    connect(b, &QToolButton::clicked, this, [this, tag] { SpeedButton8Click(tag); });
  }
  SpeedButton8 = changeButtons_[0];
  SpeedButton1 = changeButtons_[1];
  SpeedButton2 = changeButtons_[2];
  SpeedButton3 = changeButtons_[3];

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setMinimumSize(88, 30);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  auto* all = new QVBoxLayout(this);
  all->addWidget(GroupBox1);
  all->addLayout(buttons);
  all->setSizeConstraint(QLayout::SetFixedSize);  // grows with the longest sheet text

  SelectLamina = new CatalogDialog(ctx, this);
}

void SheetSourceDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormActivate();
}

void SheetSourceDialog::FormActivate() {
  standardShown_ = false;
  try {
    if (SeedMoreUsedFile(ctx_.session) == SeedResult::NoCatalog) {
      ctx_.dialogs.message(kNoStandardSheetsMessage, MsgIcon::Information, MsgButtons::Ok);
    } else {
      const auto sheets = ReadStandardSheets(ctx_.session);
      for (int k = 1; k <= 8; ++k)
        radioButton(k)->setText(QString::fromStdString(SheetText(sheets[static_cast<std::size_t>(k)])));
      standardShown_ = true;
    }
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
  }
  for (int k = 1; k <= 8; ++k) {
    if (!standardShown_) radioButton(k)->setText(QString());
    radioButton(k)->setEnabled(standardShown_);
  }
  for (QToolButton* b : changeButtons_) b->setEnabled(standardShown_);

  const Job& job = ctx_.session.job;
  RadioButton10->setText(
      QString::fromStdString(SheetText(job.material.str(), job.sheetType.str(), job.sheetLength, job.sheetWidth)));

  // Without standard sheets a standard choice falls back to the job's own sheet.
  int checked = Opcion;
  if (checked >= 1 && checked <= 8 && !standardShown_) checked = kSourceJobSheet;
  for (QRadioButton* rb : radios_) rb->setAutoExclusive(false);
  for (int tag = 1; tag <= 10; ++tag) radioButton(tag)->setChecked(tag == checked);
  for (QRadioButton* rb : radios_) rb->setAutoExclusive(true);
  // Checking sets the choice; a button that was checked already sends no toggle.
  if (checked >= 1 && checked <= 10) RadioButton1Click(checked);
}

void SheetSourceDialog::RadioButton1Click(int tag) { ctx_.session.sheetSource = static_cast<uint16_t>(tag); }

void SheetSourceDialog::SpeedButton8Click(int tag) {
  try {
    const CatalogSheet slot = ReadStandardSheet(ctx_.session, static_cast<uint16_t>(tag));
    SelectLamina->Editable = false;
    SelectLamina->Material = QString::fromStdString(slot.material.str());
    SelectLamina->Tipo = QString::fromStdString(slot.type.str());
    SelectLamina->Largo = slot.length;
    SelectLamina->Ancho = slot.width;
    if (SelectLamina->exec() == QDialog::Rejected) return;
    CatalogSheet chosen;
    chosen.material.set(SelectLamina->Material.toStdString());
    chosen.type.set(SelectLamina->Tipo.toStdString());
    chosen.length = SelectLamina->Largo;
    chosen.width = SelectLamina->Ancho;
    ChangeStandardSheet(ctx_.session, static_cast<uint16_t>(tag), chosen);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
    return;
  }
  Opcion = static_cast<uint16_t>(tag);
  FormActivate();
}

}  // namespace qv::gui
