#pragma once

// The one layer through which the windows show message boxes and file dialogs, so that tests can
// answer them. Windows receive a UiDialogs& and never call QMessageBox or QFileDialog themselves.

#include <QString>
#include <QStringList>
#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/base/messages.h"

class QWidget;

namespace qv::gui {

class UiDialogs : public Messenger {
 public:
  // Empty result = cancelled.
  virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
  virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                               const QString& defaultSuffix) = 0;
  // The one clear error box of a command that stopped on an exception.
  void showException(const std::exception& e);
  // A message in a box with a title of its own (the program's "Precaución" questions).
  virtual MsgResult messageTitled(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons) {
    (void)title;
    return message(text, icon, buttons);
  }
  // A whole number within low..high, starting at `value`; nothing when cancelled.
  virtual std::optional<int> askNumber(QWidget* parent, const QString& title, const QString& label, int value, int low,
                                       int high) {
    (void)parent, (void)title, (void)label, (void)value, (void)low, (void)high;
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
  std::optional<int> askNumber(QWidget* parent, const QString& title, const QString& label, int value, int low,
                               int high) override;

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
  // askNumber: the answers (nothing = cancel; default: cancel) and the questions asked.
  std::deque<std::optional<int>> numbers;
  QStringList numberLabels;

  MsgResult message(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
  MsgResult messageTitled(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons) override;
  QString openFileName(QWidget*, const QString& caption, const QString&, const QString&) override;
  QString saveFileName(QWidget*, const QString& caption, const QString&, const QString&, const QString&) override;
  std::optional<int> askNumber(QWidget*, const QString& title, const QString& label, int value, int low,
                               int high) override;
};

// A message's text for the screen: "\r\n" and "\r" become line breaks.
QString screenText(const std::string& text);

}  // namespace qv::gui
