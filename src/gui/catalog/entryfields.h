#pragma once

// The fields of the small entry dialogs (new material, new remainder), laid out at fixed positions:
// a caption aligned to the right of its box and a one-line edit, both one line (23 pixels) high,
// the edit taking only the keys of its key rule.

#include <initializer_list>

#include "gui/catalog/keyrules.h"

class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace qv::gui {

QLabel* makeFieldLabel(QWidget* parent, const char* objectName, const QString& text, int x, int y, int width);
// An edit taking at most `maxLength` characters, and only those `rule` accepts (any when null).
QLineEdit* makeFieldEdit(QWidget* parent, const char* objectName, int maxLength, int x, int y, int width,
                         KeyRule rule = nullptr);

// Tab moves through the widgets in this order.
void setTabChain(std::initializer_list<QWidget*> widgets);

}  // namespace qv::gui
