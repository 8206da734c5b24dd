// KORVO.ini at start-up and on each change: defaults, limits, write-back, the piece-number toggle,
// the choices of what the fewest-sheets plan may cut, and a settings file that cannot be written.

#include <QSpinBox>
#include <QTest>

#include "gui/app/settings.h"
#include "mainwindow_fixture.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

// Each test has a fixture of its own. What a test wants found at start-up goes into the settings
// file before the window is made, because the window reads it while being set up.
class MainWindowSettingsTest : public QObject {
  Q_OBJECT
 private slots:
  void withoutSettingsFileTheDefaultsApply();
  void targetYieldIsLimited_data();
  void targetYieldIsLimited();
  void pieceNumberToggleIsWrittenAtOnce();
  void recentNamesAreCutTo80Characters();
  void settingsFileInTheConfigurationFolder();
  void unwritableSettingsAreReportedOnceAndSetUpGoesOn();
  void searchThreadsAreAskedForAndWritten();
  void planStockChoicesAreWrittenAtOnceAndFoundAfterARestart();
  void aPlanStockChoiceThatCannotBeWrittenStillTakesEffect();
};

void MainWindowSettingsTest::withoutSettingsFileTheDefaultsApply() {
  MainWindowFixture f;
  MainWindow& w = f.open();
  QVERIFY(f.session.showPieceNumbers);
  QVERIFY(f.action("showPieceNumbersAction").isChecked());
  QCOMPARE(f.spin("targetYieldSpin").value(), 99);
  QCOMPARE(int(w.targetYield()), 99);
  // The slots count from 1, while session.recentFiles counts from 0: slot 2 is recentFiles[1].
  for (int slot = 1; slot <= 5; ++slot) QVERIFY(!f.recentFile(slot).isVisible());
  QVERIFY(!f.action("recentFilesSeparator").isVisible());
  QVERIFY(w.programDir().endsWith('/'));
  QSettings s(f.settingsFile(), QSettings::IniFormat);
  s.beginGroup("Recent Files");
  // Start-up writes all five names even when they are empty, whereas the default yield of 99 is
  // used without being written, as the missing key below shows.
  QCOMPARE(s.childKeys(), (QStringList{"1", "2", "3", "4", "5"}));
  for (const QString& k : s.childKeys()) QCOMPARE(s.value(k).toString(), QString());
  s.endGroup();
  QVERIFY(!s.contains("Brendolin/Porcentaje de Optimizacion"));
  QVERIFY(f.dialogs.messages.empty());
}

void MainWindowSettingsTest::targetYieldIsLimited_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<int>("shown");
  // `stored` is the text in the file before start-up, `shown` the number the window works with,
  // and `afterwards` the text in the file once the window is open.
  QTest::addColumn<QString>("afterwards");
  QTest::newRow("95") << "95" << 95 << "95";
  // The two limits differ in what reaches the file: 80 becomes 90 in the window and in the file,
  // while 120 becomes 99 in the window only.
  QTest::newRow("80 is raised and written") << "80" << 90 << "90";
  QTest::newRow("120 is lowered") << "120" << 99 << "120";
  // Text that is no number gives the default of 99, not the lower limit, and is left in the file.
  QTest::newRow("not a number") << "noventa" << 99 << "noventa";
}

void MainWindowSettingsTest::targetYieldIsLimited() {
  QFETCH(QString, stored);
  QFETCH(int, shown);
  QFETCH(QString, afterwards);
  MainWindowFixture f;
  {
    // The block ends the life of `s`, and its destructor writes the file. Without it the window
    // could open before the value is on disk.
    QSettings s(f.settingsFile(), QSettings::IniFormat);
    s.setValue("Brendolin/Porcentaje de Optimizacion", stored);
  }
  MainWindow& w = f.open();
  QCOMPARE(f.spin("targetYieldSpin").value(), shown);
  QCOMPARE(int(w.targetYield()), shown);
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - prueba.kpz"));  // the rest of the set-up ran
  QCOMPARE(f.fileLabel(), QStringLiteral("PRUEBA.KPZ"));
  // This has to be checked before the spin box is touched, because each change there overwrites
  // the stored text.
  QCOMPARE(storedValue(f, "Brendolin", "Porcentaje de Optimizacion"), afterwards);
  f.spin("targetYieldSpin").setValue(93);
  QCOMPARE(int(w.targetYield()), 93);
  QCOMPARE(storedValue(f, "Brendolin", "Porcentaje de Optimizacion"), QStringLiteral("93"));
  // The key is written with its blanks, as existing installations have it.
  QFile written(f.settingsFile());
  QVERIFY(written.open(QIODevice::ReadOnly));
  // The raw bytes are read because QSettings would hide the difference: it writes a blank in a key
  // as %20 and turns it back when reading.
  const QByteArray bytes = written.readAll();
  QVERIFY(bytes.contains("Porcentaje de Optimizacion=93"));
  QVERIFY(!bytes.contains("%20"));
  QVERIFY(!w.isModified());
  QVERIFY(f.dialogs.messages.empty());
}

