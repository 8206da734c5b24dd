#pragma once

// A main window on a temporary working folder and settings file, answered by scripted dialogs,
// and the keys a user types into it.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/base/inifile.h"
#include "core/model/jobdates.h"
#include "core/model/records.h"
#include "core/model/session.h"
#include "gui/common/context.h"
#include "gui/common/dialogs.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/piecegrid.h"

namespace qv::gui::test {

// A control of the main window by its object name: actions are looked for in the menu bar, widgets
// in the window's client area (so that a dialog's control of the same name is never taken).
template <typename T>
T& control(QMainWindow& window, const char* name) {
  QObject* root = nullptr;
  if constexpr (std::is_base_of_v<QAction, T>)
    root = window.menuBar();
  else
    root = window.centralWidget();
  T* found = root->findChild<T*>(QLatin1String(name));
  if (!found) qFatal("the main window has no %s named %s", T::staticMetaObject.className(), name);
  return *found;
}

struct MainWindowFixture {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  Session session{dialogs};
  AppContext ctx{session, dialogs};
  std::unique_ptr<MainWindow> window;

  MainWindowFixture() { session.workDir = dir.path().toStdString(); }
  ~MainWindowFixture() { window.reset(); }

  QString file(const QString& name) const { return dir.filePath(name); }
  std::string path(const char* name) const { return file(QString::fromUtf8(name)).toStdString(); }
  QString settingsFile() const { return file(QStringLiteral("KORVO.ini")); }

  MainWindow& open() {
    window = std::make_unique<MainWindow>(ctx, settingsFile());
    window->setDateStyle(dateStyleFromPattern("dd/MM/yyyy"));
    return *window;
  }
  // Shown and active, so that focus and keys behave as on a desktop.
  MainWindow& openShown() {
    open();
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("main window did not become active");
    return *window;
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
  // The controls of the open window.
  QLineEdit& edit(const char* name) const { return control<QLineEdit>(*window, name); }
  QSpinBox& spin(const char* name) const { return control<QSpinBox>(*window, name); }
  QToolButton& button(const char* name) const { return control<QToolButton>(*window, name); }
  QAction& action(const char* name) const { return control<QAction>(*window, name); }
  QLabel& label(const char* name) const { return control<QLabel>(*window, name); }
  PieceGrid& grid() const { return control<PieceGrid>(*window, "pieceGrid"); }
  QLineEdit& description() const { return edit("jobDescriptionEdit"); }
  QLineEdit& date() const { return edit("dateEdit"); }
  QLineEdit& sheet() const { return edit("sheetEdit"); }
  QString fileLabel() const { return label("fileNameLabel").text(); }
  // The seven totals edits, from total sheets to surface used.
  std::vector<QLineEdit*> totals() const {
    std::vector<QLineEdit*> out;
    for (const char* name : {"totalSheetsEdit", "totalPiecesEdit", "piecesUsedEdit", "totalYieldEdit", "totalWasteEdit",
                             "totalSurfaceEdit", "surfaceUsedEdit"})
      out.push_back(&edit(name));
    return out;
  }
  QAction& recentFile(int slot) const {
    return control<QAction>(*window, QStringLiteral("recentFileAction%1").arg(slot).toLatin1().constData());
  }

  // Puts the cursor on a cell without any check and gives the grid the focus.
  void cursor(int row, int col) {
    grid().setFocus();
    grid().placeCursor(row, col);
  }
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> out;
    for (const auto& m : dialogs.messages) out.push_back(m.text);
    return out;
  }
};

// The question Optimize asks before it writes a job changed since it was last saved.
inline const char* const kSaveAsQuestion =
    "Los datos de la Cotización han cambiado\r¿Grabar esta Cotización con otro nombre?";

// A signed job "Armario" of 1 January 2000 on 2440 x 1830 sheets of MDF, 18 mm, cut width 3, with no
// piece rows yet.
inline Job cabinetJob() {
  Job job = Job::empty();
  job.stampSignature();
  job.cutWidth = 3;
  job.description.set("Armario");
  job.date = Real48::fromDouble(36526);
  job.sheetLength = 2440;
  job.sheetWidth = 1830;
  job.sheetType.set("18 mm");
  job.material.set("MDF");
  return job;
}

// A value of the settings file as the program wrote it (read with the program's own INI reader, which
// has no cache that could miss a write made a moment earlier).
inline QString storedValue(const MainWindowFixture& f, const char* section, const char* key) {
  return QString::fromStdString(IniFile::read(f.settingsFile().toStdString()).getString(section, key));
}

inline std::vector<uint8_t> fileBytes(const QString& name) {
  std::ifstream in(name.toStdString(), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const QString& name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(name.toStdString(), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace qv::gui::test
