#pragma once

// "&List of Remainders": the available remainders of residuo.db, with add and erase.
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
  // New remainders are typed into `addRemainder`.
  RemainderListDialog(AppContext& ctx, AddRemainderDialog& addRemainder, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Lists the available remainders again, keeping the selected line where it can.
  void listRemainders();
  void addRemainder();
  void eraseRemainder();  // the selected one

  AppContext ctx_;
  AddRemainderDialog& addRemainder_;
  std::vector<RemainderEntry> rows_;

  QTableWidget* remainderGrid;        // " #", "Code", "Material", "Length", "Width"
  QPushButton* addRemainderButton;    // "&Add Remainder"
  QPushButton* eraseRemainderButton;  // "&Erase Remainder"
  QPushButton* cancelButton;          // "&Cancel"
};

}  // namespace qv::gui
