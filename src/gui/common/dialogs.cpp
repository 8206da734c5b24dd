/*
 * Carries out the program's questions in two ways: with real Qt boxes, or by recording each
 * question and answering from queues. In both, message() is messageTitled() with a standard title,
 * so a change to the titled form reaches every message. showException() sits above the two and
 * goes through the virtual message(), which lets scripted runs record error boxes as well. The
 * real box translates its buttons to Qt's on the way in and Qt's answer to MsgResult on the way
 * out.
 */
#include "gui/common/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <algorithm>

#include "core/base/errors.h"

namespace qv::gui {

namespace {

// A message box that Escape and the title bar's close button cannot answer when it has no Cancel:
// a Yes/No question must be answered with Yes or No, never dismissed as one of them.
class AnswerBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  // Cleared by messageTitled() for Yes/No boxes only; the other button sets keep Qt's own handling
  // of Escape and closing.
  bool dismissable = true;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (!dismissable && e->key() == Qt::Key_Escape) {
      e->accept();
      return;
    }
    QMessageBox::keyPressEvent(e);
  }
  // The title bar's close button arrives here and not as a key press, so it needs its own refusal;
  // ignoring the event keeps the box open.
  void closeEvent(QCloseEvent* e) override {
    if (!dismissable) {
      e->ignore();
      return;
    }
    QMessageBox::closeEvent(e);
  }
};

}  // namespace

QString screenText(const std::string& text) {
  QString s = QString::fromStdString(text);
  // The pairs must go first, or each "\r\n" would turn into two line breaks. Trailing breaks are
  // dropped as well: "a\r\nb\r\n" becomes "a\nb".
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  while (s.endsWith(QLatin1Char('\n'))) s.chop(1);
  return s;
}

void UiDialogs::showException(const std::exception& e) {
  // An IoError is told apart at run time so that the box can name the file along with the reason;
  // other exceptions show just their what() text.
  if (const auto* io = dynamic_cast<const IoError*>(&e)) {
    message("File error: " + io->fileName() + "\r\n" + io->reason(), MsgIcon::Error, MsgButtons::Ok);
  } else {
    message(e.what(), MsgIcon::Error, MsgButtons::Ok);
  }
}

MsgResult QtDialogs::message(const std::string& text, MsgIcon icon, MsgButtons buttons) {
  return messageTitled(QApplication::applicationDisplayName().toStdString(), text, icon, buttons);
}

MsgResult QtDialogs::messageTitled(const std::string& title, const std::string& text, MsgIcon icon,
                                   MsgButtons buttons) {
  // Without a default parent the box attaches to the active window, so that it stays in front of
  // the dialog that raised it.
  AnswerBox box(parent_ ? parent_ : QApplication::activeWindow());
  box.setWindowTitle(QString::fromStdString(title));
  box.setText(screenText(text));
  switch (icon) {
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Confirmation: box.setIcon(QMessageBox::Question); break;
  }
  switch (buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.dismissable = false;
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  // The default case covers Cancel, including Escape or closing a box that has a Cancel button.
  switch (box.exec()) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Cancel;
  }
}

QString QtDialogs::openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
  return QFileDialog::getOpenFileName(parent ? parent : parent_, caption, dir, filter);
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                const QString& defaultSuffix) {
  QFileDialog dlg(parent ? parent : parent_, caption, dir, filter);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setDefaultSuffix(defaultSuffix);
  // The null string returned here counts as empty, which is how callers recognize a cancelled
  // dialog.
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().first();
}

std::optional<int> QtDialogs::askNumber(QWidget* parent, const QString& title, const QString& label, int value, int min,
                                        int max) {
  // getInt() returns the preset value on cancel, so only this flag tells a cancelled box from an
  // accepted preset.
  bool ok = false;
  const int n = QInputDialog::getInt(parent ? parent : parent_, title, label, value, min, max, 1, &ok);
  if (!ok) return std::nullopt;
  return n;
}

QString QtDialogs::folderName(QWidget* parent, const QString& caption, const QString& dir) {
  return QFileDialog::getExistingDirectory(parent ? parent : parent_, caption, dir);
}

MsgResult ScriptedDialogs::message(const std::string& text, MsgIcon icon, MsgButtons buttons) {
  return messageTitled(std::string(), text, icon, buttons);
}

MsgResult ScriptedDialogs::messageTitled(const std::string& title, const std::string& text, MsgIcon icon,
                                         MsgButtons buttons) {
  messages.push_back({text, icon, buttons, title});
  // Answers are used up in the order the messages appear, whatever buttons were asked for, so a
  // queued answer is not checked against the button set.
  if (!answers.empty()) {
    const MsgResult r = answers.front();
    answers.pop_front();
    return r;
  }
  // With the queue empty the question is agreed to: Ok for Ok and OkCancel, Yes for YesNo and
  // YesNoCancel.
  return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok : MsgResult::Yes;
}

// Open, save and folder dialogs draw from the same queue, so names must be queued in the order the
// dialogs come up. Queue an empty string to cancel one dialog and still answer a later one.
QString ScriptedDialogs::nextFileName(const QString& caption) {
  fileDialogCaptions << caption;
  if (fileNames.empty()) return {};
  QString f = fileNames.front();
  fileNames.pop_front();
  return f;
}

QString ScriptedDialogs::openFileName(QWidget*, const QString& caption, const QString&, const QString&) {
  return nextFileName(caption);
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& caption, const QString&, const QString&,
                                      const QString&) {
  return nextFileName(caption);
}

std::optional<int> ScriptedDialogs::askNumber(QWidget*, const QString& title, const QString& label, int value, int min,
                                              int max) {
  numbersAsked.push_back({title, label, value, min, max});
  numberLabels << label;
  // An empty queue accepts the preset value unchanged, whereas a queued nullopt cancels. A queued
  // 25 with limits 1..10 comes back as 10.
  if (numbers.empty()) return value;
  std::optional<int> n = numbers.front();
  numbers.pop_front();
  if (n) n = std::clamp(*n, min, max);  // as the real box allows
  return n;
}

QString ScriptedDialogs::folderName(QWidget*, const QString& caption, const QString&) { return nextFileName(caption); }

}  // namespace qv::gui
