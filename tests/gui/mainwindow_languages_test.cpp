// The main window in Spanish and in English: its menus, toolbar, labels, grid headers and totals,
// the questions it asks and the file dialogs it opens leave no text untranslated; a few key controls
// side by side in both languages; and its numbers take the decimal separator for the number alone.

#include <QMessageBox>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>

#include "core/model/jobfiles.h"
#include "gui/common/language.h"
#include "mainwindow_fixture.h"
#include "translation_support.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {

// A job with totals, one row that may turn and one that may not.
Job totalledJob() {
  Job job = cabinetJob();
  job.row(1) = PieceRow{1200, 800, 2, 1, {}};
  job.row(2) = PieceRow{500, 300, 4, 0, {}};
  job.totalSheets = 3;
  job.totalPieces = 6;
  job.piecesUsed = 6;
  job.totalYield = Real48::fromDouble(87.5);
  job.totalSurface = 32200000;
  job.surfaceUsed = 28180000;
  return job;
}

// The program's language as the desktop program makes it (the installed translation), with the
// decimal comma of a Spanish system.
const QtLanguage& spanishSystem() {
  static const QtLanguage language{QLocale(QLocale::Spanish, QLocale::Spain)};
  return language;
}

// The main window on the totalled job, its session in the language of the installed translation.
void openOnTheTotalledJob(MainWindowFixture& f) {
  f.session.language = &spanishSystem();
  writeQuoteFile(f.path("prueba.kpz"), totalledJob());
  f.open();
}

QString gridHeading(MainWindowFixture& f, int column) { return f.grid().horizontalHeaderItem(column - 1)->text(); }

QString turnCellShown(MainWindowFixture& f, int row) {
  const auto* delegate = qobject_cast<const QStyledItemDelegate*>(f.grid().itemDelegate());
  return delegate ? delegate->displayText(f.grid().cell(row, kColTurn), QLocale()) : QString();
}

// What one language shows in a few key controls.
struct KeyTexts {
  QString fileMenu, saveAs, pieceNumbers, changeSheet, turnHeading, turnCell, optimizeTip, caption, cutWidthLabel;
};

KeyTexts keyTexts(MainWindowFixture& f) {
  KeyTexts t;
  t.fileMenu = f.window->findChild<QMenu*>(QStringLiteral("fileMenu"))->title();
  t.saveAs = f.action("saveAsAction").text();
  t.pieceNumbers = f.action("showPieceNumbersAction").text();
  t.changeSheet = f.button("changeSheetButton").text();
  t.turnHeading = gridHeading(f, kColTurn);
  t.turnCell = turnCellShown(f, 1);
  f.action("newAction").trigger();  // no sheet: Optimize is off and says why
  t.optimizeTip = f.button("optimizeButton").toolTip();
  t.caption = f.window->windowTitle();
  // The upper of the two labels left of the cut width ("Width of" as written).
  const QRect spin = f.spin("cutWidthSpin").geometry();
  for (QLabel* l : f.window->centralWidget()->findChildren<QLabel*>()) {
    const QRect g = l->geometry();
    if (g.top() >= spin.top() - 6 && g.top() <= spin.bottom() && g.center().y() < spin.center().y() &&
        g.right() < spin.left())
      t.cutWidthLabel = l->text();
  }
  return t;
}

}  // namespace

class MainWindowLanguagesTest : public QObject {
  Q_OBJECT
 private slots:
  void spanishWindowLeavesNoTextUntranslated();
  void englishWindowLeavesNoTextUntranslated();
  void keyControlsInBothLanguages();
  void questionsAndFileDialogsInSpanish();
  void totalsTakeTheSeparatorForTheNumberAlone();
};

void MainWindowLanguagesTest::spanishWindowLeavesNoTextUntranslated() {
  LanguageScope spanish("es");
  QVERIFY(spanish.loaded());
  MainWindowFixture f;
  openOnTheTotalledJob(f);
  const QStringList left = untranslatedTexts(f.window.get());
  QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
  QCOMPARE(gridHeading(f, kColLength), QStringLiteral("Largo"));
  QCOMPARE(gridHeading(f, kColTurn), QStringLiteral("Girar"));
  QCOMPARE(gridHeading(f, kColDescription), QString::fromUtf8("Descripción"));
  // The Turn cells keep the program's words; the grid shows them in Spanish.
  QCOMPARE(f.grid().cell(1, kColTurn), QStringLiteral("  Yes"));
  QCOMPARE(turnCellShown(f, 1), QString::fromUtf8("  Sí"));
  QCOMPARE(turnCellShown(f, 2), QStringLiteral("  NO"));
  const QStringList totals{
      QString::fromUtf8(" 3 lám."), " 6 pzas.", " 6 pzas.", " 87,50 %", " 12,50 %", " 32,20 m2.", " 28,18 m2."};
  for (int i = 0; i < 7; ++i) QCOMPARE(f.totals()[std::size_t(i)]->text(), totals[i]);

  // The empty job: its caption and totals, and the tooltips of the commands that are off.
  f.action("newAction").trigger();
  QCOMPARE(f.window->windowTitle(), QString::fromUtf8("Quorvane - (cotización nueva)"));
  QCOMPARE(f.totals()[0]->text(), QString::fromUtf8(" 0 lám."));
  const QStringList emptyLeft = untranslatedTexts(f.window.get());
  QVERIFY2(emptyLeft.isEmpty(), qPrintable(emptyLeft.join(QLatin1Char('\n'))));
}

