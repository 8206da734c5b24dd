#include "gui/common/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <algorithm>

#include "core/base/errors.h"

namespace qv::gui {

namespace {

// The buttons of the message boxes and of the number and file dialogs are Qt's own, named by the
// platform theme; they are listed here so that the program's translations carry them also where
// Qt's own translations are not installed.
[[maybe_unused]] constexpr const char* kStandardButtonTexts[] = {
    QT_TRANSLATE_NOOP("QPlatformTheme", "OK"),   QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"), QT_TRANSLATE_NOOP("QPlatformTheme", "&No"),
    QT_TRANSLATE_NOOP("QPlatformTheme", "Open"), QT_TRANSLATE_NOOP("QPlatformTheme", "Save")};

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

// Makes a file dialog read-only: its option and, when the dialog shows Qt's own widgets, their file
// model. Qt makes those widgets late, with a model that may be written, when a native dialog could
// not be shown after all; the option is then set anew so that it reaches that model.
void makeReadOnly(QFileDialog& dialog) {
  const auto* model = dialog.findChild<QFileSystemModel*>(QString(), Qt::FindDirectChildrenOnly);
  if (model && !model->isReadOnly()) dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setOption(QFileDialog::ReadOnly, true);
}

// Makes every file dialog that it watches (or, watching the application, every one) read-only when
// it is shown.
class ReadOnlyWhenShown : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QFileDialog*>(watched)) makeReadOnly(*dialog);
    return false;
  }
};

// The file or folder chosen in the dialog; empty when it is cancelled.
QString chosenName(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

}  // namespace

std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, FileDialogKind kind, const QString& caption,
                                            const QString& dir, const QString& filter, const QString& defaultSuffix) {
  auto dialog = std::make_unique<QFileDialog>(parent, caption, dir, filter);
  switch (kind) {
    case FileDialogKind::Open: dialog->setFileMode(QFileDialog::ExistingFile); break;
    case FileDialogKind::Save:
      dialog->setAcceptMode(QFileDialog::AcceptSave);
      dialog->setDefaultSuffix(defaultSuffix);
      break;
    case FileDialogKind::Folder:
      dialog->setFileMode(QFileDialog::Directory);
      dialog->setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  // Qt's own dialog everywhere: a desktop's native one (GTK's among them) may offer to delete and
  // rename files, which no option of ours reaches.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  makeReadOnly(*dialog);
  dialog->installEventFilter(new ReadOnlyWhenShown(dialog.get()));
  return dialog;
}

ReadOnlyFileDialogs::ReadOnlyFileDialogs() : watcher_(std::make_unique<ReadOnlyWhenShown>()) {
  qApp->installEventFilter(watcher_.get());
}

ReadOnlyFileDialogs::~ReadOnlyFileDialogs() = default;  // the watcher's end removes it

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
  if (const auto* io = dynamic_cast<const IoError*>(&e)) {
    message(QCoreApplication::translate("UiDialogs", "File error: %1\r\n%2")
                .arg(QString::fromStdString(io->fileName()), QString::fromStdString(io->reason()))
                .toStdString(),
            MsgIcon::Error, MsgButtons::Ok);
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
  return chosenName(*makeFileDialog(parent ? parent : parent_, FileDialogKind::Open, caption, dir, filter));
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                const QString& defaultSuffix) {
  return chosenName(
      *makeFileDialog(parent ? parent : parent_, FileDialogKind::Save, caption, dir, filter, defaultSuffix));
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
  return chosenName(*makeFileDialog(parent ? parent : parent_, FileDialogKind::Folder, caption, dir));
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

QString ScriptedDialogs::openFileName(QWidget*, const QString& caption, const QString&, const QString& filter) {
  fileDialogFilters << filter;
  return nextFileName(caption);
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& caption, const QString&, const QString& filter,
                                      const QString&) {
  fileDialogFilters << filter;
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
