// The viewer and its dialogs in Spanish and in English: every text translated (the viewer with its
// statistics, tooltips and tools menu, the offcut dialog, the piece selection, the label dialog, the
// printing notice), a window's texts side by side in the two languages, the questions and printed
// pages in Spanish, and the comma of a Spanish locale for the number alone.

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <regex>

#include "../core/viewer/recording_canvas.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"
#include "core/viewer/printpages.h"
#include "core/viewer/viewercommands.h"
#include "gui/common/context.h"
#include "gui/common/language.h"
#include "gui/labels/labeldialog.h"
#include "gui/viewer/offcutdialog.h"
#include "gui/viewer/pieceselectiondialog.h"
#include "gui/viewer/printingnotice.h"
#include "placements.h"
#include "translation_support.h"
#include "viewer_test_support.h"

using namespace qv;
using namespace qv::gui;
using qv::gui::test::LanguageScope;
using qv::gui::test::named;
using qv::gui::test::untranslatedTexts;
using qv::gui::test::ViewerSetUp;

namespace {

// Translation files tried over the program's own, for texts not yet in translations/: the files of
// the language that QUORVANE_EXTRA_TRANSLATIONS names (paths separated by ':'); none when unset.
QStringList extraTranslations(const std::string& code) {
  QStringList files;
  const QString suffix = QStringLiteral("_%1.ts").arg(QString::fromStdString(code));
  for (const QString& f :
       qEnvironmentVariable("QUORVANE_EXTRA_TRANSLATIONS").split(QLatin1Char(':'), Qt::SkipEmptyParts))
    if (f.endsWith(suffix)) files << f;
  return files;
}

QString joined(const QStringList& texts) { return texts.join(QLatin1Char('\n')); }

}  // namespace

class ViewerLanguagesTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> ctx;
  // The system's words through the translation installed, the decimal separator of Spain.
  const QtLanguage spanishNumbers{QLocale(QLocale::Spanish, QLocale::Spain)};

  // Two rows (500 x 300 x 8 that may turn, 400 x 200 x 6) on 1000 x 600 MDF "Blanco" sheets; three
  // layouts repeated 1, 2 and 1 times hold 11 of the 14 pieces.
  void makeJob() {
    Job job = qv::test::twoRowKitchenJob();
    job.row(1).description.set("Puerta");
    const std::vector<Placement> records = qv::test::twoRowKitchenLayouts();
    recomputeTotals(job, records);
    session->job = job;
    session->pieceTypes = buildPieceTypeTable(job);
    writeQuoteFile(session->path(session->quoteFileName), job);
    writeLayoutFile(session->path(session->layoutFileName), records);
  }

  // The viewer shown on its first layout, the pointer over a piece so that the piece line is filled.
  void showViewer(ViewerSetUp& setUp) {
    LayoutViewer& viewer = setUp.viewer;
    viewer.resize(1021, 697);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QVERIFY(!viewer.drawing().drawnPieces.empty());
    const DrawnPiece& p = viewer.drawing().drawnPieces.front();
    const QPoint at((p.left + p.right) / 2, (p.top + p.bottom) / 2);
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(at), QPointF(viewer.mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &click);
    QVERIFY(!named<QLineEdit>(viewer, "pieceInfoEdit")->text().isEmpty());
  }

 private slots:
  void init() {
    qv::gui::test::unloadLanguage();
    dialogs = std::make_unique<ScriptedDialogs>();
    session = std::make_unique<Session>(*dialogs);
    session->workDir = dir.path().toStdString();
    setJobFileNames(*session, "COCINA.KPZ");
    ctx = std::make_unique<AppContext>(AppContext{*session, *dialogs});
    makeJob();
    // The core's texts through the translation installed, as the program sets it at start-up.
    session->language = &spanishNumbers;
  }
  void cleanup() { qv::gui::test::unloadLanguage(); }

  void everyWindowShowsItsTextsInTheLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("Spanish") << QStringLiteral("es");
    QTest::newRow("English") << QStringLiteral("en");
  }
  void everyWindowShowsItsTextsInTheLanguage() {
    QFETCH(QString, code);
    const LanguageScope language(code.toStdString(), extraTranslations(code.toStdString()));
    QVERIFY(language.loaded());

    ViewerSetUp setUp(*ctx);
    showViewer(setUp);
    QVERIFY2(untranslatedTexts(&setUp.viewer).isEmpty(), qPrintable(joined(untranslatedTexts(&setUp.viewer))));
    QVERIFY2(untranslatedTexts(&setUp.printingNotice).isEmpty(),
             qPrintable(joined(untranslatedTexts(&setUp.printingNotice))));

    OffcutDialog offcuts(*ctx);
    QVERIFY(offcuts.prepare());
    QVERIFY2(untranslatedTexts(&offcuts).isEmpty(), qPrintable(joined(untranslatedTexts(&offcuts))));

    session->sheetSource = kSourceJobSheet;
    session->job.row(2).length = 1200;  // too large for the sheet: its choice says so
    PieceSelectionDialog& selection = setUp.pieceSelectionDialog;
    selection.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selection));
    QVERIFY2(untranslatedTexts(&selection).isEmpty(), qPrintable(joined(untranslatedTexts(&selection))));
    selection.hide();

    QPrinter printer(QPrinter::HighResolution);
    LabelDialog labels(*ctx, printer);
    labels.show();
    QVERIFY(QTest::qWaitForWindowExposed(&labels));
    QVERIFY2(untranslatedTexts(&labels).isEmpty(), qPrintable(joined(untranslatedTexts(&labels))));
  }

  // The viewer's texts, place by place, in Spanish and in English: the same places, each with a text
  // of its own language, and the language's trade words where they are.
  void theViewerInBothLanguages() {
    QList<qv::gui::test::ShownText> texts[2];
    const char* codes[] = {"es", "en"};
    for (int i = 0; i < 2; ++i) {
      const LanguageScope language(codes[i], extraTranslations(codes[i]));
      QVERIFY(language.loaded());
      ViewerSetUp setUp(*ctx);
      showViewer(setUp);
      texts[i] = qv::gui::test::shownTexts(&setUp.viewer);
      const QString exit = named<QPushButton>(setUp.viewer, "exitButton")->text();
      const QString yield = named<QLineEdit>(setUp.viewer, "yieldEdit")->text();
      if (i == 0) {
        QCOMPARE(exit, QStringLiteral("&Salir"));
        QVERIFY2(yield.startsWith(QStringLiteral("Aprov. ")), qPrintable(yield));
        QCOMPARE(setUp.viewer.windowTitle(), QString::fromUtf8("Distribución: lámina MDF Blanco 1000x600 mm"));
      } else {
        QCOMPARE(exit, QStringLiteral("&Exit"));
        QVERIFY2(yield.startsWith(QStringLiteral("Yield ")), qPrintable(yield));
        QCOMPARE(setUp.viewer.windowTitle(), QStringLiteral("Layout: Sheet MDF Blanco 1000x600 mm"));
      }
    }
    QCOMPARE(texts[0].size(), texts[1].size());
    // Only the words that both languages spell alike are the same (the offcut dialog's among them).
    const QStringList bothLanguages{QStringLiteral("x"), QStringLiteral("Material")};
    QStringList alike;
    for (qsizetype i = 0; i < texts[0].size(); ++i) {
      QCOMPARE(texts[0][i].where, texts[1][i].where);
      if (texts[0][i].text == texts[1][i].text && !bothLanguages.contains(texts[0][i].text))
        alike << texts[0][i].where + QStringLiteral(": ") + texts[0][i].text;
    }
    QVERIFY2(alike.isEmpty(), qPrintable(joined(alike)));
    QVERIFY(texts[0].size() > 40);
  }

  // Numbers the user reads take the locale's comma for the number alone, with or without a
  // translation; the viewer's own words stay as they are written without one.
  void theViewersNumbersTakeTheLocalesComma() {
    ViewerSetUp setUp(*ctx);
    showViewer(setUp);
    const LayoutViewer& v = setUp.viewer;
    QCOMPARE(named<QLineEdit>(v, "yieldEdit")->text(), QStringLiteral("Yield 100,00%"));
    QCOMPARE(named<QLineEdit>(v, "wasteEdit")->text(), QStringLiteral("Waste 0,00%"));
    QCOMPARE(named<QLineEdit>(v, "sheetSurfaceEdit")->text(), QStringLiteral("Surf. Sheet 0,60m2"));
    QCOMPARE(named<QLineEdit>(v, "usedSurfaceEdit")->text(), QStringLiteral("Surf. Used  0,60m2"));
    QCOMPARE(named<QLineEdit>(v, "piecesEdit")->text(), QStringLiteral("Pieces 4 c."));
    QCOMPARE(named<QPushButton>(v, "exitButton")->text(), QStringLiteral("&Exit"));

    const LanguageScope spanish("es", extraTranslations("es"));
    QVERIFY(spanish.loaded());
    ViewerSetUp inSpanish(*ctx);
    showViewer(inSpanish);
    QCOMPARE(named<QLineEdit>(inSpanish.viewer, "yieldEdit")->text(), QStringLiteral("Aprov. 100,00%"));
    QCOMPARE(named<QLineEdit>(inSpanish.viewer, "sheetSurfaceEdit")->text(), QString::fromUtf8("Sup. lámina 0,60m2"));
    QCOMPARE(named<QLineEdit>(inSpanish.viewer, "pieceInfoEdit")->text(),
             QString::fromUtf8("Fila 1: 500 x 300 mm - Puerta - puede girar"));
  }

  // The viewer's questions and the printed pages in Spanish, the numbers with the comma.
  void theQuestionsAndPrintedPagesInSpanish() {
    const LanguageScope spanish("es", extraTranslations("es"));
    QVERIFY(spanish.loaded());
    ViewerSetUp setUp(*ctx);
    showViewer(setUp);
    dialogs->answers.push_back(MsgResult::Cancel);
    QTest::mouseClick(named<QPushButton>(setUp.viewer, "eraseButton"), Qt::LeftButton);
    QCOMPARE(dialogs->messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(dialogs->messages[0].text),
             QString::fromUtf8("¿Borrar esta lámina?\r\r¡Todos los cortes se marcarán como \"No utilizados\"!"));
    QCOMPARE(QString::fromStdString(staleLayoutsPrintQuestion(LayoutMismatch::PieceTotal, *session->language))
                 .section(QLatin1Char('\r'), 0, 0),
             QString::fromUtf8("Las distribuciones se hicieron para una versión anterior de la cotización."));

    qv::test::RecordingCanvas pages(4800, 6600);
    SheetDrawing drawing;
    QCOMPARE(qv::printLayouts(*session, drawing, pages, true), 6);
    qv::test::RecordingCanvas list(4800, 6600);
    QCOMPARE(qv::printPieceList(*session, list), 1);
    pages.texts.insert(pages.texts.end(), list.texts.begin(), list.texts.end());
    QStringList left;
    for (const auto& t : pages.texts) {
      const QString text = QString::fromStdString(t.text);
      if (qv::gui::test::isUntranslated(text)) left << text;
      QVERIFY2(!std::regex_search(t.text, std::regex(R"(\d\.\d)")), t.text.c_str());
    }
    QVERIFY2(left.isEmpty(), qPrintable(joined(left)));
    const auto printed = [&](const char* text) { return !pages.textsEqual(text).empty(); };
    QVERIFY(
        printed("Cocina - Lámina MDF Blanco 1000x600 mm - Distribución 2 de 3, repite 2 lám. (láminas 2 a 3 de 4)"));
    QVERIFY(printed("Piezas 2 u.   Aprov. 50,00%   Desp. 50,00%   Sup. lámina 0,60m2   Sup. usada  0,30m2"));
    QVERIFY(printed("Lista de cortes: Cocina - Distribución 1 de 3"));
    QVERIFY(printed("Página 1 de 1"));
    QVERIFY(printed("Lista de piezas: Cocina"));
    QVERIFY(printed("Fila    Largo    Ancho  Cantidad  Girar  Descripción"));
    QVERIFY(printed("   1      500      300         8  sí     Puerta"));
  }
};

QTEST_MAIN(ViewerLanguagesTest)
#include "viewer_languages_test.moc"
