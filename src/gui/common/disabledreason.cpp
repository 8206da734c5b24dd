/*
 * Keeps the tool tip and status tip of a widget or action in step with its enabled state, adding
 * the reason while it is disabled. One helper object hangs as a child on each control; the of
 * functions find or create it, and each change of reason, hint or state ends in show().
 */
#include "gui/common/disabledreason.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

namespace qv::gui {

DisabledReason::DisabledReason(QWidget* widget, QAction* action, QObject* control)
    : QObject(control), widget_(widget), action_(action) {
  setObjectName(QStringLiteral("disabledReason"));
  // The widget's present tips become the texts to restore, so a tool tip set directly on it later
  // is overwritten by the next show(); setHint is the way to change it. For an action only the
  // status tip is taken over.
  if (widget_) {
    hint_ = widget_->toolTip();
    statusHint_ = widget_->statusTip();
    widget_->installEventFilter(this);
  } else {
    statusHint_ = action_->statusTip();
    connect(action_, &QAction::enabledChanged, this, [this] { show(); });
  }
}

DisabledReason& DisabledReason::of(QWidget* control) {
  if (auto* r = control->findChild<DisabledReason*>(QString(), Qt::FindDirectChildrenOnly)) return *r;
  return *new DisabledReason(control, nullptr, control);
}

DisabledReason& DisabledReason::of(QAction* control) {
  if (auto* r = control->findChild<DisabledReason*>(QString(), Qt::FindDirectChildrenOnly)) return *r;
  return *new DisabledReason(nullptr, control, control);
}

DisabledReason& DisabledReason::setReason(const QString& reason) {
  reason_ = reason;
  show();
  return *this;
}

DisabledReason& DisabledReason::setHint(const QString& hint) {
  hint_ = hint;
  show();
  return *this;
}

bool DisabledReason::eventFilter(QObject* watched, QEvent* e) {
  if (watched == widget_ && e->type() == QEvent::EnabledChange) show();
  // The event is only observed; the widget must still receive it.
  return false;
}

bool DisabledReason::controlDisabled() const {
  // A widget disabled only with its window or panel keeps its hint: its own reason does not apply.
  return widget_ ? widget_->testAttribute(Qt::WA_ForceDisabled) : !action_->isEnabled();
}

void DisabledReason::show() {
  const bool off = controlDisabled() && !reason_.isEmpty();
  // With both texts the reason goes on a second line under the hint, whereas the status tip below
  // is replaced by the reason alone.
  const QString toolTip = !off ? hint_ : hint_.isEmpty() ? reason_ : hint_ + QLatin1Char('\n') + reason_;
  const QString statusTip = off ? reason_ : statusHint_;
  if (widget_) {
    widget_->setToolTip(toolTip);
    widget_->setStatusTip(statusTip);
  } else {
    action_->setToolTip(toolTip);
    action_->setStatusTip(statusTip);
  }
}

}  // namespace qv::gui
