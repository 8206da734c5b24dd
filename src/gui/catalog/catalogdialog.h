#pragma once

// "Change Sheet": the material catalogue, and the one way to pick a sheet.
//
// How a caller uses it (create it once and keep it; it keeps its mode and selection between showings):
//   dlg.setEditable(true);   // full mode (main window): add materials and types, erase materials, cancel
//                            // false = pick-only mode: "&Select" is the only way out
//   if (dlg.exec() == QDialog::Accepted) use dlg.selection();
// Whatever the result, on closing the selection holds the selected material row and type (an empty
// catalogue gives empty texts and 0 x 0). File errors are shown by the dialog itself, which stays open.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/catalog/sheetfile.h"
#include "gui/common/context.h"

class QLabel;
class QPushButton;
class QShowEvent;
class QTableWidget;

namespace qv::gui {

class NewMaterialDialog;
struct MaterialEntry;

// The sheet the catalogue hands over: the texts and size of the selected material row and type.
struct CatalogSelection {
  QString material;
  QString type;
  uint16_t length = 0;
  uint16_t width = 0;

  // The selection as a catalogue record (material cut to 30 characters, type to 20).
  CatalogSheet sheet() const;
};

class CatalogDialog : public QDialog {
  Q_OBJECT
 public:
  // New materials and types are typed into `newMaterial`.
  CatalogDialog(AppContext& ctx, NewMaterialDialog& newMaterial, QWidget* parent = nullptr);

  // Full mode (true) or pick-only mode (false), from the next showing on.
  void setEditable(bool editable) { editable_ = editable; }
  bool editable() const { return editable_; }
  // The selected material row and type when the dialog last closed.
  const CatalogSelection& selection() const { return selection_; }

  void done(int result) override;
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Reads material.db, builds both lists and selects the first row.
  void loadCatalogue();
  void fillMaterialGrid();
  // Lists the types of the selected material row.
  void showTypesOfSelectedRow();
  void addMaterial();
  void addType();
  void eraseMaterial();
  // Lets the new-material dialog collect a record, starting from `preset`, and appends it.
  void addEntry(const MaterialEntry& preset, bool typeOnly);
  int selectedRow() const;

  AppContext ctx_;
  NewMaterialDialog& newMaterial_;
  bool editable_ = false;
  CatalogSelection selection_;
  std::vector<MaterialRow> rows_;

  QLabel* materialLabel;             // "Material"
  QLabel* typeLabel;                 // "Type"
  QTableWidget* materialGrid;        // material rows: " # ", " Material", "Length", "Width"
  QTableWidget* typeGrid;            // types of the selected row: " # ", "Type"
  QPushButton* selectButton;         // "&Select"
  QPushButton* addMaterialButton;    // "Add &Material"
  QPushButton* addTypeButton;        // "Add &Type"
  QPushButton* eraseMaterialButton;  // "&Erase Material"
  QPushButton* cancelButton;         // "&Cancel"
};

}  // namespace qv::gui
