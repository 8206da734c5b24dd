// The program's language: the translation chosen at start-up (settings file, else the system's
// locale, none for the C locale), the choice in the main window's Optimization menu, the decimal
// separator of the numbers the user reads, the about box in both languages, and the test support's
// list of texts left untranslated.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <cstdio>

#include "gui/app/aboutbox.h"
#include "gui/app/languagemenu.h"
#include "gui/common/dialogs.h"
#include "gui/common/language.h"
#include "mainwindow_fixture.h"
#include "translation_support.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {

// The file is opened without the Text flag, so the bytes go out as given and a "\r\n" in the
// content reaches the disk unchanged. Earlier content is cut off. A file that cannot be opened
// ends the whole test program, because the tests would otherwise run on settings that are not
// there.
void writeSettings(const QString& file, const QByteArray& content) {
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(file));
  f.write(content);
}

// Reads the bytes back without translating line ends, so a test can compare CRLF and LF exactly. A
// file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readSettings(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A missing label gives "(no versionLabel)" or the like instead of a null pointer, so the
// comparison in the test fails with the name of the label that was not found.
QString labelText(const QWidget& window, const char* name) {
  const auto* label = window.findChild<QLabel*>(QLatin1String(name));
  return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
}

}  // namespace

// An installed translation belongs to the whole application and not to one test, so the tests here
// share that state. Those that load a language rely on a scope object, on unloadLanguage() or on
// cleanup() to take it away before the next test reads a text.
class LanguageTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this after each test function and after each data row, also when a check has
  // failed halfway, so a language left loaded does not reach the next one.
  void cleanup() { unloadLanguage(); }

  void theStartPicksTheTranslation_data();
  void theStartPicksTheTranslation();
  void theStartKeepsThePointOfTheCoresFormatting();
  void numbersTakeTheLocalesSeparatorAlone();
  void theAboutBoxInEachLanguage();
  void choosingALanguageWritesTheKeyAndSaysSoInThatLanguage();
  void theMainWindowOffersTheChoiceUnderOptimization();
  void theSupportFindsTextsLeftUntranslated();
  void theSupportTakesTranslationFilesOfOnesOwn();
};

// Each row gives the bytes of the settings file, the system's locale, the code of the translation
// expected and a text that shows it at work. Empty settings mean that no file is written at all.
// "About" reads the same in English and with no translation, so the "installed" column is what
// tells these two cases apart.
void LanguageTest::theStartPicksTheTranslation_data() {
  QTest::addColumn<QByteArray>("settings");
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("installed");
  QTest::addColumn<QString>("about");  // the about box's title as it then reads
  QTest::newRow("C locale, no key: none") << QByteArray() << "C"
                                          << ""
                                          << "About";
  // The file and the key exist here but the value is empty, which counts as no choice, and
  // "C.UTF-8" is then treated like "C".
  QTest::newRow("C.UTF-8, an empty key: none") << QByteArray("[Quorvane]\nLanguage=\n") << "C.UTF-8"
                                               << ""
                                               << "About";
  QTest::newRow("a Spanish locale") << QByteArray() << "es_ES.UTF-8"
                                    << "es"
                                    << "Acerca de";
  QTest::newRow("another Spanish locale") << QByteArray() << "es_MX"
                                          << "es"
                                          << "Acerca de";
  // A locale without a translation of its own gets "en", not the empty code that the C locale
  // gets.
  QTest::newRow("another locale: English") << QByteArray() << "de_DE.UTF-8"
                                           << "en"
                                           << "About";
  // This file has CRLF line ends and the others have LF, so a carriage return left on the value
  // would show up as an unknown language.
  QTest::newRow("the key over the C locale") << QByteArray("[Quorvane]\r\nLanguage=es\r\n") << "C"
                                             << "es"
                                             << "Acerca de";
  QTest::newRow("the key over a Spanish locale") << QByteArray("[Quorvane]\nLanguage=en\n") << "es_ES.UTF-8"
                                                 << "en"
                                                 << "About";
  // "fr" names no translation, so the key is passed over and the locale decides: es_AR gives "es".
  QTest::newRow("a key without a translation") << QByteArray("[Quorvane]\nLanguage=fr\n") << "es_AR"
                                               << "es"
                                               << "Acerca de";
}

