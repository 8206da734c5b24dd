/*
 * Collects one remainder from the keyboard and the catalogue and appends it to the store. Each
 * showing passes through startNewEntry, and each change of a field through updateSaveButton, which
 * opens the save button only when remainderEntryLacks returns an empty text. The chosen sheet is
 * held twice: chosenSheet_ goes into the record, while its text in sheetEdit is what the check
 * reads, so both have to change together, as chooseSheet does.
 */
#include "gui/remainders/addremainderdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>

#include "core/catalog/catalog.h"
#include "core/remainders/store.h"
#include "gui/catalog/catalogdialog.h"
#include "gui/catalog/entryfields.h"
#include "gui/common/buttonrow.h"
#include "gui/common/disabledreason.h"

namespace qv::gui {

AddRemainderDialog::AddRemainderDialog(AppContext& ctx, CatalogDialog& catalog, QWidget* parent)
    : QDialog(parent), ctx_(ctx), catalog_(catalog) {
  setObjectName(QStringLiteral("addRemainderDialog"));
  setWindowTitle(tr("Add Remainders"));
  setFixedSize(544, 150);

  codeLabel = makeFieldLabel(this, "codeLabel", tr("Code"), 8, 12, 62);
  codeEdit = makeFieldEdit(this, "codeEdit", 15, 78, 12, 150, &acceptNameKey);
  lengthLabel = makeFieldLabel(this, "lengthLabel", tr("Length"), 8, 44, 62);
  lengthEdit = makeFieldEdit(this, "lengthEdit", 4, 78, 44, 60, &acceptDigitKey);
  widthLabel = makeFieldLabel(this, "widthLabel", tr("Width"), 146, 44, 50);
  widthEdit = makeFieldEdit(this, "widthEdit", 4, 204, 44, 60, &acceptDigitKey);
  sheetLabel = makeFieldLabel(this, "sheetLabel", tr("Material"), 8, 76, 62);
  sheetEdit = makeFieldEdit(this, "sheetEdit", 32767, 78, 76, 336);
  // Typing here would change the text but not chosenSheet_, and the record would then differ from
  // what is shown.
  sheetEdit->setReadOnly(true);
  sheetEdit->setFocusPolicy(Qt::NoFocus);
  QPalette grey = sheetEdit->palette();
  grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
  sheetEdit->setPalette(grey);
  changeSheetButton = new QPushButton(tr("Change Sheet..."), this);
  changeSheetButton->setObjectName(QStringLiteral("changeSheetButton"));
  changeSheetButton->setGeometry(420, 75, 116, 25);
  changeSheetButton->setFocusPolicy(Qt::NoFocus);
  changeSheetButton->setAutoDefault(false);

  ButtonRow buttons(*this);
  saveButton = buttons.add("saveButton", tr("&Grabar"), ButtonRole::Default);
  cancelButton = buttons.add("cancelButton", tr("&Cancel"), ButtonRole::Cancel);
  buttons.place({350, 110}, {88, 30}, 10);

  setTabChain({codeEdit, lengthEdit, widthEdit, saveButton, cancelButton});
  // textChanged also fires for setText, so the sheet chosen in chooseSheet reaches the check
  // without a call of its own.
  for (QLineEdit* e : {codeEdit, lengthEdit, widthEdit, sheetEdit})
    connect(e, &QLineEdit::textChanged, this, [this] { updateSaveButton(); });
  connect(changeSheetButton, &QPushButton::clicked, this, &AddRemainderDialog::chooseSheet);
  connect(saveButton, &QPushButton::clicked, this, &AddRemainderDialog::saveRemainder);

  startNewEntry();
}

void AddRemainderDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimized
  // window; a reset there would wipe a half-typed entry.
  if (!event->spontaneous()) startNewEntry();
}

void AddRemainderDialog::startNewEntry() {
  codeEdit->setText(QString());
  lengthEdit->setText(QStringLiteral("0 mm"));
  widthEdit->setText(QStringLiteral("0 mm"));
  saveButton->setEnabled(false);
  // setText emits nothing when the text stays the same, so the check is run once directly.
  updateSaveButton();
  codeEdit->setFocus();
}

void AddRemainderDialog::updateSaveButton() {
  const std::string lacks =
      remainderEntryLacks(codeEdit->text().toStdString(), sheetEdit->text().toStdString(),
                          lengthEdit->text().toStdString(), widthEdit->text().toStdString(), *ctx_.session.language);
  DisabledReason::of(saveButton).setReason(QString::fromStdString(lacks));
  saveButton->setEnabled(lacks.empty());
}

void AddRemainderDialog::chooseSheet() {
  // The catalogue dialog is held by reference, not owned, so its mode is set before every showing.
  catalog_.setEditable(false);
  if (catalog_.exec() == QDialog::Rejected) return;
  chosenSheet_ = catalog_.selection().sheet();
  sheetEdit->setText(QString::fromStdString(chosenSheetText(chosenSheet_)));
  sheetEdit->setCursorPosition(0);  // a long sheet text shows its beginning
}

void AddRemainderDialog::saveRemainder() {
  // An exception from making the record or from storing it leaves the dialog open with the entry
  // as typed; accept is reached only after both have returned.
  try {
    const Remainder record = makeRemainder(codeEdit->text().toStdString(), lengthEdit->text().toStdString(),
                                           widthEdit->text().toStdString(), chosenSheet_, currentDateTime());
    addRemainder(ctx_.session, record);
  } catch (const std::exception& e) {
    ctx_.dialogs.showException(e);
    return;
  }
  accept();
}

}  // namespace qv::gui
