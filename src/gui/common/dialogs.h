#pragma once

// The one layer through which the windows show message boxes and file dialogs, so that tests can
// answer them. Windows receive a UiDialogs& and never call QMessageBox or QFileDialog themselves.

#include <QString>
#include <QStringList>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/messages.h"

class QFileDialog;
class QObject;
class QWidget;

namespace qv::gui {

// What a file dialog asks for.
enum class FileDialogKind {
  Open,    // an existing file
  Save,    // a file to write, new or existing (the default suffix is added to a name without one)
  Folder,  // an existing folder
};

// The file dialog that the program shows, ready to run: it starts in `dir` (a file's name there is
// preselected) and lists what `filter` lets through. Its file model is read-only: the dialog never
// deletes or renames the user's files and folders (its Delete key, its context menu's "Delete" and
// "Rename" do nothing), and it cannot make a new folder either.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget* parent, FileDialogKind kind, const QString& caption,
                                            const QString& dir, const QString& filter = QString(),
                                            const QString& defaultSuffix = QString());

// While one lives, every file dialog that is shown is made read-only as well, also those that Qt's
// own dialogs open (the print dialog's "Print to file" browser).
class ReadOnlyFileDialogs {
 public:
  ReadOnlyFileDialogs();
  ~ReadOnlyFileDialogs();
  ReadOnlyFileDialogs(const ReadOnlyFileDialogs&) = delete;
  ReadOnlyFileDialogs& operator=(const ReadOnlyFileDialogs&) = delete;

 private:
  std::unique_ptr<QObject> watcher_;
};

class UiDialogs : public Messenger {
 public:
  // Empty result = cancelled.
  virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
  virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                               const QString& defaultSuffix) = 0;
  // An existing folder chosen by the user; empty = cancelled.
  virtual QString folderName(QWidget* parent, const QString& caption, const QString& dir) {
    (void)parent;
    (void)caption;
    (void)dir;
    return {};
  }
  // The one clear error box of a command that stopped on an exception.
  void showException(const std::exception& e);
  // A message in a box with a title of its own (the program's "Precaución" questions).
  virtual MsgResult messageTitled(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons) {
    (void)title;
    return message(text, icon, buttons);
  }
  // A whole number from the user, preset with `value` and kept within min..max; nothing when
  // cancelled (also by a layer that cannot ask).
  virtual std::optional<int> askNumber(QWidget* parent, const QString& title, const QString& label, int value, int min,
                                       int max) {
    (void)parent, (void)title, (void)label, (void)value, (void)min, (void)max;
    return std::nullopt;
  }
};

// Real boxes and dialogs.
class QtDialogs : public UiDialogs {
 public:
  explicit QtDialogs(QWidget* defaultParent = nullptr) : parent_(defaultParent) {}
  void setDefaultParent(QWidget* parent) { parent_ = parent; }
  MsgResult message(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
  MsgResult messageTitled(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons) override;
  QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override;
  QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                       const QString& defaultSuffix) override;
  std::optional<int> askNumber(QWidget* parent, const QString& title, const QString& label, int value, int min,
                               int max) override;
  QString folderName(QWidget* parent, const QString& caption, const QString& dir) override;

 private:
  QWidget* parent_;
};

// For tests: records every message and answers from queues (default: the first button / cancel).
class ScriptedDialogs : public UiDialogs {
 public:
  struct Shown {
    std::string text;
    MsgIcon icon;
    MsgButtons buttons;
    std::string title;  // empty for untitled messages
  };
  std::vector<Shown> messages;
  std::deque<MsgResult> answers;
  std::deque<QString> fileNames;
  QStringList fileDialogCaptions;
  QStringList fileDialogFilters;  // of the open and save dialogs, in the order they were asked
  // askNumber: what was asked, and the answers (nothing = cancelled; default: the preset value).
  struct NumberAsked {
    QString title;
    QString label;
    int value, min, max;
  };
  std::vector<NumberAsked> numbersAsked;
  std::deque<std::optional<int>> numbers;
  QStringList numberLabels;  // the labels of the questions asked

  MsgResult message(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
  MsgResult messageTitled(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons) override;
  QString openFileName(QWidget*, const QString& caption, const QString&, const QString&) override;
  QString saveFileName(QWidget*, const QString& caption, const QString&, const QString&, const QString&) override;
  std::optional<int> askNumber(QWidget*, const QString& title, const QString& label, int value, int min,
                               int max) override;
  // Answered from fileNames too.
  QString folderName(QWidget*, const QString& caption, const QString&) override;

 private:
  // Keeps the caption of a file or folder dialog and takes the next of fileNames (none: cancelled).
  QString nextFileName(const QString& caption);
};

// A message's text for the screen: "\r\n" and "\r" become line breaks.
QString screenText(const std::string& text);

}  // namespace qv::gui