void MainWindowSettingsTest::pieceNumberToggleIsWrittenAtOnce() {
  MainWindowFixture f;
  {
    QSettings s(f.settingsFile(), QSettings::IniFormat);
    // Starting from "off" makes the first trigger switch on and the second switch off, so both
    // directions are seen in the file.
    s.setValue("Brendolin/Mostrar Numero de Pieza", "0");
  }
  MainWindow& w = f.open();
  QVERIFY(!f.action("showPieceNumbersAction").isChecked());
  QVERIFY(!f.session.showPieceNumbers);
  // A lambda, so that the file is asked again at each comparison and not just once before the
  // triggers.
  auto stored = [&] { return storedValue(f, "Brendolin", "Mostrar Numero de Pieza"); };
  f.action("showPieceNumbersAction").trigger();
  QVERIFY(f.action("showPieceNumbersAction").isChecked());
  QVERIFY(f.session.showPieceNumbers);
  QCOMPARE(stored(), QStringLiteral("1"));
  f.action("showPieceNumbersAction").trigger();
  QVERIFY(!f.action("showPieceNumbersAction").isChecked());
  QCOMPARE(stored(), QStringLiteral("0"));
  QVERIFY(!w.isModified());
}

void MainWindowSettingsTest::recentNamesAreCutTo80Characters() {
  MainWindowFixture f;
  // 7 + 89 + 4 = 100 characters. The first 80 are "/obras/" and 73 letters, so the cut also takes
  // the ".kpz".
  const QString longName = QStringLiteral("/obras/") + QString(89, QLatin1Char('a')) + ".kpz";
  QCOMPARE(longName.size(), 100);
  {
    QSettings s(f.settingsFile(), QSettings::IniFormat);
    // Slot 1 stays empty, which shows that a name keeps its own slot and does not move up.
    s.setValue("Recent Files/2", longName);
  }
  f.open();
  QCOMPARE(QString::fromStdString(f.session.recentFiles[1]), longName.left(80));
  QCOMPARE(f.recentFile(2).text(), longName.left(80));
  QVERIFY(f.recentFile(2).isVisible());
  QVERIFY(f.action("recentFilesSeparator").isVisible());
  QCOMPARE(QSettings(f.settingsFile(), QSettings::IniFormat).value("Recent Files/2").toString(), longName.left(80));
}

void MainWindowSettingsTest::settingsFileInTheConfigurationFolder() {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QCOMPARE(settingsFilePath(), config.filePath("KORVO.ini"));
  // The path is worked out from the environment at each call, so the new value counts at once.
  // Neither "new" nor "folder" exists yet; settingsFilePath() makes both.
  qputenv("XDG_CONFIG_HOME", config.filePath("new/folder").toUtf8());
  QCOMPARE(settingsFilePath(), config.filePath("new/folder/KORVO.ini"));
  QVERIFY(QDir(config.filePath("new/folder")).exists());
  qunsetenv("XDG_CONFIG_HOME");
}

void MainWindowSettingsTest::unwritableSettingsAreReportedOnceAndSetUpGoesOn() {
  MainWindowFixture f;
  // A path below a plain file cannot be created whatever rights the user has, so the write fails
  // even for an administrator, where a read-only folder might not stop it.
  writeFile(f.file("plain"), {1});
  const QString unwritable = f.file("plain/KORVO.ini");  // its folder is a file
  // Built directly and not through open(), to hand the window a settings path other than the
  // fixture's.
  f.window = std::make_unique<MainWindow>(f.ctx, unwritable);
  MainWindow& w = *f.window;
  // Start-up stores five recent names, yet the user gets a single message for the whole set-up.
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
  QVERIFY(QString::fromStdString(f.dialogs.messages[0].text).contains("KORVO.ini"));
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - prueba.kpz"));
  QCOMPARE(f.fileLabel(), QStringLiteral("PRUEBA.KPZ"));
  QCOMPARE(f.spin("targetYieldSpin").value(), 99);
  f.action("showPieceNumbersAction").trigger();  // the toggle still takes effect; its write is reported
  QVERIFY(!f.session.showPieceNumbers);
  // Reporting once holds for the set-up only: a later write that fails brings a message of its
  // own.
  QCOMPARE(f.dialogs.messages.size(), std::size_t{2});
}

