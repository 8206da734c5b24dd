#pragma once

// The fields of the small entry dialogs laid out at fixed positions: a caption aligned to the right
// of its box and a one-line edit, both one line (23 pixels) high.

class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace qv::gui {

QLabel* makeFieldLabel(QWidget* parent, const char* objectName, const QString& text, int x, int y, int width);
// An edit taking at most `maxLength` characters.
QLineEdit* makeFieldEdit(QWidget* parent, const char* objectName, int maxLength, int x, int y, int width);

}  // namespace qv::gui