// The translation lives in an inner block, so that the check after the block sees the application
// once its destructor has run.
void LanguageTest::theStartPicksTheTranslation() {
  QFETCH(QByteArray, settings);
  QFETCH(QString, locale);
  QFETCH(QString, installed);
  QFETCH(QString, about);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("KORVO.ini"));
  // Without content the file is left out, so the last check can tell whether reading the settings
  // created one.
  if (!settings.isEmpty()) writeSettings(file, settings);
  {
    ProgramTranslation translation;
    QCOMPARE(QString::fromStdString(startProgramLanguage(translation, file.toStdString(), locale.toStdString())),
             installed);
    QCOMPARE(QString::fromStdString(translation.code()), installed);
    QCOMPARE(QCoreApplication::translate("qv::gui::AboutBox", "About"), about);
    // Built without a locale, and expected to give its texts from the translation just installed,
    // with "%1" still in place for the caller to fill.
    const QtLanguage language;
    QCOMPARE(QString::fromStdString(language.translate("qv::gui::AboutBox", "Version %1")),
             installed == QLatin1String("es") ? QStringLiteral("Versión %1") : QStringLiteral("Version %1"));
  }
  // Gone with the translation.
  QCOMPARE(QCoreApplication::translate("qv::gui::AboutBox", "About"), QStringLiteral("About"));
  if (settings.isEmpty()) QVERIFY(!QFile::exists(file));  // reading made no file
}

// The starting point is "C.UTF-8", whose name differs from "C", so the query below fails unless
// the start really sets the category again.
void LanguageTest::theStartKeepsThePointOfTheCoresFormatting() {
  // QApplication sets LC_NUMERIC from the environment; the start sets it back.
  QVERIFY(std::setlocale(LC_NUMERIC, "C.UTF-8") != nullptr);
  ProgramTranslation translation;
  QTemporaryDir dir;
  (void)startProgramLanguage(translation, dir.filePath(QStringLiteral("KORVO.ini")).toStdString(), "C");
  // A null second argument asks for the current setting and changes nothing.
  QCOMPARE(QString::fromLatin1(std::setlocale(LC_NUMERIC, nullptr)), QStringLiteral("C"));
  char text[32];
  // snprintf takes its decimal separator from LC_NUMERIC, so this is what number formatting in the
  // core would give: 63.4149 with two decimals is "63.41", with a point.
  std::snprintf(text, sizeof text, "%.2f", 63.4149);
  QCOMPARE(QString::fromLatin1(text), QStringLiteral("63.41"));
}

// The locales are passed in and no translation is loaded, so the separator follows the locale
// alone and not the language of the texts.
void LanguageTest::numbersTakeTheLocalesSeparatorAlone() {
  const QtLanguage spanish{QLocale(QLocale::Spanish, QLocale::Spain)};
  const QtLanguage english{QLocale(QLocale::English, QLocale::UnitedStates)};
  const QtLanguage c{QLocale::c()};
  QCOMPARE(spanish.decimalPoint(), ',');
  QCOMPARE(QString::fromStdString(spanish.decimal(63.4149, 2) + " m2"), QStringLiteral("63,41 m2"));
  // There is no thousands separator: -1234.5 with one decimal gives "-1234,5".
  QCOMPARE(QString::fromStdString(spanish.decimal(-1234.5, 1)), QStringLiteral("-1234,5"));
  QCOMPARE(QString::fromStdString(english.decimal(63.4149, 2)), QStringLiteral("63.41"));
  QCOMPARE(c.decimalPoint(), '.');
}

