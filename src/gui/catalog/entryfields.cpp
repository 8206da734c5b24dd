/*
 * Helpers for dialogs laid out by fixed coordinates: they create labels and edits of one common
 * height, owned by the given parent, and link widgets into a tab order.
 */
#include "gui/catalog/entryfields.h"

#include <QLabel>
#include <QLineEdit>

namespace qv::gui {

namespace {
constexpr int kFieldHeight = 23;
}  // namespace

QLabel* makeFieldLabel(QWidget* parent, const char* objectName, const QString& text, int x, int y, int width) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(objectName));
  label->setGeometry(x, y, width, kFieldHeight);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QLineEdit* makeFieldEdit(QWidget* parent, const char* objectName, int maxLength, int x, int y, int width,
                         KeyRule rule) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(objectName));
  edit->setMaxLength(maxLength);
  edit->setGeometry(x, y, width, kFieldHeight);
  // An empty rule leaves the edit accepting all keys.
  if (rule) installKeyRule(edit, rule);
  return edit;
}

void setTabChain(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* w : widgets) {
    // Links neighbours from front to back: for a, b, c it sets a to b, then b to c. Qt needs the
    // pairs in this order for the chain to hold.
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

}  // namespace qv::gui
