/*
 * Judges the key presses of a line edit with a character predicate: an event filter result of true
 * swallows the key, and false lets the edit handle it.
 */
#include "gui/catalog/keyrules.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace qv::gui {

bool KeyRuleFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit && key->matches(QKeySequence::Paste)) {
    QString kept;
    for (char32_t c : QGuiApplication::clipboard()->text().toUcs4())
      if (rule_(c)) kept += QString::fromUcs4(&c, 1);
    // insert() would change even a read-only edit, hence the check; it still obeys the edit's
    // maximum length.
    if (!edit->isReadOnly()) edit->insert(kept);
    return true;
  }
  const QList<uint> chars = key->text().toUcs4();
  if (chars.isEmpty()) return false;
  const char32_t c = chars.first();
  if (c < 32 || c == 127) return false;  // editing and dialog keys
  return !rule_(c);
}

void installKeyRule(QLineEdit* edit, KeyRule rule) { edit->installEventFilter(new KeyRuleFilter(rule, edit)); }

}  // namespace qv::gui
