// The main window's keys for the usual file commands: listed on their actions, shared with no other
// command, and working while a line edit or the grid's cell editor has the focus.

#include <QHash>
#include <QKeySequence>
#include <QTest>

#include "core/model/jobfiles.h"
#include "mainwindow_fixture.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

class MainWindowShortcutsTest : public QObject {
  Q_OBJECT

 private slots:
  void fileCommandsCarryTheUsualKeys_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");  // as before the keys: unchanged
    QTest::addColumn<QKeySequence>("key");
    // The action's name also names the data row, so a failure tells at once which command it
    // concerns.
    auto row = [](const char* action, const char* caption, QKeyCombination key) {
      QTest::newRow(action) << QString::fromLatin1(action) << QString::fromLatin1(caption) << QKeySequence(key);
    };
    row("newAction", "&New Optimization", Qt::CTRL | Qt::Key_N);
    row("openAction", "&Open Optimization", Qt::CTRL | Qt::Key_O);
    row("saveAction", "&Save Optimization", Qt::CTRL | Qt::Key_S);
    row("saveAsAction", "S&ave as..", Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    row("printLayoutsAction", "&Print Optimization", Qt::CTRL | Qt::Key_P);
    row("exitAction", "E&xit", Qt::CTRL | Qt::Key_Q);
  }
  void fileCommandsCarryTheUsualKeys() {
    QFETCH(QString, action);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, key);
    MainWindowFixture f;
    f.open();
    const QAction& a = f.action(action.toLatin1().constData());
    QCOMPARE(a.text(), caption);
    QCOMPARE(a.shortcut(), key);
  }

  void noTwoCommandsShareAKey() {
    MainWindowFixture f;
    MainWindow& w = f.open();
    QHash<QKeySequence, QString> owner;
    for (const QAction* a : w.findChildren<QAction*>()) {
      for (const QKeySequence& k : a->shortcuts()) {
        // value() gives an empty string for a key not met yet, so an empty name means the key is
        // still free.
        const QString other = owner.value(k);
        // The same name is let through, so an action that lists one key twice does not count as a
        // clash with itself.
        QVERIFY2(other.isEmpty() || other == a->objectName(),
                 qPrintable(k.toString() + " is the key of " + other + " and " + a->objectName()));
        owner.insert(k, a->objectName());
      }
    }
    // Without this the test would also pass if the loop had found no actions or no shortcuts at
    // all.
    QVERIFY(owner.contains(QKeySequence(Qt::CTRL | Qt::Key_S)));
  }

  void keysWorkWhereverTheFocusIs_data() {
    QTest::addColumn<bool>("inGrid");  // the cell editor of row 1's length, else the job's description
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("savedAs");  // the file that holds the edit afterwards
    QTest::addColumn<bool>("asksAName");
    QTest::newRow("cell editor, save") << true << QKeySequence(Qt::CTRL | Qt::Key_S) << "armario.kpz" << false;
    QTest::newRow("description, save") << false << QKeySequence(Qt::CTRL | Qt::Key_S) << "armario.kpz" << false;
    QTest::newRow("cell editor, save as")
        << true << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) << "otro.kpz" << true;
  }
  void keysWorkWhereverTheFocusIs() {
    QFETCH(bool, inGrid);
    QFETCH(QKeySequence, key);
    QFETCH(QString, savedAs);
    QFETCH(bool, asksAName);
    MainWindowFixture f;
    writeQuoteFile(f.path("armario.kpz"), cabinetJob());
    // The window must be shown and active here, as the focus decides where typed text and keys go.
    MainWindow& w = f.openShown();
    w.loadJob(f.path("armario.kpz"));
    QCOMPARE(f.fileLabel(), QStringLiteral("ARMARIO.KPZ"));
    if (inGrid) {
      f.cursor(1, 1);
      f.type("1200");
      auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      // Proves that the text is still in the open editor and not yet in the cell. The shortcut
      // then has to bring it into the job before the file is written.
      QVERIFY(editor && f.grid().owns(editor));
      QCOMPARE(editor->text(), QStringLiteral("1200"));
    } else {
      f.description().setFocus();
      // The cursor goes to the end with nothing selected, so the "2" is added to "Armario" and
      // does not replace it.
      f.description().end(false);
      f.type("2");
    }
    QVERIFY(w.isModified());
    // Queued for every row of the data. Plain save leaves it unused, and the list of dialog
    // captions below shows whether a name was asked for.
    f.dialogs.fileNames.push_back(f.file("otro.kpz"));

    // Each sequence in the data holds a single combination, so the first element is the whole
    // shortcut.
    const QKeyCombination pressed = key[0];
    f.key(pressed.key(), pressed.keyboardModifiers());

    QVERIFY(!w.isModified());
    QVERIFY(f.dialogs.messages.empty());
    QCOMPARE(f.dialogs.fileDialogCaptions, asksAName ? QStringList{"Grabar archivo de Cotización"} : QStringList{});
    // The file is read back from disk, since a cleared modified mark alone would not show that the
    // pending edit was in what was written.
    const Job saved = readQuoteFile(f.file(savedAs).toStdString());
    if (inGrid)
      QCOMPARE(int(saved.row(1).length), 1200);
    else
      QCOMPARE(saved.description.str(), std::string("Armario2"));
  }
};

QTEST_MAIN(MainWindowShortcutsTest)
#include "mainwindow_shortcuts_test.moc"
