#pragma once

// Helpers shared by the dialog tests: records laid out by hand, the controls of a window by their
// object names, a dialog answered once it is up, keys typed one by one, and the cells of a grid.

#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "core/model/session.h"
#include "gui/common/context.h"
#include "gui/common/dialogs.h"

namespace qv::gui::test {

// A dialog test's own folder, session and scripted dialogs.
class DialogTestBase : public QObject {
 protected:
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  Session session{dialogs};
  AppContext ctx{session, dialogs};

  // Empties the folder and makes it the session's working folder; forgets the messages shown.
  void startInEmptyFolder() {
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
      QDir(file(f)).exists() ? (void)QDir(file(f)).removeRecursively() : (void)QFile::remove(file(f));
    session.workDir = dir.path().toStdString();
    dialogs.messages.clear();
    dialogs.answers.clear();
  }
  QString file(const QString& name) const { return dir.filePath(name); }
  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(file(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QByteArray readFile(const QString& name) {
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
  }
};

// One material.db / MoreUsed.db record (56 bytes), written out field by field.
inline QByteArray catalogRecord(const QByteArray& material, const QByteArray& type, uint16_t length, uint16_t width) {
  QByteArray b(56, '\0');
  b[0] = char(material.size());
  b.replace(1, material.size(), material);
  b[31] = char(type.size());
  b.replace(32, type.size(), type);
  b[52] = char(length & 0xFF);
  b[53] = char(length >> 8);
  b[54] = char(width & 0xFF);
  b[55] = char(width >> 8);
  return b;
}

// The control of a window by its object name; a missing control stops the test program, naming it.
template <typename Control>
Control* control(const QObject* window, const char* objectName) {
  Control* found = window->findChild<Control*>(QString::fromLatin1(objectName));
  if (!found) qFatal("%s has no control named %s", qPrintable(window->objectName()), objectName);
  return found;
}

inline QPushButton* button(const QObject& window, const char* objectName) {
  return control<QPushButton>(&window, objectName);
}
inline QLineEdit* edit(const QObject& window, const char* objectName) {
  return control<QLineEdit>(&window, objectName);
}
inline QTableWidget* grid(const QObject& window, const char* objectName) {
  return control<QTableWidget>(&window, objectName);
}

// Runs `step` once the modal dialog is up; a dialog still open afterwards (a failed check) is cancelled.
inline void whenModal(QDialog* dialog, std::function<void()> step) {
  QTimer::singleShot(0, dialog, [dialog, step] {
    step();
    if (dialog->isVisible()) dialog->reject();
  });
}

// Types text key by key, as a keyboard does (also characters outside ASCII).
inline void typeText(QWidget* w, const QString& text) {
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The texts of one column / one row of a grid (empty for a cell without an item).
inline QStringList column(const QTableWidget* g, int col) {
  QStringList out;
  for (int r = 0; r < g->rowCount(); ++r) out << (g->item(r, col) ? g->item(r, col)->text() : QString());
  return out;
}
inline QStringList row(const QTableWidget* g, int r) {
  QStringList out;
  for (int c = 0; c < g->columnCount(); ++c) out << (g->item(r, c) ? g->item(r, c)->text() : QString());
  return out;
}

}  // namespace qv::gui::test
