#pragma once

// TAddResiduo, "Add Remainders": records one remainder in residuo.db. Opened from the remainder list:
//   if (dlg.exec() == QDialog::Accepted) the remainder has been appended (list again);
// Each showing starts a new entry (NewResiduo) but keeps the sheet chosen last time (LaminaElegida,
// of which only Material and Tipo are used). File errors are shown by the dialog, which stays open.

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
  explicit AddRemainderDialog(AppContext& ctx, QWidget* parent = nullptr);

  CatalogSheet LaminaElegida;  // the sheet chosen for the remainder

  QLabel* Label1;              // "Code"
  QLabel* Label2;              // "Length"
  QLabel* Label3;              // "Width"
  QLabel* Label4;              // "Material"
  QLineEdit* Edit1;            // code, at most 15 characters
  QLineEdit* Edit2;            // length, at most 4 characters
  QLineEdit* Edit3;            // width, at most 4 characters
  QLineEdit* Edit4;            // the chosen sheet, read-only
  QPushButton* SpeedButton10;  // "Change Sheet..."
  QPushButton* BitBtn1;        // "&Grabar"
  QPushButton* BitBtn2;        // "&Cancel"
  // The catalogue, used in pick-only mode: its own one, or the program's shared one assigned here.
  CatalogDialog* SelectLamina;

  // Resets the entry: empty code, sizes "0 mm", "&Grabar" disabled, focus in the code.
  void NewResiduo();
  void Edit1Change();
  void SpeedButton10Click();
  void BitBtn1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppContext ctx_;
};

}  // namespace qv::gui