// The box is checked first with no translation, where it shows the source texts, and then once in
// each language. English has to give the same texts as the source.
void LanguageTest::theAboutBoxInEachLanguage() {
  const QString versionAsWritten = QStringLiteral("Version %1").arg(programVersion());
  {
    const AboutBox box;
    QCOMPARE(box.windowTitle(), QStringLiteral("About"));
    QCOMPARE(labelText(box, "versionLabel"), versionAsWritten);
  }
  for (const char* code : {"es", "en"}) {
    // Declared before the box, so it is destroyed after it and the language stays loaded for as
    // long as the box exists.
    const LanguageScope language(code);
    QVERIFY2(language.loaded(), code);
    const AboutBox box;
    // Looks through the whole box, so a label added later without a translation fails here even if
    // no line below names it. The message lists the texts found, one to a line.
    const QStringList left = untranslatedTexts(&box);
    QVERIFY2(left.isEmpty(), qPrintable(QLatin1String(code) + QLatin1String(": ") + left.join(QLatin1Char('\n'))));
    if (QByteArray(code) == "es") {
      QCOMPARE(box.windowTitle(), QStringLiteral("Acerca de"));
      QCOMPARE(labelText(box, "versionLabel"), QStringLiteral("Versión %1").arg(programVersion()));
    } else {
      QCOMPARE(box.windowTitle(), QStringLiteral("About"));
      QCOMPARE(labelText(box, "versionLabel"), versionAsWritten);
    }
    // The product's name is the same in both languages.
    QCOMPARE(labelText(box, "productNameLabel"), QStringLiteral("Quorvane"));
  }
}

void LanguageTest::choosingALanguageWritesTheKeyAndSaysSoInThatLanguage() {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("KORVO.ini"));
  // Another section stands in the file beforehand. The comparisons below take in the whole file,
  // so they also show that this section keeps its bytes and its CRLF line ends.
  writeSettings(file, "[Brendolin]\r\nPorcentaje de Optimizacion=95\r\n");
  ScriptedDialogs dialogs;
  LanguageMenu menu(file.toStdString(), dialogs);
  auto* spanish = menu.findChild<QAction*>(QStringLiteral("spanishLanguageAction"));
  auto* english = menu.findChild<QAction*>(QStringLiteral("englishLanguageAction"));
  auto* system = menu.findChild<QAction*>(QStringLiteral("systemLanguageAction"));
  QVERIFY(spanish && english && system);
  // Each language's own name in any language.
  QCOMPARE(spanish->text(), QStringLiteral("Es&pañol"));
  QCOMPARE(english->text(), QStringLiteral("&English"));
  // The file has no language key yet, which shows as the system's language.
  QVERIFY(system->isChecked());

  // One choice in the menu: the action to trigger, the line it leaves in the file and the notice
  // the user then reads.
  struct Step {
    QAction* action;
    QByteArray key;
    QString notice;
  };
  // The steps run on the same file one after the other. Each one has to replace the key of the
  // step before, since the expected content has one [Quorvane] section with one line in it.
  const Step steps[] = {
      {spanish, "Language=es", QStringLiteral("El idioma cambia la próxima vez que se inicie Quorvane.")},
      {english, "Language=en", QStringLiteral("The language changes the next time Quorvane starts.")},
      // The system's language is that of the C locale here: the text as written.
      {system, "Language=", QStringLiteral("The language changes the next time Quorvane starts.")},
  };
  for (const Step& step : steps) {
    dialogs.messages.clear();
    step.action->trigger();
    // The expected file is the old content, an empty line and the new section. Choosing the
    // system's language leaves the key with an empty value and does not remove it.
    QCOMPARE(readSettings(file),
             QByteArray("[Brendolin]\r\nPorcentaje de Optimizacion=95\r\n\r\n[Quorvane]\r\n") + step.key + "\r\n");
    QCOMPARE(dialogs.messages.size(), std::size_t{1});
    // No translation is installed while this runs, so the Spanish notice shows that the text is
    // taken in the language chosen and not in the one the program is running in.
    QCOMPARE(QString::fromStdString(dialogs.messages[0].text), step.notice);
    QCOMPARE(dialogs.messages[0].icon, MsgIcon::Information);
    QVERIFY(step.action->isChecked());
  }
  // A menu made later shows the choice in the file.
  spanish->trigger();
  LanguageMenu later(file.toStdString(), dialogs);
  QVERIFY(later.findChild<QAction*>(QStringLiteral("spanishLanguageAction"))->isChecked());

  // A file that cannot be written is said, and the choice shown stays the file's.
  QTemporaryDir other;
  const QString folder = other.filePath(QStringLiteral("KORVO.ini"));
  // Opening a folder for writing fails for any user, whereas a read-only file could still be
  // written by an administrator.
  QVERIFY(QDir().mkpath(folder));  // a folder where the file should be
  LanguageMenu broken(folder.toStdString(), dialogs);
  dialogs.messages.clear();
  broken.findChild<QAction*>(QStringLiteral("englishLanguageAction"))->trigger();
  QCOMPARE(dialogs.messages.size(), std::size_t{1});
  QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
  // Triggering a checkable action checks it before its handlers run, so finding the system's entry
  // checked means that the menu put the mark back after the failed write.
  QVERIFY(broken.findChild<QAction*>(QStringLiteral("systemLanguageAction"))->isChecked());
}

