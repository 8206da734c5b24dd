#pragma once

// The about box: the product name, its version, the program icon and OK.

#include <QDialog>

class QLabel;

namespace qv::gui {

// The version of this build.
QString programVersion();

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent = nullptr);

 private:
  QLabel* iconLabel = nullptr;
  QLabel* productNameLabel = nullptr;
  QLabel* versionLabel = nullptr;
};

}  // namespace qv::gui
