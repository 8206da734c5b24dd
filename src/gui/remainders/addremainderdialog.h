#pragma once

// "Add Remainders": records one remainder in residuo.db. Opened from the remainder list:
//   if (dlg.exec() == QDialog::Accepted) the remainder has been appended (list again);
// Each showing starts a new entry but keeps the sheet chosen last time (of which only the material
// and type are used). The sheet is picked in the catalogue, opened in pick-only mode. File errors are
// shown by the dialog, which stays open.

#include <QDialog>

#include "core/catalog/sheetfile.h"
#include "gui/common/context.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace qv::gui {

class CatalogDialog;

class AddRemainderDialog : public QDialog {
  Q_OBJECT
 public:
  AddRemainderDialog(AppContext& ctx, CatalogDialog& catalog, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Resets the entry: empty code, sizes "0 mm", "&Grabar" disabled, focus in the code.
  void startNewEntry();
  void updateSaveButton();
  void chooseSheet();
  void saveRemainder();

  AppContext ctx_;
  CatalogDialog& catalog_;
  CatalogSheet chosenSheet_;  // the sheet the remainder is cut from

  QLabel* codeLabel;               // "Code"
  QLineEdit* codeEdit;             // at most 15 characters
  QLabel* lengthLabel;             // "Length"
  QLineEdit* lengthEdit;           // at most 4 characters
  QLabel* widthLabel;              // "Width"
  QLineEdit* widthEdit;            // at most 4 characters
  QLabel* sheetLabel;              // "Material"
  QLineEdit* sheetEdit;            // the chosen sheet, read-only
  QPushButton* changeSheetButton;  // "Change Sheet..."
  QPushButton* saveButton;         // "&Grabar"
  QPushButton* cancelButton;       // "&Cancel"
};

}  // namespace qv::gui
