#pragma once

// The tooltip a user sees when the mouse rests on a control: a widget (a greyed-out one too) or an
// action in a menu. Empty when none shows.

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QString>
#include <QTest>
#include <QToolTip>
#include <QWidget>

namespace qv::gui::test {

// The tooltip shown for a point of a widget.
inline QString shownToolTip(QWidget* w, const QPoint& at) {
  QToolTip::hideText();
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("(a tooltip stays open)");
  QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
  QApplication::sendEvent(w, &help);
  const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
  QToolTip::hideText();
  return text;
}

inline QString shownToolTip(QWidget* w) { return shownToolTip(w, w->rect().center()); }

// The tooltip shown for an action of a menu, the menu open.
inline QString shownToolTip(QMenu* menu, QAction* action) {
  menu->popup(QPoint(0, 0));
  if (!QTest::qWaitForWindowExposed(menu)) return QStringLiteral("(the menu does not open)");
  const QString text = shownToolTip(menu, menu->actionGeometry(action).center());
  menu->hide();
  return text;
}

}  // namespace qv::gui::test
