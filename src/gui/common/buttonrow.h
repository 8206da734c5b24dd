#pragma once

// The row of push buttons of a dialog, built in the order the buttons stand: each with its object
// name, caption and optional glyph, and its part in the dialog. The row is then either laid out
// (with fixed gaps and stretches between the buttons) or placed at fixed positions.

#include <QIcon>
#include <QPoint>
#include <QSize>
#include <QString>
#include <vector>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace qv::gui {

enum class ButtonRole {
  Plain,    // does what the dialog connects to it
  Default,  // the button Enter presses
  Cancel,   // closes the dialog with reject(), as Esc does
};

class ButtonRow {
 public:
  // Buttons of `dialog`, made children of `parent` (the dialog itself when null).
  explicit ButtonRow(QDialog& dialog, QWidget* parent = nullptr);

  QPushButton* add(const char* objectName, const QString& caption, ButtonRole role = ButtonRole::Plain,
                   const QIcon& glyph = QIcon());
  // Room between buttons, for a laid-out row.
  void addSpacing(int pixels);
  void addStretch();
  // A button with the focus does not take Enter (only the default button does, if there is one).
  void setNoAutoDefault();

  // The row as a layout, every button at least `minimum` big.
  QHBoxLayout* layout(QSize minimum) const;
  // The row at fixed positions: the first button at `topLeft`, every button `size` big, `gap` apart.
  void place(QPoint topLeft, QSize size, int gap) const;

 private:
  struct Item {
    QPushButton* button = nullptr;  // null for room between buttons
    int spacing = 0;                // the room's width; 0 for a stretch
  };
  QDialog& dialog_;
  QWidget* parent_;
  std::vector<Item> items_;
};

}  // namespace qv::gui
