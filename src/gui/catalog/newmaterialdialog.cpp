#include "gui/catalog/newmaterialdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "core/catalog/catalog.h"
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

NewMaterialDialog::NewMaterialDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("NewMaterialForm"));
  // No close box: the entry ends through Save or Cancel (or Esc).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("New Material"));
  setFixedSize(372, 176);

  Label1 = makeLabel(this, "Label1", QStringLiteral("Material"), 8, 12, 64);
  Edit1 = makeEdit(this, "Edit1", 30, 80, 12, 280);
  Label2 = makeLabel(this, "Label2", QStringLiteral("Type"), 8, 44, 64);
  Edit4 = makeEdit(this, "Edit4", 30, 80, 44, 280);
  Label3 = makeLabel(this, "Label3", QStringLiteral("Length"), 8, 76, 64);
  Edit2 = makeEdit(this, "Edit2", 4, 80, 76, 60);
  Label4 = makeLabel(this, "Label4", QStringLiteral("Width"), 150, 76, 52);
  Edit3 = makeEdit(this, "Edit3", 4, 210, 76, 60);

  BitBtn1 = new QPushButton(QStringLiteral("&Save"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(174, 132, 88, 30);
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("&Cancel"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(272, 132, 88, 30);

  setTabOrder(Edit1, Edit4);
  setTabOrder(Edit4, Edit2);
  setTabOrder(Edit2, Edit3);
  setTabOrder(Edit3, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);

  installKeyRule(Edit1, &AcceptNameKey);
  installKeyRule(Edit4, &AcceptNameKey);
  installKeyRule(Edit2, &AcceptDigitKey);
  installKeyRule(Edit3, &AcceptDigitKey);
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4})
    connect(e, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  Edit1Change();
}

void NewMaterialDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormActivate();
}

void NewMaterialDialog::FormActivate() {
  Edit1->setEnabled(!SoloTipo);
  Edit2->setEnabled(!SoloTipo);
  Edit3->setEnabled(!SoloTipo);
  Edit4->setEnabled(true);
  (SoloTipo ? Edit4 : Edit1)->setFocus();
  Edit1Change();
}

void NewMaterialDialog::Edit1Change() {
  BitBtn1->setEnabled(ValidMaterialEntry(Edit1->text().toStdString(), Edit4->text().toStdString(),
                                         Edit2->text().toStdString(), Edit3->text().toStdString()));
}

}  // namespace qv::gui
