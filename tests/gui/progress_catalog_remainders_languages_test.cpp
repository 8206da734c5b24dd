// The progress window, the catalogue and sheet-source dialogs and the remainder windows in Spanish
// and in English: every text they show (captions, labels, buttons, headers, the greyed-out controls'
// reasons, the questions and boxes they raise) is in the language loaded, the remainder list and the
// sheet-source dialog say the same in both, and the progress window writes its figures with the
// language's decimal separator.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "core/model/jobfiles.h"
#include "core/optimizer/default_search.h"
#include "core/optimizer/prepare.h"
#include "dialog_test_support.h"
#include "gui/catalog/catalogdialog.h"
#include "gui/catalog/newmaterialdialog.h"
#include "gui/catalog/sheetsourcedialog.h"
#include "gui/common/language.h"
#include "gui/optimizer/progressdialog.h"
#include "gui/remainders/addremainderdialog.h"
#include "gui/remainders/remainderlistdialog.h"
#include "translation_support.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {

// Holds the search of the first sheet until the user stops or skips it (or the test releases it),
// taking the user's requests meanwhile as the real search does.
class HoldingBand : public BandSearch {
 public:
  std::atomic<bool> held{false};
  std::atomic<bool> release{false};

  int64_t fillBand(SearchState& state, uint16_t length, uint16_t width, RemainingQuantities& quantities,
                   BandFilling& result) override {
    if (state.layoutNumber == 1 && !release) {
      held = true;
      while (!state.stop && !state.skip && !release) {
        state.processMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      held = false;
      release = true;
    }
    return reference_.fillBand(state, length, width, quantities, result);
  }

 private:
  ReferenceBandSearch reference_;
};

// The texts a message box showed, joined for a failure's message.
QString joined(const std::vector<ScriptedDialogs::Shown>& messages) {
  QStringList out;
  for (const auto& m : messages) out << QString::fromStdString(m.text);
  return out.join(QStringLiteral("\n--\n"));
}

// The windows of the catalogue and the remainder store wired as the program wires them.
struct StockWindows {
  explicit StockWindows(AppContext& ctx)
      : newMaterial(ctx), catalog(ctx, newMaterial), add(ctx, catalog), list(ctx, add), source(ctx, catalog) {}
  NewMaterialDialog newMaterial;
  CatalogDialog catalog;
  AddRemainderDialog add;
  RemainderListDialog list;
  SheetSourceDialog source;
};

}  // namespace

class WindowsInTwoLanguagesTest : public DialogTestBase {
  Q_OBJECT

  const QtLanguage pointNumbers_{QLocale::c()};
  const QtLanguage commaNumbers_{QLocale(QLocale::Spanish, QLocale::Spain)};

  // The program's translation of `code` (translations/quorvane_<code>.ts).
  static bool load(const std::string& code) { return loadLanguage(code); }