// "Search Threads..." asks for a number from the setting's value and writes the answer; a
// cancelled question changes nothing.
void MainWindowSettingsTest::searchThreadsAreAskedForAndWritten() {
  MainWindowFixture f;
  SettingsFile(f.settingsFile().toStdString()).writeSearchThreads(6);
  f.open();
  QCOMPARE(SettingsFile(f.settingsFile().toStdString()).searchThreads(), 6);
  // The queued answers are used up one per trigger: nullopt stands for Cancel, then 2, then 999,
  // which is stored as 256.
  f.dialogs.numbers = {std::nullopt, 2, 999};
  f.action("searchThreadsAction").trigger();  // cancelled
  QCOMPARE(SettingsFile(f.settingsFile().toStdString()).searchThreads(), 6);
  QCOMPARE(f.dialogs.numberLabels.size(), 1);
  QVERIFY(f.dialogs.numberLabels[0].contains("0 = one per processor core"));
  f.action("searchThreadsAction").trigger();
  QCOMPARE(SettingsFile(f.settingsFile().toStdString()).searchThreads(), 2);
  f.action("searchThreadsAction").trigger();  // the box allows no more than 256
  QCOMPARE(SettingsFile(f.settingsFile().toStdString()).searchThreads(), 256);
  QVERIFY(f.dialogs.messages.empty());
}

// "Use Stored Remainders" and "Also Half and Standard Sheets": off without a setting, each written
// at once on its own, and checked again when the window is made anew.
void MainWindowSettingsTest::planStockChoicesAreWrittenAtOnceAndFoundAfterARestart() {
  MainWindowFixture f;
  f.open();
  // Two characters, the remainders first and the standard sheets second: "-S" means only the
  // second is checked.
  auto checks = [&] {
    return QStringLiteral("%1%2")
        .arg(f.action("useRemaindersAction").isChecked() ? 'R' : '-')
        .arg(f.action("standardSheetsAction").isChecked() ? 'S' : '-');
  };
  // A missing key reads as empty text, so "|" means neither was written. That keeps "never set"
  // apart from a choice switched off, which is stored as 0.
  auto stored = [&] {
    return storedValue(f, "Quorvane", "Use Stored Remainders") + QLatin1Char('|') +
           storedValue(f, "Quorvane", "Also Half and Standard Sheets");
  };
  QCOMPARE(checks(), QStringLiteral("--"));
  QCOMPARE(stored(), QStringLiteral("|"));  // nothing written at start-up

  f.action("standardSheetsAction").trigger();  // on its own, without the remainders
  QCOMPARE(checks(), QStringLiteral("-S"));
  QCOMPARE(stored(), QStringLiteral("|1"));
  f.open();  // the window made anew reads the file
  QCOMPARE(checks(), QStringLiteral("-S"));

  f.action("useRemaindersAction").trigger();
  // This action was already checked after the reopening, so the trigger switches it off and writes
  // 0; the key is not removed.
  f.action("standardSheetsAction").trigger();
  QCOMPARE(checks(), QStringLiteral("R-"));
  QCOMPARE(stored(), QStringLiteral("1|0"));
  f.open();
  QCOMPARE(checks(), QStringLiteral("R-"));
  // The settings of the older installations stay as they were.
  QVERIFY(!IniFile::read(f.settingsFile().toStdString()).contains("Brendolin", "Use Stored Remainders"));
  QVERIFY(!f.window->isModified());
  QVERIFY(f.dialogs.messages.empty());
}

void MainWindowSettingsTest::aPlanStockChoiceThatCannotBeWrittenStillTakesEffect() {
  MainWindowFixture f;
  writeFile(f.file("plain"), {1});
  f.window = std::make_unique<MainWindow>(f.ctx, f.file("plain/KORVO.ini"));  // its folder is a file
  // Counted here and not assumed, since the messages of the set-up are not this test's subject;
  // only the one added by the toggle is.
  const std::size_t atStart = f.dialogs.messages.size();
  f.action("useRemaindersAction").trigger();
  QVERIFY(f.action("useRemaindersAction").isChecked());
  // The plan options are checked besides the tick, since they are what carries the choice on from
  // the window.
  QVERIFY(f.window->planOptions().useRemainders);
  QCOMPARE(f.dialogs.messages.size(), atStart + 1);
  QVERIFY(QString::fromStdString(f.dialogs.messages.back().text).contains("KORVO.ini"));
}

QTEST_MAIN(MainWindowSettingsTest)
#include "mainwindow_settings_test.moc"
