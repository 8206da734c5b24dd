#pragma once

// "Seleccionar Residuo": where the sheets added in the layout viewer come from.
//
// How a caller uses it (create it once and keep it):
//   dlg.setInitialChoice(kSourceJobSheet);  // the choice checked on opening (the viewer always sets
//                                           // the job's own sheet)
//   dlg.exec();                             // the result does not matter
//   then session.sheetSource holds the choice: 1..8 a standard sheet of MoreUsed.db
//   (qv::ReadStandardSheet), 9 the remainder store, 10 the job's own sheet.
// Opening seeds MoreUsed.db from the catalogue when it is missing; when the catalogue is empty it says
// once that the standard sheets come from the first four catalogue records, and offers 9 and 10 only.
// The small buttons beside the first four sheets change a full sheet (and its half) through the
// catalogue, opened in pick-only mode.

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
  SheetSourceDialog(AppContext& ctx, CatalogDialog& catalog, QWidget* parent = nullptr);

  // The choice (1..10) checked when the dialog opens; changing a full sheet makes it that sheet's.
  void setInitialChoice(uint16_t choice) { initialChoice_ = choice; }
  uint16_t initialChoice() const { return initialChoice_; }
  // Whether the standard sheets could be shown at the last opening.
  bool standardSheetsShown() const { return standardShown_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Captions every choice from MoreUsed.db and the job, and checks the initial choice.
  void showChoices();
  void choose(int choice);
  // Changes full sheet `slot` (1..4) to a sheet picked in the catalogue.
  void changeFullSheet(int slot);
  QRadioButton* choiceButton(int choice) const { return choiceButtons[static_cast<std::size_t>(choice - 1)]; }

  AppContext ctx_;
  CatalogDialog& catalog_;
  uint16_t initialChoice_ = 0;
  bool standardShown_ = false;

  QGroupBox* sheetGroup;  // "Material y Tamaño"
  // By choice 1..10: fullSheet1Radio..fullSheet4Radio, halfSheet1Radio..halfSheet4Radio,
  // remaindersRadio ("Utilizar Residuos"), jobSheetRadio (the job's own sheet).
  std::array<QRadioButton*, 10> choiceButtons{};
  // changeFullSheet1Button..changeFullSheet4Button, beside full sheets 1..4.
  std::array<QToolButton*, 4> changeButtons{};
  QPushButton* okButton;  // "OK"
};

}  // namespace qv::gui
