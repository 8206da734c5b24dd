#pragma once

// TSelectLamina, "Change Sheet": the material catalogue, and the one way to pick a sheet.
//
// How a caller uses it (create it once and keep it; it keeps its fields between showings):
//   dlg.Editable = true;             // full mode (main window): add materials and types, erase materials
//                                    // false = pick-only mode: "&Select" is the only way out
//   dlg.Material = ...; dlg.Tipo = ...; dlg.Largo = ...; dlg.Ancho = ...;   // optional preset, not read
//   if (dlg.exec() == QDialog::Accepted) use dlg.Material, dlg.Tipo, dlg.Largo, dlg.Ancho;
// Whatever the result, on closing the four fields hold the selected material row and type (an empty
// catalogue gives empty texts and 0 x 0). File errors are shown by the dialog itself, which stays open.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/catalog/catalog.h"
#include "gui/common/context.h"

class QLabel;
class QPushButton;
class QShowEvent;
class QTableWidget;

namespace qv::gui {

class NewMaterialDialog;

class CatalogDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CatalogDialog(AppContext& ctx, QWidget* parent = nullptr);

  bool Editable = false;
  uint16_t Largo = 0;
  uint16_t Ancho = 0;
  QString Material;
  QString Tipo;

  QLabel* Label1;          // "Material"
  QLabel* Label2;          // "Type"
  QTableWidget* Grid;      // material rows: " # ", " Material", "Length", "Width"
  QTableWidget* TipoGrid;  // types of the selected row: " # ", "Type"
  QPushButton* BitBtn1;    // "&Select"
  QPushButton* BitBtn2;    // "Add &Material"
  QPushButton* BitBtn3;    // "Add &Type"
  QPushButton* BitBtn5;    // "&Erase Material"
  QPushButton* BitBtn4;    // "&Cancel"
  // The dialog that collects a new record: its own one, or one shared with others assigned here.
  NewMaterialDialog* NewMaterialForm;

  // Builds both lists from material.db and selects the first row.
  void FormActivate();
  // Rebuilds the type list for the selected material row.
  void GridClick();
  void BitBtn2Click();  // add material
  void BitBtn3Click();  // add type
  void BitBtn5Click();  // erase material

  void done(int result) override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildLists();  // fills both grids from rows_
  void addRecordFromEntry();
  int selectedRow() const;
  AppContext ctx_;
  std::vector<MaterialRow> rows_;
};

}  // namespace qv::gui
