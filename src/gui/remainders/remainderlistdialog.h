#pragma once

// TListResiduos, "&List of Remainders": the available remainders of residuo.db, with add and erase.
// The main window's menu command "&List of Remainders" shows it: dlg.exec(); (the result means nothing).
// Create it once and keep it. File errors are shown by the dialog itself, which stays open.

#include <QDialog>
#include <vector>

#include "core/remainders/store.h"
#include "gui/common/context.h"

class QPushButton;
class QShowEvent;
class QTableWidget;

namespace qv::gui {

class AddRemainderDialog;

class RemainderListDialog : public QDialog {
  Q_OBJECT
 public:
  explicit RemainderListDialog(AppContext& ctx, QWidget* parent = nullptr);

  QTableWidget* Grid;    // " #", "Code", "Material", "Length", "Width"
  QPushButton* BitBtn2;  // "&Add Remainder"
  QPushButton* BitBtn1;  // "&Erase Remainder"
  QPushButton* BitBtn4;  // "&Cancel"
  // The add dialog: its own one, or the program's shared one assigned here.
  AddRemainderDialog* AddResiduo;

  // Lists the available remainders again.
  void FormActivate();
  void BitBtn2Click();  // add
  void BitBtn1Click();  // erase the selected one

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppContext ctx_;
  std::vector<RemainderEntry> rows_;
};

}  // namespace qv::gui