  // Fails the test with the texts a window left in the program's own words.
  static void checkTranslated(const QWidget* window, const char* when) {
    const QStringList left = untranslatedTexts(window);
    QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("%1 (%2):\n%3")
                                            .arg(QString::fromLatin1(when), QString::fromStdString(loadedLanguage()),
                                                 left.join(QLatin1Char('\n')))));
  }
  // Fails the test with the labels of the progress window whose words are wider than the label.
  static void checkLabelsFit(const QWidget* window, const char* when) {
    QStringList wide;
    for (const QLabel* l : window->findChildren<QLabel*>()) {
      const QString text = l->text();
      if (!l->isHidden() && std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) &&
          l->fontMetrics().horizontalAdvance(text) > l->width())
        wide << QStringLiteral("%1 (%2 px): %3").arg(l->objectName()).arg(l->width()).arg(text);
    }
    QVERIFY2(wide.isEmpty(), qPrintable(QStringLiteral("%1 (%2):\n%3")
                                            .arg(QString::fromLatin1(when), QString::fromStdString(loadedLanguage()),
                                                 wide.join(QLatin1Char('\n')))));
  }
  // The labels and buttons of a dialog whose text is wider than they are: "object: text".
  static QStringList tooNarrow(const QWidget* root) {
    QStringList out;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
      if (w->isHidden()) continue;
      QString text;
      int room = w->width();
      if (const auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
      if (const auto* b = qobject_cast<const QPushButton*>(w)) {
        text = b->text();
        room -= 8 + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);  // the frame, and the icon
      }
      text.remove(QLatin1Char('&'));
      if (!text.isEmpty() && w->fontMetrics().horizontalAdvance(text) > room)
        out << QStringLiteral("%1 (%2 px): %3").arg(w->objectName()).arg(w->width()).arg(text);
    }
    return out;
  }
  void checkMessagesTranslated(const char* when) {
    for (const auto& m : dialogs.messages)
      QVERIFY2(!isUntranslated(QString::fromStdString(m.text)),
               qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(when), QString::fromStdString(m.text))));
  }

  // A signed job saved as JOB.KPZ and prepared: 6 pieces that fit the 2440 x 1220 sheet, and a row
  // that fits it only turned and may not turn.
  void makeJob() {
    Job job = Job::empty();
    job.stampSignature();
    job.material.set("MDF");
    job.sheetType.set("Blanco");
    job.sheetLength = 2440;
    job.sheetWidth = 1220;
    job.cutWidth = 4;
    const uint16_t rows[][4] = {{600, 400, 6, 1}, {1000, 2000, 2, 0}};
    for (int r = 0; r < 2; ++r) {
      PieceRow& p = job.row(r + 1);
      p.length = rows[r][0];
      p.width = rows[r][1];
      p.quantity = rows[r][2];
      p.mayTurn = static_cast<uint8_t>(rows[r][3]);
    }
    session.job = job;
    session.sheetSource = kSourceJobSheet;
    setJobFileNames(session, "JOB.KPZ");
    writeQuoteFile(session.path("JOB.KPZ"), job);
    QVERIFY(prepareSessionJob(session));
  }

  // Runs `step` on the window's thread once `ready` holds (at the latest after a long while, so that
  // a fault fails the test instead of holding it).
  static void when(QObject* window, std::function<bool()> ready, std::function<void()> step) {
    auto* poll = new QTimer(window);
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, window, [=] {
      if (!ready() && ++*waited < 4000) return;
      poll->stop();
      poll->deleteLater();
      step();
    });
    poll->start(5);
  }

  // The per-sheet run in the loaded language: the window while the first sheet is searched, the
  // Skip question, and the box of the pieces left; returns the labels at the end.
  void perSheetRun(QStringList& labelsHeld, QStringList& labelsAtEnd) {
    makeJob();
    ProgressDialog window(ctx);
    HoldingBand band;
    window.setSearchFactory([&band] { return std::make_unique<ReferenceSheetSearch>(band); });
    window.setTargetYield(95);
    when(
        &window, [&] { return band.held.load(); },
        [&] {
          checkTranslated(&window, "the per-sheet run at work");
          checkLabelsFit(&window, "the per-sheet run at work");
          for (const char* name : {"targetLabel", "sheetsLabel", "piecesLabel", "wasteLabel"})
            labelsHeld << control<QLabel>(&window, name)->text();
          QTest::mouseClick(control<QPushButton>(&window, "skipButton"), Qt::LeftButton);
        });
    dialogs.answers = {MsgResult::Ok, MsgResult::Ok};
    QCOMPARE(window.exec(), int(QDialog::Accepted));
    QCOMPARE(dialogs.messages.size(), size_t(2));  // the question, then the pieces left
    checkMessagesTranslated("the per-sheet run's boxes");
    checkTranslated(&window, "the per-sheet run at its end");
    checkLabelsFit(&window, "the per-sheet run at its end");
    for (const char* name : {"targetLabel", "sheetsLabel", "piecesLabel", "wasteLabel"})
      labelsAtEnd << control<QLabel>(&window, name)->text();
    labelsAtEnd << QString::fromStdString(dialogs.messages[0].text) << QString::fromStdString(dialogs.messages[1].text);
  }

  // The fewest-sheets plan in the loaded language with `report`, held until the test has looked at
  // the window, then stopped with the window's Stop (greyed out while the plan is completed).
  void plan(const PlanOptions& options, const PlanProgress& report, QStringList& rows) {
    makeJob();
    ProgressDialog window(ctx);
    window.setMode(ProgressDialog::Mode::FewestSheets);
    window.setPlanOptions(options);
    std::atomic<bool> reported{false};
    window.setPlanRun([&](const RunInput& input, const PlanOptions&, PlanObserver& observer, RunControl& control) {
      const std::unique_ptr<SheetSearch> search = makeDefaultSheetSearch(1);
      Optimizer optimizer(*search);
      RunResult result = optimizer.run(input);
      result.fewestSheets = true;
      observer.planProgress(report);
      reported = true;
      while (!control.stopRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return result;
    });
    // The report is on the labels once the best plan's 3 sheets are.
    when(
        &window, [&] { return reported && control<QLabel>(&window, "sheetsLabel")->text().contains(QLatin1Char('3')); },
        [&] {
          checkTranslated(&window, "the plan at work");
          checkLabelsFit(&window, "the plan at work");
          for (const char* name : {"targetLabel", "sheetsLabel", "newAreaLabel", "remaindersLabel", "piecesLabel"})
            if (!control<QLabel>(&window, name)->isHidden()) rows << control<QLabel>(&window, name)->text();
          QTest::mouseClick(control<QPushButton>(&window, "stopButton"), Qt::LeftButton);
          QVERIFY(!control<QPushButton>(&window, "stopButton")->isEnabled());
          checkTranslated(&window, "the plan stopped");
        });
    QCOMPARE(window.exec(), int(QDialog::Accepted));
    checkMessagesTranslated("the plan's boxes");
  }

 private slots:
  void init() {
    startInEmptyFolder();
    session.language = &pointNumbers_;
  }
  void cleanup() {
    unloadLanguage();
    session.language = &programWords();
  }

  void theProgressWindowsPerSheetRunIsInTheLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("Spanish") << QStringLiteral("es");
    QTest::newRow("English") << QStringLiteral("en");
  }
  void theProgressWindowsPerSheetRunIsInTheLanguage() {
    QFETCH(QString, code);
    QVERIFY(load(code.toStdString()));
    QStringList held, end;
    perSheetRun(held, end);
    if (code == QStringLiteral("es")) {
      QCOMPARE(held, (QStringList{"Optimización al 95%", "Láminas usadas : 0", "Piezas usadas : 0 de 0", "100.00%"}));
      QCOMPARE(end.mid(0, 3), (QStringList{"Optimización al 95%", "Láminas usadas : 1", "Piezas usadas : 6 de 8"}));
      QCOMPARE(end[4].toStdString(),
               std::string("¿Desea saltar la optimización de esta lámina?\r\rSe guardará este aprovechamiento\ry se "
                           "continuará con la siguiente lámina"));
      QCOMPARE(end[5].toStdString(),
               std::string("Ninguna pieza restante se puede colocar en la lámina 2440x1220.\r\rPiezas no colocadas "
                           "porque solo cabe girada en la lámina 2440x1220, y no puede girar:\rFila 2: 2 piezas"));
    } else {
      QCOMPARE(held, (QStringList{"Optimization to 95%", "Sheets Used : 0", "Pieces Used : 0 of 0", "100.00%"}));
      QCOMPARE(end.mid(0, 3), (QStringList{"Optimization to 95%", "Sheets Used : 1", "Pieces Used : 6 of 8"}));
      QCOMPARE(end[5].toStdString(),
               std::string("No remaining piece can be placed on the sheet 2440x1220.\r\rPieces not placed because it "
                           "fits the sheet 2440x1220 only turned, and it may not be turned:\rRow 2: 2 pieces"));
    }
  }

  void theProgressWindowsPlansAreInTheLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("overStock");
    QTest::newRow("Spanish, one size") << QStringLiteral("es") << false;
    QTest::newRow("Spanish, over the stock") << QStringLiteral("es") << true;
    QTest::newRow("English, one size") << QStringLiteral("en") << false;
    QTest::newRow("English, over the stock") << QStringLiteral("en") << true;
  }
  void theProgressWindowsPlansAreInTheLanguage() {
    QFETCH(QString, code);
    QFETCH(bool, overStock);
    QVERIFY(load(code.toStdString()));
    PlanOptions options;
    options.timeLimitSeconds = 60;
    PlanProgress report;
    report.bestSheets = 3;
    report.lowerBound = 2;
    if (overStock) {
      options.useRemainders = true;
      options.standardSheets = true;
      report.overStock = true;
      report.severalSizes = true;
      report.remaindersUsed = 1;
      report.newArea = 6.25;
      report.areaBound = 5.5;
    }
    QStringList rows;
    plan(options, report, rows);
    QCOMPARE(rows.size(), overStock ? 5 : 3);
  }

  // Every figure of the window with the language's separator, the number alone.
  void theProgressWindowsFiguresTakeTheLanguagesDecimalSeparator() {
    QVERIFY(load("es"));
    session.language = &commaNumbers_;
    QStringList held, end;
    perSheetRun(held, end);
    QCOMPARE(held.last(), QStringLiteral("100,00%"));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+,\\d\\d%$")).match(end[3]).hasMatch(), qPrintable(end[3]));

    PlanOptions options;
    options.useRemainders = true;
    options.standardSheets = true;
    PlanProgress report;
    report.overStock = true;
    report.severalSizes = true;
    report.bestSheets = 3;
    report.remaindersUsed = 1;
    report.newArea = 6.25;
    report.areaBound = 5.5;
    dialogs.messages.clear();
    QStringList rows;
    plan(options, report, rows);
    QCOMPARE(rows.size(), 5);
    // The new area and its bound: "6,25 m2" and "5,50 m2", nothing else of their texts changed.
    QVERIFY2(rows[2].contains(QStringLiteral("6,25 m2")) && !rows[2].contains(QLatin1Char('.')), qPrintable(rows[2]));
    QVERIFY2(rows[4].contains(QStringLiteral("5,50 m2")) && !rows[4].contains(QLatin1Char('.')), qPrintable(rows[4]));
  }

  void theCatalogueDialogsAreInTheLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("Spanish") << QStringLiteral("es");
    QTest::newRow("English") << QStringLiteral("en");
  }
  void theCatalogueDialogsAreInTheLanguage() {
    QFETCH(QString, code);
    QVERIFY(load(code.toStdString()));
    writeFile("material.db", catalogRecord("Melamina", "18", 2440, 1830) + catalogRecord("MDF", "15", 2440, 1830));
    StockWindows w(ctx);
    for (const bool editable : {true, false}) {
      w.catalog.setEditable(editable);
      whenModal(&w.catalog, [&] {
        checkTranslated(&w.catalog, editable ? "the catalogue" : "the catalogue to pick");
        if (!editable) w.catalog.accept();  // a sheet must be picked: there is no Cancel
      });
      w.catalog.exec();
    }
    // A new material, then a type of a material (its name and size greyed out); Save says what is lacking.
    for (const bool typeOnly : {false, true}) {
      w.newMaterial.setEntry(
          {typeOnly ? QStringLiteral("Melamina") : QString(), QString(), QStringLiteral("0"), QStringLiteral("2134")},
          typeOnly);
      whenModal(&w.newMaterial, [&] {
        QVERIFY(!button(w.newMaterial, "saveButton")->isEnabled());
        checkTranslated(&w.newMaterial, typeOnly ? "a new type" : "a new material");
      });
      w.newMaterial.exec();
    }
    QVERIFY2(dialogs.messages.empty(), qPrintable(joined(dialogs.messages)));
  }

  void theSheetSourceDialogIsInTheLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("catalogue");
    QTest::newRow("Spanish") << QStringLiteral("es") << true;
    QTest::newRow("Spanish, no standard sheets") << QStringLiteral("es") << false;
    QTest::newRow("English") << QStringLiteral("en") << true;
    QTest::newRow("English, no standard sheets") << QStringLiteral("en") << false;
  }
  void theSheetSourceDialogIsInTheLanguage() {
    QFETCH(QString, code);
    QFETCH(bool, catalogue);
    QVERIFY(load(code.toStdString()));
    if (catalogue) writeFile("material.db", catalogRecord("Melamina", "18", 2440, 1830));
    makeJob();
    StockWindows w(ctx);
    whenModal(&w.source, [&] {
      QCOMPARE(control<QRadioButton>(&w.source, "fullSheet1Radio")->isEnabled(), catalogue);
      checkTranslated(&w.source, "the sheet source");
    });
    w.source.exec();
    QCOMPARE(dialogs.messages.size(), size_t(catalogue ? 0 : 1));  // without a catalogue: why there are none
    checkMessagesTranslated("the sheet source's box");
  }

  void theRemainderWindowsAreInTheLanguage_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("Spanish") << QStringLiteral("es");
    QTest::newRow("English") << QStringLiteral("en");
  }
  void theRemainderWindowsAreInTheLanguage() {
    QFETCH(QString, code);
    QVERIFY(load(code.toStdString()));
    StockWindows w(ctx);
    whenModal(&w.list, [&] { checkTranslated(&w.list, "the remainder list"); });
    w.list.exec();
    whenModal(&w.add, [&] {
      QVERIFY(!button(w.add, "saveButton")->isEnabled());  // nothing entered yet: it says what is lacking
      checkTranslated(&w.add, "a new remainder");
    });
    w.add.exec();
    QVERIFY2(dialogs.messages.empty(), qPrintable(joined(dialogs.messages)));
  }

  // What each window of the stock shows (captions, labels, headers, the greyed-out controls'
  // reasons), in the state the program shows it in: the catalogue to pick a sheet, a new type of
  // a material, the sheet source without standard sheets, the remainder list, a new remainder.
  QList<QList<ShownText>> stockWindowTexts() {
    QList<QList<ShownText>> out;
    StockWindows w(ctx);
    auto shown = [&](QDialog& dialog, std::function<void()> close) {
      whenModal(&dialog, [&] {
        out.append(shownTexts(&dialog));
        const QStringList narrow = tooNarrow(&dialog);
        QVERIFY2(narrow.isEmpty(), qPrintable(narrow.join(QLatin1Char('\n'))));
        close();
      });
      dialog.exec();
    };
    w.catalog.setEditable(false);
    shown(w.catalog, [&] { w.catalog.accept(); });
    w.newMaterial.setEntry({QStringLiteral("Melamina"), QString(), QStringLiteral("2440"), QStringLiteral("1830")},
                           true);
    shown(w.newMaterial, [&] { w.newMaterial.reject(); });
    shown(w.source, [&] { w.source.reject(); });
    shown(w.list, [&] { w.list.reject(); });
    shown(w.add, [&] { w.add.reject(); });
    return out;
  }

  // In Spanish no text of these windows is left as written, whichever translation file it comes
  // from, save the words that Spanish writes alike and the records' own texts.
  void noTextOfTheStockWindowsStaysAsWrittenInSpanish() {
    makeJob();  // an empty catalogue: no standard sheets
    const QList<QList<ShownText>> asWritten = stockWindowTexts();
    const auto boxesAsWritten = dialogs.messages;
    QVERIFY(load("es"));
    dialogs.messages.clear();
    const QList<QList<ShownText>> spanish = stockWindowTexts();
    // Words Spanish writes alike, and the catalogue's and the job's own texts.
    const QStringList alike{QStringLiteral("Material"), QStringLiteral(" Material"), QStringLiteral("Melamina"),
                            QStringLiteral("MDF Blanco 2440mm x 1220mm")};
    QCOMPARE(spanish.size(), asWritten.size());
    QStringList left;
    for (qsizetype n = 0; n < spanish.size(); ++n) {
      QCOMPARE(spanish[n].size(), asWritten[n].size());
      for (qsizetype i = 0; i < spanish[n].size(); ++i) {
        const ShownText& es = spanish[n][i];
        QCOMPARE(es.where, asWritten[n][i].where);
        const bool words = std::any_of(es.text.begin(), es.text.end(), [](QChar c) { return c.isLetter(); });
        if (words && es.text == asWritten[n][i].text && !alike.contains(es.text))
          left << QStringLiteral("%1: %2").arg(es.where, es.text);
      }
    }
    // The box that says why there are no standard sheets.
    QCOMPARE(dialogs.messages.size(), boxesAsWritten.size());
    for (std::size_t i = 0; i < dialogs.messages.size(); ++i)
      if (dialogs.messages[i].text == boxesAsWritten[i].text)
        left << QStringLiteral("a box: %1").arg(QString::fromStdString(dialogs.messages[i].text));
    left.removeDuplicates();
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
  }

  // The same controls in both languages, and as written without one.
  void theRemainderListAndTheSheetSourceSayTheSameInBothLanguages() {
    struct Text {
      const char* where;
      std::function<QString(StockWindows&)> text;
      QString spanish, english, asWritten;
    };
    const std::vector<Text> texts{
        {"list caption", [](StockWindows& w) { return w.list.windowTitle(); }, "&Lista de residuos",
         "&List of Remainders", "&List of Remainders"},
        {"list headers",
         [](StockWindows& w) {
           QTableWidget* g = grid(w.list, "remainderGrid");
           QStringList headers;
           for (int c = 1; c < g->columnCount(); ++c) headers << g->horizontalHeaderItem(c)->text();
           return headers.join(QLatin1Char('|'));
         },
         "Código|Material|Largo|Ancho", "Code|Material|Length|Width", "Code|Material|Length|Width"},
        {"add", [](StockWindows& w) { return button(w.list, "addRemainderButton")->text(); }, "&Añadir residuo",
         "&Add Remainder", "&Add Remainder"},
        {"erase", [](StockWindows& w) { return button(w.list, "eraseRemainderButton")->text(); }, "&Borrar residuo",
         "&Erase Remainder", "&Erase Remainder"},
        {"cancel", [](StockWindows& w) { return button(w.list, "cancelButton")->text(); }, "&Cancelar", "&Cancel",
         "&Cancel"},
        {"save a remainder", [](StockWindows& w) { return button(w.add, "saveButton")->text(); }, "&Guardar", "&Save",
         "&Grabar"},
        {"sheet source caption", [](StockWindows& w) { return w.source.windowTitle(); }, "Seleccionar residuo",
         "Select Sheet", "Seleccionar Residuo"},
        {"sheet source group", [](StockWindows& w) { return control<QGroupBox>(&w.source, "sheetGroup")->title(); },
         "Material y tamaño", "Material and Size", "Material y Tamaño"},
        {"remainders", [](StockWindows& w) { return control<QRadioButton>(&w.source, "remaindersRadio")->text(); },
         "Utilizar residuos", "Use Remainders", "Utilizar Residuos"},
        {"change a standard sheet",
         [](StockWindows& w) { return control<QToolButton>(&w.source, "changeFullSheet1Button")->toolTip(); },
         "Cambiar material ", "Change Material ", "Cambiar Material "},
    };
    for (const std::string code : {"es", "en", ""}) {
      if (!code.empty()) QVERIFY(load(code));
      StockWindows w(ctx);
      for (const Text& t : texts) {
        const QString expected = code == "es" ? t.spanish : code == "en" ? t.english : t.asWritten;
        QVERIFY2(t.text(w) == expected,
                 qPrintable(QStringLiteral("%1 (%2): %3 instead of %4")
                                .arg(QString::fromLatin1(t.where), QString::fromStdString(code), t.text(w), expected)));
      }
      unloadLanguage();
    }
  }
};

QTEST_MAIN(WindowsInTwoLanguagesTest)
#include "progress_catalog_remainders_languages_test.moc"
