#pragma once

// "New Material": collects one catalogue record for the catalogue dialog. The caller fills the
// fields with setEntry (for a new material, or for a new type of a material row whose material and
// size stay fixed), exec()s, and on Accepted reads entry() (qv::makeCatalogSheet turns it into the
// record). "&Save" is enabled only while the entry is valid.

#include <QDialog>
#include <QString>

#include "gui/common/context.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace qv::gui {

// The four texts of a catalogue entry, as typed.
struct MaterialEntry {
  QString material;
  QString type;
  QString length;
  QString width;
};

class NewMaterialDialog : public QDialog {
  Q_OBJECT
 public:
  explicit NewMaterialDialog(AppContext& ctx, QWidget* parent = nullptr);

  // Fills the fields for the next showing. typeOnly: only the type may be typed.
  void setEntry(const MaterialEntry& entry, bool typeOnly);
  // The texts of the fields.
  MaterialEntry entry() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Enables the fields the entry may change and puts the focus in the first of them.
  void prepareFields();
  void updateSaveButton();

  AppContext ctx_;
  bool typeOnly_ = false;

  QLabel* materialLabel;      // "Material"
  QLineEdit* materialEdit;    // at most 30 characters
  QLabel* typeLabel;          // "Type"
  QLineEdit* typeEdit;        // at most 30 typed, 20 kept
  QLabel* lengthLabel;        // "Length"
  QLineEdit* lengthEdit;      // at most 4 characters
  QLabel* widthLabel;         // "Width"
  QLineEdit* widthEdit;       // at most 4 characters
  QPushButton* saveButton;    // "&Save"
  QPushButton* cancelButton;  // "&Cancel"
};

}  // namespace qv::gui
