#pragma once

// Key rules for line edits: a typed character the rule refuses is discarded. Editing and navigation
// keys (Backspace, Delete, arrows, Enter, Esc, Tab) and shortcuts work as usual, whatever modifier
// produced a printable character it is judged the same way, and a paste keeps only the characters
// the rule accepts.

#include <QObject>

class QLineEdit;

namespace qv::gui {

using KeyRule = bool (*)(char32_t);

class KeyRuleFilter : public QObject {
  Q_OBJECT
 public:
  KeyRuleFilter(KeyRule rule, QObject* parent) : QObject(parent), rule_(rule) {}
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyRule rule_;
};

// Installs the rule on the edit (the filter is owned by the edit).
void installKeyRule(QLineEdit* edit, KeyRule rule);

}  // namespace qv::gui
