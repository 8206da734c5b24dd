#pragma once

// TSelectResiduo, "Seleccionar Residuo": where the sheets added in the layout viewer come from.
//
// How a caller uses it (create it once and keep it):
//   dlg.Opcion = 10;   // the choice checked on opening (the viewer always sets 10, the job's own sheet)
//   dlg.exec();        // the result does not matter
//   then session.OrigenLamina holds the choice: 1..8 a standard sheet of MoreUsed.db (qv::ReadStandardSheet),
//   9 the remainder store, 10 the job's own sheet.
// Opening seeds MoreUsed.db from the catalogue when it is missing; when the catalogue is empty it says
// once that the standard sheets come from the first four catalogue records, and offers 9 and 10 only.
// The small buttons beside the first four sheets change a full sheet (and its half) through the catalogue.

#include <QDialog>
#include <array>
#include <cstdint>

#include "gui/common/context.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QToolButton;

namespace qv::gui {

class CatalogDialog;

class SheetSourceDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SheetSourceDialog(AppContext& ctx, QWidget* parent = nullptr);

  uint16_t Opcion = 0;

  QGroupBox* GroupBox1;  // "Material y Tamaño"
  QRadioButton* RadioButton1;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QRadioButton* RadioButton4;
  QRadioButton* RadioButton5;
  QRadioButton* RadioButton6;
  QRadioButton* RadioButton7;
  QRadioButton* RadioButton8;
  QRadioButton* RadioButton9;   // "Utilizar Residuos"
  QRadioButton* RadioButton10;  // the job's own sheet
  QToolButton* SpeedButton8;    // change full sheet 1
  QToolButton* SpeedButton1;    // change full sheet 2
  QToolButton* SpeedButton2;    // change full sheet 3
  QToolButton* SpeedButton3;    // change full sheet 4
  QPushButton* BitBtn1;         // OK
  // The catalogue, used in pick-only mode: its own one, or the program's shared one assigned here.
  CatalogDialog* SelectLamina;

  // The radio button with tag 1..10.
  QRadioButton* radioButton(int tag) const { return radios_[static_cast<std::size_t>(tag - 1)]; }
  // Whether the standard sheets could be shown at the last opening.
  bool standardSheetsShown() const { return standardShown_; }

  void FormActivate();
  void RadioButton1Click(int tag);
  void SpeedButton8Click(int tag);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppContext ctx_;
  std::array<QRadioButton*, 10> radios_{};
  std::array<QToolButton*, 4> changeButtons_{};
  bool standardShown_ = false;
};

}  // namespace qv::gui
