#pragma once

// A control that the program greys out says why. While it is disabled its tooltip is its hint and, on
// a line of its own, the reason (the reason alone when it has no hint), and its status tip is the
// reason; while it is enabled both are what they were. They follow the control's state however it is
// changed, from the moment the control is given its reason:
//   DisabledReason::of(nextButton).setReason(QStringLiteral("This is the last layout"));
//   nextButton->setEnabled(false);  // tooltip "Next Sheet\nThis is the last layout"

#include <QObject>
#include <QString>

class QAction;
class QEvent;
class QWidget;

namespace qv::gui {

class DisabledReason : public QObject {
  Q_OBJECT
 public:
  // The reason of a widget, made at the first call, which takes the widget's tooltip and status tip
  // as what it says while enabled.
  static DisabledReason& of(QWidget* control);
  // The reason of an action, made at the first call; the action has no hint of its own then.
  static DisabledReason& of(QAction* control);

  // What the control says while it is disabled.
  DisabledReason& setReason(const QString& reason);
  // What its tooltip says while it is enabled, and above the reason while it is disabled.
  DisabledReason& setHint(const QString& hint);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  DisabledReason(QWidget* widget, QAction* action, QObject* control);
  bool controlDisabled() const;
  // Puts the tooltip and status tip of the control's state on it.
  void show();

  QWidget* widget_;
  QAction* action_;
  QString hint_;
  QString statusHint_;
  QString reason_;
};

}  // namespace qv::gui
