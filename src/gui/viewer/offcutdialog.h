#pragma once

// "Store Offcuts...": the largest offcut of each layout of the job, at least the minimum size, offered
// for the remainder store. Each line is checked unless the store already holds that layout's offcut,
// which the line says ("stored before") and which cannot be stored again. The minimum is taken from the
// settings file and written back when the user stores with another one.
//
// The layout viewer opens it: prepare() (false: nothing to offer, already said in a box), then exec().

#include <QDialog>
#include <string>
#include <vector>

#include "core/viewer/offcuts.h"
#include "gui/common/context.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace qv::gui {

class OffcutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OffcutDialog(AppContext& ctx, QWidget* parent = nullptr);

  // The settings file of the minimum; without one the minimum starts at 300 x 300 and is not kept.
  void setSettingsFile(std::string fileName) { settingsFile_ = std::move(fileName); }

  // Reads the layout file and lists its offcuts with the minimum of the settings. A layout file that
  // cannot be read is reported and gives false.
  bool prepare();

  // The offers listed, in order.
  const std::vector<OffcutOffer>& offers() const { return offers_; }

 private:
  // Lists the offcuts again for the minimum in the fields.
  void findOffcuts();
  // Stores the checked offcuts, keeps the minimum, says how many were stored and closes.
  void storeChecked();

  AppContext& ctx_;
  std::string settingsFile_;
  std::vector<Placement> records_;
  std::vector<OffcutOffer> offers_;

  QSpinBox* minimumLengthEdit;
  QSpinBox* minimumWidthEdit;
  QPushButton* findButton;   // "&Find": the list again for the minimum
  QTreeWidget* offcutList;   // layout, size, sheets, material, type, code, state
  QLabel* summaryLabel;      // how many are offered, how many were stored before
  QPushButton* storeButton;  // "&Store"
  QPushButton* cancelButton;
};

}  // namespace qv::gui
