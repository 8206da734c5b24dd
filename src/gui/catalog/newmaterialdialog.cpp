/*
 * Collects the four texts of a catalogue record and leaves storing them to the caller. The caller
 * gives the starting texts and the mode with setEntry(), runs the dialog and reads entry() after
 * it was accepted. Each text change checks all four fields again, and Save is enabled only while
 * nothing is lacking. The dialog is kept between showings, so the mode is applied afresh each time
 * it is shown.
 */
#include "gui/catalog/newmaterialdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "core/catalog/catalog.h"
#include "gui/catalog/entryfields.h"
#include "gui/common/buttonrow.h"
#include "gui/common/disabledreason.h"

namespace qv::gui {

NewMaterialDialog::NewMaterialDialog(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("newMaterialDialog"));
  // No close box: the entry ends through Save or Cancel (or Esc).
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(tr("New Material"));
  setFixedSize(372, 176);

  materialLabel = makeFieldLabel(this, "materialLabel", tr("Material"), 8, 12, 64);
  materialEdit = makeFieldEdit(this, "materialEdit", 30, 80, 12, 280, &acceptNameKey);
  typeLabel = makeFieldLabel(this, "typeLabel", tr("Type"), 8, 44, 64);
  typeEdit = makeFieldEdit(this, "typeEdit", 30, 80, 44, 280, &acceptNameKey);
  lengthLabel = makeFieldLabel(this, "lengthLabel", tr("Length"), 8, 76, 64);
  lengthEdit = makeFieldEdit(this, "lengthEdit", 4, 80, 76, 60, &acceptDigitKey);
  widthLabel = makeFieldLabel(this, "widthLabel", tr("Width"), 150, 76, 52);
  widthEdit = makeFieldEdit(this, "widthEdit", 4, 210, 76, 60, &acceptDigitKey);

  ButtonRow buttons(*this);
  saveButton = buttons.add("saveButton", tr("&Save"), ButtonRole::Default);
  cancelButton = buttons.add("cancelButton", tr("&Cancel"), ButtonRole::Cancel);
  buttons.place({174, 132}, {88, 30}, 10);

  setTabChain({materialEdit, typeEdit, lengthEdit, widthEdit, saveButton, cancelButton});
  // All four edits are watched because the check looks at the record as a whole.
  for (QLineEdit* e : {materialEdit, lengthEdit, widthEdit, typeEdit})
    connect(e, &QLineEdit::textChanged, this, [this] { updateSaveButton(); });
  connect(saveButton, &QPushButton::clicked, this, &QDialog::accept);
  // The type edit is left out: it stays enabled in both modes and needs no reason.
  for (QLineEdit* e : {materialEdit, lengthEdit, widthEdit})
    DisabledReason::of(e).setReason(tr("A type is added to this material: its name and size stay"));
  // No text has changed yet, so no signal has set the button's first state.
  updateSaveButton();
}

// Only remembers the mode; the fields are enabled or disabled in prepareFields() at the next
// showing. It must therefore be called before exec().
void NewMaterialDialog::setEntry(const MaterialEntry& entry, bool typeOnly) {
  typeOnly_ = typeOnly;
  materialEdit->setText(entry.material);
  typeEdit->setText(entry.type);
  lengthEdit->setText(entry.length);
  widthEdit->setText(entry.width);
}

MaterialEntry NewMaterialDialog::entry() const {
  return {materialEdit->text(), typeEdit->text(), lengthEdit->text(), widthEdit->text()};
}

void NewMaterialDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Skipped for show events from the window system, so restoring the window does not move the
  // focus while the user is typing.
  if (!event->spontaneous()) prepareFields();
}

// Both modes set every field, since the previous showing may have left the other mode's state. The
// focus is set after the enabling because a disabled edit cannot take it.
void NewMaterialDialog::prepareFields() {
  materialEdit->setEnabled(!typeOnly_);
  lengthEdit->setEnabled(!typeOnly_);
  widthEdit->setEnabled(!typeOnly_);
  typeEdit->setEnabled(true);
  (typeOnly_ ? typeEdit : materialEdit)->setFocus();
  updateSaveButton();
}

// One text serves two purposes: materialEntryLacks() returns what is missing, in the session's
// language, and that becomes the reason shown for the disabled button. An empty text means the
// entry is complete and enables Save.
void NewMaterialDialog::updateSaveButton() {
  const std::string lacks =
      materialEntryLacks(materialEdit->text().toStdString(), typeEdit->text().toStdString(),
                         lengthEdit->text().toStdString(), widthEdit->text().toStdString(), *ctx_.session.language);
  DisabledReason::of(saveButton).setReason(QString::fromStdString(lacks));
  saveButton->setEnabled(lacks.empty());
}

}  // namespace qv::gui