void LanguageTest::theMainWindowOffersTheChoiceUnderOptimization() {
  MainWindowFixture f;
  MainWindow& w = f.open();
  auto* optimization = w.menuBar()->findChild<QMenu*>(QStringLiteral("optimizationMenu"));
  QVERIFY(optimization);
  QMenu* language = nullptr;
  // Going through the actions of the Optimization menu proves that the submenu hangs there. A
  // search by name in the whole window would also find it under another menu.
  for (QAction* a : optimization->actions())
    if (a->menu() && a->menu()->objectName() == QLatin1String("languageMenu")) language = a->menu();
  QVERIFY(language);
  QCOMPARE(language->title(), QStringLiteral("&Language"));
  language->findChild<QAction*>(QStringLiteral("spanishLanguageAction"))->trigger();
  // The line ends are LF here, where the file in the test above has CRLF. The rest of the
  // fixture's file is left out of the check.
  QVERIFY(readSettings(f.settingsFile()).contains("[Quorvane]\nLanguage=es\n"));
  // The last message is taken, as opening the window may have left others before it.
  QCOMPARE(f.dialogs.messages.back().text, std::string("El idioma cambia la próxima vez que se inicie Quorvane."));
}

// Builds a window by hand with a known mix of texts, so that the list of findings can be compared
// as a whole: what must be reported, what must not, and in which order.
void LanguageTest::theSupportFindsTextsLeftUntranslated() {
  QVERIFY(loadLanguage("es"));
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Quorvane"));
  auto* central = new QWidget(&window);
  window.setCentralWidget(central);
  auto* translated = new QLabel(QStringLiteral("Acerca de"), central);
  translated->setObjectName(QStringLiteral("translatedLabel"));
  auto* left = new QLabel(QStringLiteral("About"), central);
  left->setObjectName(QStringLiteral("leftLabel"));
  auto* filled = new QLabel(QStringLiteral("Version 2.5"), central);  // "Version %1" with its argument
  filled->setObjectName(QStringLiteral("filledLabel"));
  auto* filledInSpanish = new QLabel(QStringLiteral("Versión 2.5"), central);
  filledInSpanish->setToolTip(QStringLiteral("Acerca de\nAbout"));  // a reason on a line of its own
  filledInSpanish->setObjectName(QStringLiteral("spanishLabel"));
  // A text that comes from the user's data matches no source text of the program, so it is not
  // reported although it is not Spanish.
  auto* data = new QLabel(QStringLiteral("Tablero MDF 18"), central);
  data->setObjectName(QStringLiteral("dataLabel"));
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Idioma"));
  QMenu* submenu = menu->addMenu(QStringLiteral("Submenú"));
  // The action sits two menus deep, which shows that the search goes into submenus.
  submenu->addAction(QStringLiteral("&System language"))->setObjectName(QStringLiteral("deepAction"));

  // A finding gives the class, the object name, the property and the text. "Version 2.5" is found
  // through its pattern "Version %1", and of the two-line tooltip just the line "About" is
  // reported.
  const QStringList found = untranslatedTexts(&window);
  QCOMPARE(found, (QStringList{QStringLiteral("QLabel leftLabel: text: About"),
                               QStringLiteral("QLabel filledLabel: text: Version 2.5"),
                               QStringLiteral("QLabel spanishLabel: toolTip: About"),
                               QStringLiteral("QAction deepAction: text: &System language")}));
  // The second argument names texts that may stay as they are. "About" there covers both the
  // label's text and the tooltip's line, so of the four findings one remains.
  QCOMPARE(untranslatedTexts(&window, {QStringLiteral("About"), QStringLiteral("&System language")}),
           (QStringList{QStringLiteral("QLabel filledLabel: text: Version 2.5")}));
  QVERIFY(isUntranslated(QStringLiteral("The language changes the next time Quorvane starts.")));
  QVERIFY(!isUntranslated(QStringLiteral("El idioma cambia la próxima vez que se inicie Quorvane.")));

  // Without a language nothing is left untranslated.
  unloadLanguage();
  QVERIFY(untranslatedTexts(&window).isEmpty());
  QCOMPARE(QCoreApplication::translate("qv::gui::AboutBox", "About"), QStringLiteral("About"));
}