void MainWindowLanguagesTest::englishWindowLeavesNoTextUntranslated() {
  LanguageScope english("en");
  QVERIFY(english.loaded());
  MainWindowFixture f;
  openOnTheTotalledJob(f);
  const QStringList left = untranslatedTexts(f.window.get());
  QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
  // The Spanish texts of the program are English now.
  QCOMPARE(f.totals()[0]->text(), QStringLiteral(" 3 sheets"));
  QCOMPARE(f.totals()[1]->text(), QStringLiteral(" 6 pcs."));
  f.action("newAction").trigger();
  const QStringList emptyLeft = untranslatedTexts(f.window.get());
  QVERIFY2(emptyLeft.isEmpty(), qPrintable(emptyLeft.join(QLatin1Char('\n'))));
}

void MainWindowLanguagesTest::keyControlsInBothLanguages() {
  KeyTexts es, en;
  {
    LanguageScope spanish("es");
    QVERIFY(spanish.loaded());
    MainWindowFixture f;
    openOnTheTotalledJob(f);
    es = keyTexts(f);
  }
  {
    LanguageScope english("en");
    QVERIFY(english.loaded());
    MainWindowFixture f;
    openOnTheTotalledJob(f);
    en = keyTexts(f);
  }
  struct Pair {
    const char* what;
    QString spanish, english;
    const char* wantSpanish;
    const char* wantEnglish;
  };
  const Pair pairs[] = {
      {"File menu", es.fileMenu, en.fileMenu, "&Archivo ", "&File "},
      {"Save as", es.saveAs, en.saveAs, "Guardar &como...", "Save &As..."},
      {"piece numbers", es.pieceNumbers, en.pieceNumbers, "Mostrar nº de &pieza", "Show &Piece Numbers"},
      {"Change Sheet", es.changeSheet, en.changeSheet, "Cambiar lámina...", "Change Sheet..."},
      {"Turn heading", es.turnHeading, en.turnHeading, "Girar", "Turn"},
      {"Turn cell", es.turnCell, en.turnCell, "  Sí", "  Yes"},
      {"Optimize tooltip", es.optimizeTip, en.optimizeTip,
       "Optimización de cortes\nElija primero la lámina de la cotización (Cambiar lámina...)",
       "Cutting Optimization\nChoose the job's sheet first (Change Sheet...)"},
      {"caption", es.caption, en.caption, "Quorvane - (cotización nueva)", "Quorvane - (new job)"},
      {"cut width label", es.cutWidthLabel, en.cutWidthLabel, "Ancho de", "Saw"},
  };
  for (const Pair& p : pairs) {
    QVERIFY2(p.spanish == QString::fromUtf8(p.wantSpanish),
             qPrintable(QStringLiteral("%1: %2").arg(p.what, p.spanish)));
    QVERIFY2(p.english == QString::fromUtf8(p.wantEnglish),
             qPrintable(QStringLiteral("%1: %2").arg(p.what, p.english)));
  }
}

