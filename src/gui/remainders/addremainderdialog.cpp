#include "gui/remainders/addremainderdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

#include "core/catalog/catalog.h"
#include "core/remainders/store.h"
#include "gui/catalog/catalogdialog.h"
#include "gui/catalog/keyrules.h"

namespace qv::gui {

namespace {
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(x, y, w, 23);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}
QLineEdit* makeEdit(QWidget* parent, const char* name, int maxLength, int x, int y, int w) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(maxLength);
  e->setGeometry(x, y, w, 23);
  return e;
}
}  // namespace

AddRemainderDialog::AddRemainderDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("AddResiduo"));
  setWindowTitle(QStringLiteral("Add Remainders"));
  setFixedSize(544, 150);

  Label1 = makeLabel(this, "Label1", QStringLiteral("Code"), 8, 12, 62);
  Edit1 = makeEdit(this, "Edit1", 15, 78, 12, 150);
  Label2 = makeLabel(this, "Label2", QStringLiteral("Length"), 8, 44, 62);
  Edit2 = makeEdit(this, "Edit2", 4, 78, 44, 60);
  Label3 = makeLabel(this, "Label3", QStringLiteral("Width"), 146, 44, 50);
  Edit3 = makeEdit(this, "Edit3", 4, 204, 44, 60);
  Label4 = makeLabel(this, "Label4", QStringLiteral("Material"), 8, 76, 62);
  Edit4 = makeEdit(this, "Edit4", 32767, 78, 76, 336);
  Edit4->setReadOnly(true);
  Edit4->setFocusPolicy(Qt::NoFocus);
  QPalette grey = Edit4->palette();
  grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
  Edit4->setPalette(grey);
  SpeedButton10 = new QPushButton(QStringLiteral("Change Sheet..."), this);
  SpeedButton10->setObjectName(QStringLiteral("SpeedButton10"));
  SpeedButton10->setGeometry(420, 75, 116, 25);
  SpeedButton10->setFocusPolicy(Qt::NoFocus);
  SpeedButton10->setAutoDefault(false);

  BitBtn1 = new QPushButton(QStringLiteral("&Grabar"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(350, 110, 88, 30);
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("&Cancel"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(448, 110, 88, 30);

  setTabOrder(Edit1, Edit2);
  setTabOrder(Edit2, Edit3);
  setTabOrder(Edit3, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);

  installKeyRule(Edit1, &AcceptNameKey);
  installKeyRule(Edit2, &AcceptDigitKey);
  installKeyRule(Edit3, &AcceptDigitKey);
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4})
    connect(e, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(SpeedButton10, &QPushButton::clicked, this, &AddRemainderDialog::SpeedButton10Click);
  connect(BitBtn1, &QPushButton::clicked, this, &AddRemainderDialog::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

  SelectLamina = new CatalogDialog(ctx, this);
  NewResiduo();
}

void AddRemainderDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) NewResiduo();
}

void AddRemainderDialog::NewResiduo() {
  Edit1->setText(QString());
  Edit2->setText(QStringLiteral("0 mm"));
  Edit3->setText(QStringLiteral("0 mm"));
  BitBtn1->setEnabled(false);
  Edit1Change();
  Edit1->setFocus();
}

void AddRemainderDialog::Edit1Change() {
  BitBtn1->setEnabled(ValidRemainderEntry(Edit1->text().toStdString(), Edit4->text().toStdString(),
                                          Edit2->text().toStdString(), Edit3->text().toStdString()));
}

void AddRemainderDialog::SpeedButton10Click() {
  SelectLamina->Editable = false;
  SelectLamina->Material = QString();
  SelectLamina->Tipo = QString();
  if (SelectLamina->exec() == QDialog::Rejected) return;
  LaminaElegida.material.set(SelectLamina->Material.toStdString());
  LaminaElegida.type.set(SelectLamina->Tipo.toStdString());
  Edit4->setText(QString::fromStdString(ChosenSheetText(LaminaElegida)));
  Edit4->setCursorPosition(0);  // a long sheet text shows its beginning
}

void AddRemainderDialog::BitBtn1Click() {
  try {
    const Remainder record = makeRemainder(Edit1->text().toStdString(), Edit2->text().toStdString(),
                                           Edit3->text().toStdString(), LaminaElegida, CurrentDateTime());
    AddRemainder(ctx_.session, record);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
    return;
  }
  accept();
}

}  // namespace qv::gui
