#pragma once

// The about box: the product name, its version, the program icon and OK.

#include <QDialog>

class QLabel;

namespace qv::gui {

struct AppContext;

// The version of this build.
QString programVersion();

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(AppContext& ctx, QWidget* parent = nullptr);
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* ProgramIcon = nullptr;

 private:
  AppContext& ctx_;
};

}  // namespace qv::gui
