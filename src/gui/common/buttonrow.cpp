/*
 * Collects buttons and gaps in one ordered list, which is then turned into a box layout or into
 * fixed coordinates. The buttons are created at once by add(), so the list must be complete before
 * layout() or place() is called.
 */
#include "gui/common/buttonrow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace qv::gui {

ButtonRow::ButtonRow(QDialog& dialog, QWidget* parent) : dialog_(dialog), parent_(parent ? parent : &dialog) {}

QPushButton* ButtonRow::add(const char* objectName, const QString& caption, ButtonRole role, const QIcon& glyph) {
  auto* button = new QPushButton(glyph, caption, parent_);
  button->setObjectName(QString::fromLatin1(objectName));
  switch (role) {
    case ButtonRole::Plain: break;
    case ButtonRole::Default: button->setDefault(true); break;
    case ButtonRole::Cancel: QObject::connect(button, &QPushButton::clicked, &dialog_, &QDialog::reject); break;
  }
  items_.push_back({button, 0});
  return button;
}

void ButtonRow::addSpacing(int pixels) { items_.push_back({nullptr, pixels}); }

// A stretch is stored as zero spacing, so addSpacing(0) also gives a stretch.
void ButtonRow::addStretch() { items_.push_back({nullptr, 0}); }

void ButtonRow::setNoAutoDefault() {
  for (const Item& item : items_)
    if (item.button) item.button->setAutoDefault(false);
}

QHBoxLayout* ButtonRow::layout(QSize minimum) const {
  // Created without a parent: the caller must add it to a layout, which then owns it.
  auto* row = new QHBoxLayout;
  for (const Item& item : items_) {
    if (item.button) {
      item.button->setMinimumSize(minimum);
      row->addWidget(item.button);
    } else if (item.spacing > 0) {
      row->addSpacing(item.spacing);
    } else {
      row->addStretch(1);
    }
  }
  return row;
}

// Gaps and stretches take no room here. From x 174 with width 88 and gap 10, the second button
// starts at 272.
void ButtonRow::place(QPoint topLeft, QSize size, int gap) const {
  int x = topLeft.x();
  for (const Item& item : items_) {
    if (!item.button) continue;
    item.button->setGeometry(x, topLeft.y(), size.width(), size.height());
    x += size.width() + gap;
  }
}

}  // namespace qv::gui