void LanguageTest::theSupportTakesTranslationFilesOfOnesOwn() {
  QTemporaryDir dir;
  const QString own = dir.filePath(QStringLiteral("mine_es.ts"));
  // The helper for settings files serves here to write a small translation file. It gives another
  // translation for "About" and has one entry that is still unfinished.
  writeSettings(
      own,
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"es\">\n"
      "<context>\n    <name>qv::gui::AboutBox</name>\n"
      "    <message>\n        <source>About</source>\n        <translation>Sobre Quorvane</translation>\n"
      "    </message>\n</context>\n<context>\n    <name>MineOnly</name>\n"
      "    <message>\n        <source>Only in mine</source>\n        <translation type=\"unfinished\"></translation>\n"
      "    </message>\n</context>\n</TS>\n");
  QVERIFY(loadLanguage("es", {own}));
  // Mine first, the program's for the rest.
  QCOMPARE(QCoreApplication::translate("qv::gui::AboutBox", "About"), QStringLiteral("Sobre Quorvane"));
  QCOMPARE(QCoreApplication::translate("qv::gui::AboutBox", "Version %1"), QStringLiteral("Versión %1"));
  QLabel label(QStringLiteral("Sobre Quorvane"));
  // A translation from the file of one's own counts as translated, just as the program's do.
  QVERIFY(untranslatedTexts(&label).isEmpty());
  // The unfinished entry has a source text but no translation, so a label showing that source text
  // is reported. The label has no object name, hence "(unnamed)".
  label.setText(QStringLiteral("Only in mine"));
  QCOMPARE(untranslatedTexts(&label), (QStringList{QStringLiteral("QLabel (unnamed): text: Only in mine")}));
  unloadLanguage();
  QCOMPARE(QCoreApplication::translate("qv::gui::AboutBox", "About"), QStringLiteral("About"));
  // One missing file makes the whole load fail, and the program's own Spanish is not left
  // installed either, as the next check shows.
  QVERIFY(!loadLanguage("es", {dir.filePath(QStringLiteral("missing.ts"))}));
  QCOMPARE(QCoreApplication::translate("qv::gui::AboutBox", "About"), QStringLiteral("About"));
}

// Makes a QApplication, which widgets need. The class with Q_OBJECT stands in a source file and
// not in a header, so its generated code is included below.
QTEST_MAIN(LanguageTest)
#include "language_test.moc"
