#pragma once

// A main window on a temporary working folder and settings file, answered by scripted dialogs,
// and the keys a user types into it.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>
#include <vector>

#include "core/model/jobdates.h"
#include "core/model/session.h"
#include "gui/common/context.h"
#include "gui/common/dialogs.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/piecegrid.h"

namespace qv::gui::test {

struct MainWindowFixture {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  Session session{dialogs};
  AppContext ctx{session, dialogs};
  std::unique_ptr<MainWindow> form;

  MainWindowFixture() { session.workDir = dir.path().toStdString(); }
  ~MainWindowFixture() { form.reset(); }

  QString file(const QString& name) const { return dir.filePath(name); }
  std::string path(const char* name) const { return file(QString::fromUtf8(name)).toStdString(); }
  QString settingsFile() const { return file(QStringLiteral("KORVO.ini")); }

  MainWindow& open() {
    form = std::make_unique<MainWindow>(ctx, settingsFile());
    form->setDateStyle(dateStyleFromPattern("dd/MM/yyyy"));
    return *form;
  }
  // Shown and active, so that focus and keys behave as on a desktop.
  MainWindow& openShown() {
    open();
    form->show();
    QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowActive(form.get())) qWarning("main window did not become active");
    return *form;
  }

  static Qt::Key keyOf(QChar c) {
    const ushort u = c.toUpper().unicode();
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || u == ' ') return static_cast<Qt::Key>(u);
    return Qt::Key_unknown;
  }
  // Types the text into the focused widget, one key at a time.
  void type(const QString& text) {
    for (QChar c : text) {
      QWidget* w = QApplication::focusWidget();
      QKeyEvent press(QEvent::KeyPress, keyOf(c), Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, keyOf(c), Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &release);
    }
  }
  void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, mods);
    QCoreApplication::processEvents();
  }
  // Puts the cursor on a cell without any check and gives the grid the focus.
  void cursor(int row, int col) {
    form->Grid->setFocus();
    form->Grid->placeCursor(row, col);
  }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> out;
    for (const auto& m : dialogs.messages) out.push_back(m.text);
    return out;
  }
};

inline std::vector<uint8_t> fileBytes(const QString& name) {
  std::ifstream in(name.toStdString(), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const QString& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(name.toStdString(), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace qv::gui::test
