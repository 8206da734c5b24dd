#pragma once

// TNewMaterialForm, "New Material": collects one catalogue record. Used only by the catalogue dialog:
// set SoloTipo (true = only a type for the material and size already filled in) and the four texts
// (Edit1 material, Edit4 type, Edit2 length, Edit3 width), exec(), and on Accepted read the texts back
// (qv::MakeLamina turns them into the record). "&Save" is enabled only while the entry is valid.

#include <QDialog>

#include "gui/common/context.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace qv::gui {

class NewMaterialDialog : public QDialog {
  Q_OBJECT
 public:
  explicit NewMaterialDialog(AppContext& ctx, QWidget* parent = nullptr);

  bool SoloTipo = false;

  QLabel* Label1;        // "Material"
  QLabel* Label2;        // "Type"
  QLabel* Label3;        // "Length"
  QLabel* Label4;        // "Width"
  QLineEdit* Edit1;      // material, at most 30 characters
  QLineEdit* Edit4;      // type, at most 30 typed, 20 kept
  QLineEdit* Edit2;      // length, at most 4 characters
  QLineEdit* Edit3;      // width, at most 4 characters
  QPushButton* BitBtn1;  // "&Save"
  QPushButton* BitBtn2;  // "&Cancel"

  void FormActivate();
  void Edit1Change();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppContext ctx_;
};

}  // namespace qv::gui