void MainWindowLanguagesTest::questionsAndFileDialogsInSpanish() {
  LanguageScope spanish("es");
  QVERIFY(spanish.loaded());
  MainWindowFixture f;
  f.session.language = &spanishSystem();
  writeQuoteFile(f.path("prueba.kpz"), totalledJob());
  f.openShown();
  f.description().setText(QStringLiteral("Cocina"));  // a changed job

  // New: the question about the changed job, in a box of its own title.
  f.dialogs.answers = {MsgResult::Cancel};
  f.action("newAction").trigger();
  QCOMPARE(f.dialogs.messages.back().title, std::string("Precaución"));
  QCOMPARE(f.dialogs.messages.back().text, std::string("La cotización ha cambiado\r¿Desea guardar esta cotización?"));
  // Open: the question answered No, then the file dialog, which is cancelled.
  f.dialogs.answers = {MsgResult::No};
  f.action("openAction").trigger();
  QCOMPARE(f.dialogs.fileDialogCaptions.back(), QString::fromUtf8("Abrir archivo de cotización"));
  QCOMPARE(f.dialogs.fileDialogFilters.back(), QString::fromUtf8("Archivos de cotización (*.kpz)"));
  // Open of a file too short to be a quote: one clear error.
  writeFile(f.file(QStringLiteral("corta.kpz")), {1, 2, 3});
  f.dialogs.answers = {MsgResult::No};
  f.dialogs.fileNames = {f.file(QStringLiteral("corta.kpz"))};
  f.action("openAction").trigger();
  QCOMPARE(f.dialogs.messages.back().text,
           "Error de archivo: " + f.path("corta.kpz") + "\r\nel archivo no es un archivo de cotización completo");

  // A width over the grid's limit, refused as the cursor leaves the cell.
  f.cursor(3, kColWidth);
  f.type(QStringLiteral("3500"));
  f.key(Qt::Key_Return);
  QCOMPARE(f.dialogs.messages.back().text,
           std::string("El ancho de la pieza es muy grande\rEl tamaño máximo es 3000 mm"));
  f.grid().discardEditor();
  f.grid().setCell(3, kColWidth, QString());
  f.cursor(1, kColLength);

  // Import of a CSV file with a bad value: where and why, and that nothing was imported.
  {
    std::ofstream csv(f.path("malo.csv"), std::ios::binary);
    csv << "length,width,quantity\n100,2x,1\n";
  }
  f.dialogs.fileNames = {f.file(QStringLiteral("malo.csv"))};
  f.action("importPiecesAction").trigger();
  QCOMPARE(f.dialogs.fileDialogCaptions.back(), QStringLiteral("Importar piezas (CSV)"));
  QCOMPARE(f.dialogs.fileDialogFilters.back(), QStringLiteral("Archivos CSV (*.csv *.txt);;Todos los archivos (*)"));
  QCOMPARE(f.dialogs.messages.back().text,
           std::string("malo.csv: Línea 2, columna 2 (width): \"2x\" no es un número entero\r\rNo se importó nada."));

  // The number asked for the search threads.
  f.action("searchThreadsAction").trigger();
  QCOMPARE(f.dialogs.numbersAsked.back().title, QString::fromUtf8("Hilos de búsqueda"));
  QVERIFY(f.dialogs.numbersAsked.back().label.startsWith(QString::fromUtf8("Hilos para la búsqueda de cada lámina\n")));

  // Closing a changed job asks first; Cancel keeps the window open.
  f.dialogs.answers = {MsgResult::Cancel};
  QVERIFY(!f.window->close());
  QCOMPARE(f.dialogs.messages.back().text,
           std::string("Los datos de la cotización han cambiado\r¿Desea guardar esta cotización antes de salir?"));

  // Every box and dialog the window raised is in Spanish.
  for (const ScriptedDialogs::Shown& m : f.dialogs.messages) {
    QVERIFY2(!isUntranslated(screenText(m.text)), m.text.c_str());
    QVERIFY2(!isUntranslated(QString::fromStdString(m.title)), m.title.c_str());
  }
  for (const QString& caption : f.dialogs.fileDialogCaptions) QVERIFY2(!isUntranslated(caption), qPrintable(caption));
  for (const ScriptedDialogs::NumberAsked& n : f.dialogs.numbersAsked)
    QVERIFY2(!isUntranslated(n.title) && !isUntranslated(n.label), qPrintable(n.label));

  // The buttons of the real boxes are Qt's own; the program's translation carries them.
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  QCOMPARE(box.button(QMessageBox::Yes)->text(), QString::fromUtf8("&Sí"));
  QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));
}

void MainWindowLanguagesTest::totalsTakeTheSeparatorForTheNumberAlone() {
  // A comma system without a translation: the words as written, the numbers with a comma, the
  // units with their own point.
  MainWindowFixture f;
  openOnTheTotalledJob(f);
  const QStringList totals{" 3 lam.", " 6 c.", " 6 c.", " 87,50 %", " 12,50 %", " 32,20 m2.", " 28,18 m2."};
  for (int i = 0; i < 7; ++i) QCOMPARE(f.totals()[std::size_t(i)]->text(), totals[i]);

  // The totals the viewer leaves, with work typed since the last save still on screen.
  f.description().setText(QStringLiteral("Cocina"));
  f.window->links.showViewer = [&f](const QString&, uint16_t) {
    Job job = readQuoteFile(f.path("prueba.kpz"));
    job.totalSurface = 5020000;
    job.totalYield = Real48::fromDouble(63.4149);
    writeQuoteFile(f.path("prueba.kpz"), job);
  };
  f.action("modifyAction").setEnabled(true);
  f.action("modifyAction").trigger();
  QCOMPARE(f.description().text(), QStringLiteral("Cocina"));
  QCOMPARE(f.edit("totalYieldEdit").text(), QStringLiteral(" 63,41 %"));
  QCOMPARE(f.edit("totalWasteEdit").text(), QStringLiteral(" 36,59 %"));
  QCOMPARE(f.edit("totalSurfaceEdit").text(), QStringLiteral(" 5,02 m2."));
}

QTEST_MAIN(MainWindowLanguagesTest)
#include "mainwindow_languages_test.moc"
