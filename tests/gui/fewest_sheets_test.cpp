// Optimize for Fewest Sheets from the main window: the save question and the preparation of
// Optimize, the progress window in the plan's mode, the viewer on the plan, Stop keeping a whole
// plan, the time limit from the settings file, the choices of a plan over the shop's stock (stored
// remainders, standard and half sheets) reaching the plan from the main window and from the viewer,
// and the viewer's statistic of the plan's bound.

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>

#include "core/base/recordfile.h"
#include "core/model/jobcommands.h"
#include "core/model/jobfiles.h"
#include "core/model/layoutmatch.h"
#include "core/optimizer/default_search.h"
#include "core/optimizer/prepare.h"
#include "core/optimizer/run.h"
#include "core/viewer/plantexts.h"
#include "gui/app/application.h"
#include "gui/mainwindow/piecegrid.h"
#include "gui/optimizer/progressdialog.h"
#include "mainwindow_fixture.h"
#include "tooltip_support.h"
#include "viewer_test_support.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {

// Nine pieces that fit one 2440 x 1830 sheet, cut width 3.
Job ninePieceJob() {
  Job job = cabinetJob();
  job.row(1) = PieceRow{1500, 300, 2, 0, {}};
  job.row(2) = PieceRow{1200, 450, 3, 1, {}};
  job.row(3) = PieceRow{900, 900, 1, 0, {}};
  job.row(4) = PieceRow{450, 350, 2, 1, {}};
  job.row(5) = PieceRow{700, 500, 1, 1, {}};
  return job;
}

// All 150 rows, twenty pieces of each, on a 2440 x 1220 sheet: a search of some seconds, which Stop
// ends long before.
Job longJob() {
  Job job = ninePieceJob();
  job.sheetWidth = 1220;
  job.cutWidth = 4;
  for (int r = 1; r <= kMaxRows; ++r)
    job.row(r) =
        PieceRow{static_cast<uint16_t>(200 + (r * 37) % 900), static_cast<uint16_t>(150 + (r * 53) % 500), 20, 1, {}};
  return job;
}

void writeSettings(const MainWindowFixture& f, const std::string& text) {
  std::ofstream(f.settingsFile().toStdString(), std::ios::binary) << text;
}

// Whether the files hold the result: the layout file its records, the quote file its job, and the
// job's totals those of the records.
void checkFilesHold(const MainWindowFixture& f, const std::string& quoteFile, const RunResult& result) {
  const std::string layoutFile = f.session.path(layoutFileNameFor(quoteFile));
  const std::vector<Placement> records = readLayoutFile(layoutFile);
  QVERIFY(records == result.records);
  const Job job = readQuoteFile(f.session.path(quoteFile));
  QVERIFY(job == result.job);
  const LayoutTotals totals = layoutTotals(records);
  QCOMPARE(int64_t{job.totalSheets}, totals.sheets);
  QCOMPARE(int64_t{job.layouts}, totals.layouts);
  QCOMPARE(int64_t{job.piecesUsed}, totals.piecesPlaced);
  QCOMPARE(result.sheets, totals.sheets);
  QCOMPARE(result.piecesPlaced, totals.piecesPlaced);
  QVERIFY(matchLayoutsToJob(job, records).matches());
}

// A main window wired to a progress window and a viewer as the program wires them.
struct PlanFixture : MainWindowFixture {
  std::unique_ptr<ProgressDialog> progress;
  std::unique_ptr<ViewerSetUp> viewer;
  QTimer exitViewer;
  int viewerShown = 0;
  QString boundShown;  // the viewer's plan statistic while it was up ("" when hidden)

  MainWindow& openWired(const Job& job) {
    writeQuoteFile(path("obra.kpz"), job);
    MainWindow& w = openShown();
    progress = std::make_unique<ProgressDialog>(ctx, &w);
    viewer = std::make_unique<ViewerSetUp>(
        ctx, viewerRunThrough(*progress), [] {}, viewerPlanThrough(*progress));
    w.links.optimizeAndShow = [this](const QString& dir, uint16_t targetYield) {
      viewer->viewer.setProgramDir(dir.toStdString());
      viewer->viewer.setTargetYield(targetYield);
      viewer->viewer.optimizeAndShow();
    };
    w.links.planAndShow = [this](const QString& dir, uint16_t targetYield, const PlanOptions& options) {
      progress->setPlanOptions(options);
      viewer->viewer.setProgramDir(dir.toStdString());
      viewer->viewer.setTargetYield(targetYield);
      viewer->viewer.planAndShow();
    };
    w.links.showViewer = [this](const QString&, uint16_t) { viewer->viewer.exec(); };
    w.loadJob(path("obra.kpz"));
    // The viewer is left through Exit once it is up, after the run.
    QObject::connect(&exitViewer, &QTimer::timeout, [this] {
      LayoutViewer& v = viewer->viewer;
      if (QApplication::activeModalWidget() != &v) return;
      ++viewerShown;
      auto* bound = named<QLineEdit>(v, "planBoundEdit");
      boundShown = bound->isVisible() ? bound->text() : QString();
      named<QPushButton>(v, "exitButton")->click();
    });
    exitViewer.start(20);
    return w;
  }
  template <class T>
  T* inProgress(const char* name) const {
    return named<T>(*progress, name);
  }
};

// A main window whose Optimize and Optimize for Fewest Sheets only count their runs.
struct CountingFixture : MainWindowFixture {
  int optimized = 0;
  int planned = 0;
  int plannedSeconds = 0;

  MainWindow& openCounting(const Job& job) {
    writeQuoteFile(path("obra.kpz"), job);
    MainWindow& w = openShown();
    w.links.optimizeAndShow = [this](const QString&, uint16_t) { ++optimized; };
    w.links.planAndShow = [this](const QString&, uint16_t, const PlanOptions& options) {
      ++planned;
      plannedSeconds = static_cast<int>(options.timeLimitSeconds);
    };
    w.loadJob(path("obra.kpz"));
    return w;
  }
};

// The progress window's plan, recording the options it is given; the plan is the per-sheet run's, so
// that what is checked does not wait on the planner's search.
struct RecordingPlan {
  std::vector<PlanOptions> received;  // written on the run's thread, read once the run has ended

  ProgressDialog::PlanRun run() {
    return [this](const RunInput& input, const PlanOptions& options, PlanObserver&, RunControl&) {
      received.push_back(options);
      const std::unique_ptr<SheetSearch> search = makeDefaultSheetSearch(1);
      Optimizer optimizer(*search);
      RunResult result = optimizer.run(input);
      result.fewestSheets = true;
      return result;
    };
  }
};

// What a plan was told it may cut: "remainders", "standard sheets", both or "-".
QString stockChoices(const PlanOptions& o) {
  QStringList on;
  if (o.useRemainders) on << QStringLiteral("remainders");
  if (o.standardSheets) on << QStringLiteral("standard sheets");
  return on.isEmpty() ? QStringLiteral("-") : on.join(QStringLiteral(", "));
}

enum class Edit { None, Description, IncompleteRow };

}  // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(MsgResult)

class FewestSheetsTest : public QObject {
  Q_OBJECT
 private slots:
  void theMenuItemPlansAndOpensTheViewerOnThePlan() {
    PlanFixture f;
    writeSettings(f, "[Quorvane]\r\nFewest Sheets Seconds=7\r\n");
    MainWindow& w = f.openWired(ninePieceJob());
    QVERIFY(f.action("fewestSheetsAction").isEnabled());
    QCOMPARE(f.action("fewestSheetsAction").text(), QStringLiteral("Optimize for &Fewest Sheets"));
    f.action("fewestSheetsAction").trigger();

    QCOMPARE(f.viewerShown, 1);
    QVERIFY(f.messageTexts().empty());
    QCOMPARE(f.progress->mode(), ProgressDialog::Mode::FewestSheets);
    QCOMPARE(f.progress->planOptions().timeLimitSeconds, 7.0);
    QVERIFY(f.progress->lastResult());
    const RunResult result = *f.progress->lastResult();
    QVERIFY(result.fewestSheets);
    QVERIFY(result.allPlaced());
    QVERIFY(result.sheets >= 1 && result.sheets <= 2);  // never more than the per-sheet run's two
    checkFilesHold(f, "obra.kpz", result);
    // The window showed the plan: its sheets, its bound and the time against the limit; no Skip.
    QCOMPARE(f.inProgress<QLabel>("targetLabel")->text(), QStringLiteral("Fewest Sheets"));
    QCOMPARE(f.inProgress<QLabel>("sheetsLabel")->text().toStdString(), bestPlanText(result.sheets));
    QCOMPARE(f.inProgress<QLabel>("piecesLabel")->text().toStdString(),
             planBoundProgressText(result.lowerBound, result.sheets));
    QVERIFY(f.inProgress<QLabel>("elapsedLabel")->text().endsWith(QStringLiteral(" of 00:00:07")));
    QVERIFY(f.inProgress<QPushButton>("skipButton")->isHidden());
    QVERIFY(f.inProgress<QLabel>("wasteLabel")->isHidden());
    QCOMPARE(f.inProgress<QPushButton>("stopButton")->geometry(), QRect(8, 104, 257, 25));
    QCOMPARE(f.boundShown.toStdString(), planBoundText(result));
    // The main window shows the plan's job, read back from its file, which the viewer (Modify)
    // still takes for the plan's.
    QCOMPARE(f.edit("totalSheetsEdit").text().trimmed().section(QLatin1Char(' '), 0, 0),
             QString::number(result.sheets));
    QVERIFY(f.session.job == result.job);
    QVERIFY(w.modifyEnabled());

    // Optimize afterwards runs the per-sheet optimization in the window's own look.
    f.action("optimizeAction").trigger();
    QCOMPARE(f.viewerShown, 2);
    QCOMPARE(f.progress->mode(), ProgressDialog::Mode::PerSheet);
    QVERIFY(!f.progress->lastResult()->fewestSheets);
    QCOMPARE(f.inProgress<QLabel>("targetLabel")->text(), QStringLiteral("Optimization to 99%"));
    QVERIFY(!f.inProgress<QPushButton>("skipButton")->isHidden());
    QVERIFY(!f.inProgress<QLabel>("wasteLabel")->isHidden());
    QCOMPARE(f.inProgress<QPushButton>("stopButton")->geometry(), QRect(8, 104, 127, 25));
    QCOMPARE(f.boundShown, QString());
    checkFilesHold(f, "obra.kpz", *f.progress->lastResult());
  }

  void theSaveQuestionAndThePreparationAreThoseOfOptimize_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QList<MsgResult>>("answers");
    QTest::addColumn<bool>("giveName");
    QTest::addColumn<bool>("runs");
    QTest::newRow("unchanged") << Edit::None << QList<MsgResult>{} << false << true;
    QTest::newRow("changed, Cancel") << Edit::Description << QList<MsgResult>{MsgResult::Cancel} << false << false;
    QTest::newRow("changed, No") << Edit::Description << QList<MsgResult>{MsgResult::No} << false << true;
    QTest::newRow("changed, Yes, no name") << Edit::Description << QList<MsgResult>{MsgResult::Yes} << false << false;
    QTest::newRow("changed, Yes, a name") << Edit::Description << QList<MsgResult>{MsgResult::Yes} << true << true;
    QTest::newRow("incomplete row, Cancel")
        << Edit::IncompleteRow << QList<MsgResult>{MsgResult::Cancel} << false << false;
    QTest::newRow("incomplete row, OK, No")
        << Edit::IncompleteRow << QList<MsgResult>{MsgResult::Ok, MsgResult::No} << false << true;
  }
  void theSaveQuestionAndThePreparationAreThoseOfOptimize() {
    QFETCH(Edit, edit);
    QFETCH(QList<MsgResult>, answers);
    QFETCH(bool, giveName);
    QFETCH(bool, runs);
    // The same steps through Optimize and through Optimize for Fewest Sheets, each in a folder of its own.
    struct Outcome {
      std::vector<std::string> messages;
      QStringList captions;
      int runs = 0;
      std::vector<uint8_t> quote, renamed;
      QString title;
      bool modified = false;
      int otherRuns = 0;
    };
    auto steps = [&](bool fewestSheets) {
      CountingFixture f;
      MainWindow& w = f.openCounting(ninePieceJob());
      if (edit == Edit::Description) f.description().setText("Armario alto");
      if (edit == Edit::IncompleteRow) f.grid().setCell(7, kColWidth, "500");
      for (MsgResult a : answers) f.dialogs.answers.push_back(a);
      if (giveName) f.dialogs.fileNames.push_back(f.file("obra2.kpz"));
      f.action(fewestSheets ? "fewestSheetsAction" : "optimizeAction").trigger();
      Outcome o;
      for (const auto& m : f.dialogs.messages)
        o.messages.push_back(m.title + "|" + m.text + "|" + std::to_string(int(m.icon)) +
                             std::to_string(int(m.buttons)));
      o.captions = f.dialogs.fileDialogCaptions;
      o.runs = fewestSheets ? f.planned : f.optimized;
      o.otherRuns = fewestSheets ? f.optimized : f.planned;
      o.quote = fileBytes(f.file("obra.kpz"));
      o.renamed = fileBytes(f.file("obra2.kpz"));
      o.title = w.windowTitle();
      o.modified = w.isModified();
      return o;
    };
    const Outcome optimize = steps(false);
    const Outcome plan = steps(true);
    QCOMPARE(plan.runs, runs ? 1 : 0);
    QCOMPARE(optimize.runs, plan.runs);
    QCOMPARE(optimize.otherRuns + plan.otherRuns, 0);
    QCOMPARE(plan.messages, optimize.messages);
    QCOMPARE(plan.captions, optimize.captions);
    QVERIFY(plan.quote == optimize.quote);
    QVERIFY(plan.renamed == optimize.renamed);
    QCOMPARE(plan.title, optimize.title);
    QCOMPARE(plan.modified, optimize.modified);
    if (edit == Edit::Description)
      QVERIFY(!plan.messages.empty() && plan.messages[0].find(kSaveAsQuestion) != std::string::npos);
  }

  void theTimeLimitIsASettingPassedToThePlan() {
    CountingFixture f;
    writeSettings(f, "[Quorvane]\r\nFewest Sheets Seconds=25\r\n");
    f.openCounting(ninePieceJob());
    f.action("fewestSheetsAction").trigger();
    QCOMPARE(f.plannedSeconds, 25);

    // The menu item asks for the seconds, preset with the setting, and keeps the answer.
    f.dialogs.numbers.push_back(40);
    f.action("planTimeLimitAction").trigger();
    QCOMPARE(f.dialogs.numbersAsked.size(), size_t(1));
    QCOMPARE(f.dialogs.numbersAsked[0].value, 25);
    QCOMPARE(f.dialogs.numbersAsked[0].min, 1);
    QCOMPARE(f.dialogs.numbersAsked[0].max, 3600);
    QCOMPARE(storedValue(f, "Quorvane", "Fewest Sheets Seconds"), QStringLiteral("40"));
    f.action("fewestSheetsAction").trigger();
    QCOMPARE(f.plannedSeconds, 40);

    // Cancelled: the setting stays; a file without it gives the default.
    f.dialogs.numbers.push_back(std::nullopt);
    f.action("planTimeLimitAction").trigger();
    QCOMPARE(storedValue(f, "Quorvane", "Fewest Sheets Seconds"), QStringLiteral("40"));
    writeSettings(f, "[Quorvane]\r\n");
    f.action("fewestSheetsAction").trigger();
    QCOMPARE(f.plannedSeconds, 10);
    QCOMPARE(f.planned, 3);
    QVERIFY(f.messageTexts().empty());
  }

  void theStockChoicesAreMenuItemsThatReachThePlan_data() {
    QTest::addColumn<QString>("stored");  // the section [Quorvane] of the settings file
    QTest::addColumn<QString>("choices");
    QTest::newRow("none stored") << QString() << "-";
    QTest::newRow("remainders") << "Use Stored Remainders=1\r\n"
                                << "remainders";
    QTest::newRow("standard sheets without remainders") << "Also Half and Standard Sheets=1\r\n"
                                                        << "standard sheets";
    QTest::newRow("both") << "Use Stored Remainders=1\r\nAlso Half and Standard Sheets=5\r\n"
                          << "remainders, standard sheets";
    QTest::newRow("both off") << "Use Stored Remainders=0\r\nAlso Half and Standard Sheets=0\r\n"
                              << "-";
  }
  void theStockChoicesAreMenuItemsThatReachThePlan() {
    QFETCH(QString, stored);
    QFETCH(QString, choices);
    PlanFixture f;
    writeSettings(f, "[Quorvane]\r\nFewest Sheets Seconds=5\r\n" + stored.toStdString());
    f.openWired(ninePieceJob());
    RecordingPlan plan;
    f.progress->setPlanRun(plan.run());
    QAction& remainders = f.action("useRemaindersAction");
    QAction& standardSheets = f.action("standardSheetsAction");
    QCOMPARE(remainders.text(), QStringLiteral("Use Stored &Remainders"));
    QCOMPARE(standardSheets.text(), QStringLiteral("Also Half and &Standard Sheets"));
    for (QAction* a : {&remainders, &standardSheets}) {
      QVERIFY(a->isCheckable());
      QVERIFY(a->isEnabled());
      QVERIFY(a->statusTip().contains(QStringLiteral("Optimize for Fewest Sheets")));
      // The menu shows tooltips (the window has no status bar): the same text on two lines.
      QCOMPARE(a->toolTip().count(QLatin1Char('\n')), 1);
      QCOMPARE(a->toolTip().replace(QLatin1Char('\n'), QLatin1Char(' ')), a->statusTip());
    }
    QVERIFY(remainders.statusTip().contains(QStringLiteral("remainders")));
    QVERIFY(standardSheets.statusTip().contains(QStringLiteral("standard sheets")));
    // The items come right after the command they belong to.
    const QList<QAction*> menu = f.window->findChild<QMenu*>(QStringLiteral("optimizationMenu"))->actions();
    const auto at = menu.indexOf(&f.action("fewestSheetsAction"));
    QCOMPARE(menu.indexOf(&remainders), at + 1);
    QCOMPARE(menu.indexOf(&standardSheets), at + 2);

    QCOMPARE(stockChoices(f.window->planOptions()), choices);
    f.action("fewestSheetsAction").trigger();
    QCOMPARE(plan.received.size(), std::size_t{1});
    QCOMPARE(stockChoices(plan.received[0]), choices);
    QCOMPARE(plan.received[0].timeLimitSeconds, 5.0);
    QCOMPARE(f.viewerShown, 1);
    QCOMPARE(f.inProgress<QLabel>("targetLabel")->text(),
             choices == "-" ? QStringLiteral("Fewest Sheets") : QStringLiteral("Fewest New Sheets"));

    // Each item turns its own choice over for the next plan, and the settings file keeps it.
    const bool wasOn = remainders.isChecked();
    remainders.trigger();
    QCOMPARE(remainders.isChecked(), !wasOn);
    QCOMPARE(storedValue(f, "Quorvane", "Use Stored Remainders"), wasOn ? QStringLiteral("0") : QStringLiteral("1"));
    f.action("fewestSheetsAction").trigger();
    standardSheets.trigger();
    f.action("fewestSheetsAction").trigger();
    QCOMPARE(plan.received.size(), std::size_t{3});
    QCOMPARE(plan.received[1].useRemainders, !plan.received[0].useRemainders);
    QCOMPARE(plan.received[1].standardSheets, plan.received[0].standardSheets);
    QCOMPARE(plan.received[2].useRemainders, plan.received[1].useRemainders);
    QCOMPARE(plan.received[2].standardSheets, !plan.received[1].standardSheets);
    QCOMPARE(f.viewerShown, 3);
    QVERIFY(f.messageTexts().empty());
  }

  // The program as it is wired: the main window's command and the viewer's plan both take the
  // choices as the menu holds them when the plan starts, and a restart finds them again.
  void theProgramTakesTheChoicesBothWaysAndKeepsThemAcrossARestart() {
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    struct BackAfter {
      QString folder;
      ~BackAfter() { QDir::setCurrent(folder); }
    } back{previous};
    writeQuoteFile(kStartupQuoteFile, ninePieceJob());
    const QString settings = dir.filePath(QStringLiteral("KORVO.ini"));
    std::ofstream(settings.toStdString(), std::ios::binary) << "[Quorvane]\r\nUse Stored Remainders=1\r\n";
    ScriptedDialogs dialogs;
    RecordingPlan plan;
    QTimer closeViewer;  // the viewer is left once it is up
    QObject::connect(&closeViewer, &QTimer::timeout, [] {
      if (auto* v = qobject_cast<LayoutViewer*>(QApplication::activeModalWidget())) v->done(QDialog::Accepted);
    });
    closeViewer.start(20);
    {
      Program program(dialogs, settings);
      program.progressDialog().setPlanRun(plan.run());
      MainWindow& w = program.mainWindow();
      QVERIFY(control<QAction>(w, "useRemaindersAction").isChecked());
      QVERIFY(!control<QAction>(w, "standardSheetsAction").isChecked());
      control<QAction>(w, "fewestSheetsAction").trigger();
      control<QAction>(w, "useRemaindersAction").trigger();
      control<QAction>(w, "standardSheetsAction").trigger();
      program.layoutViewer().planAndShow();
    }
    QCOMPARE(plan.received.size(), std::size_t{2});
    QCOMPARE(stockChoices(plan.received[0]), QStringLiteral("remainders"));
    QCOMPARE(stockChoices(plan.received[1]), QStringLiteral("standard sheets"));
    {
      Program again(dialogs, settings);
      QVERIFY(!control<QAction>(again.mainWindow(), "useRemaindersAction").isChecked());
      QVERIFY(control<QAction>(again.mainWindow(), "standardSheetsAction").isChecked());
      QCOMPARE(stockChoices(again.mainWindow().planOptions()), QStringLiteral("standard sheets"));
    }
    QVERIFY(dialogs.messages.empty());
  }

  void stopKeepsAWholeValidPlan() {
    PlanFixture f;
    writeSettings(f, "[Quorvane]\r\nFewest Sheets Seconds=3600\r\n");
    f.openWired(longJob());
    // Stop as soon as the plan works.
    QTimer stop;
    bool clicked = false;
    QObject::connect(&stop, &QTimer::timeout, [&] {
      if (clicked || !f.progress->running()) return;
      clicked = true;
      QTest::mouseClick(f.inProgress<QPushButton>("stopButton"), Qt::LeftButton);
    });
    stop.start(1);
    f.action("fewestSheetsAction").trigger();
    stop.stop();

    QVERIFY(clicked);
    QCOMPARE(f.viewerShown, 1);
    QVERIFY(f.progress->lastError() == nullptr);
    const RunResult result = *f.progress->lastResult();
    QVERIFY(result.fewestSheets);
    checkFilesHold(f, "obra.kpz", result);
    // Nothing is asked: the plan is whole however early it was stopped.
    QVERIFY(result.allPlaced());
    QCOMPARE(f.messageTexts(), std::vector<std::string>{});
    QCOMPARE(f.inProgress<QLabel>("sheetsLabel")->text().toStdString(), bestPlanText(result.sheets));
  }

  void aGreyedOutStopSaysWhy_data() {
    QTest::addColumn<bool>("fewestSheets");
    QTest::addColumn<QString>("running");  // Stop's tooltip while the run works
    QTest::addColumn<QString>("stopped");  // and once Stop was clicked
    const QString hint = QStringLiteral("Stop the search and keep the best plan found so far");
    QTest::newRow("per sheet") << false << QString() << QString();
    QTest::newRow("fewest sheets") << true << hint
                                   << hint + "\nStop is under way: the plan is being completed from the layouts found";
  }
  void aGreyedOutStopSaysWhy() {
    QFETCH(bool, fewestSheets);
    QFETCH(QString, running);
    QFETCH(QString, stopped);
    PlanFixture f;
    writeSettings(f, "[Quorvane]\r\nFewest Sheets Seconds=3600\r\n");
    f.openWired(longJob());
    QTimer stop;
    bool clicked = false;
    QString before, after;
    QObject::connect(&stop, &QTimer::timeout, [&] {
      if (clicked || !f.progress->running()) return;
      clicked = true;
      auto* b = f.inProgress<QPushButton>("stopButton");
      before = shownToolTip(b);
      QTest::mouseClick(b, Qt::LeftButton);
      after = shownToolTip(b);
    });
    stop.start(1);
    f.action(fewestSheets ? "fewestSheetsAction" : "optimizeAction").trigger();
    stop.stop();
    QVERIFY(clicked);
    QCOMPARE(before, running);
    QCOMPARE(after, stopped);
  }

  void theViewerShowsThePlansBound_data() {
    QTest::addColumn<int>("boundBelow");  // how many sheets the bound is below the plan; -1: no bound
    QTest::addColumn<int>("stock");       // a plan over the stock: 0 none, 1 new sheets of one size, 2 several
    QTest::addColumn<QString>("shown");
    QTest::newRow("proven") << 0 << 0 << QStringLiteral("Proven fewest: 2 sheets");
    QTest::newRow("one sheet above the bound") << 1 << 0 << QStringLiteral("Lower bound: 1 sheet");
    QTest::newRow("no bound") << -1 << 0 << QString();
    QTest::newRow("over the stock, proven") << 0 << 1 << QStringLiteral("Proven fewest: 1 new sheet");
    QTest::newRow("over the stock, no bound") << -1 << 1 << QString();
    QTest::newRow("over the stock, several sizes") << 1 << 2 << QStringLiteral("Lower bound: 4.47 m2 of new sheets");
  }
  void theViewerShowsThePlansBound() {
    QFETCH(int, boundBelow);
    QFETCH(int, stock);
    QFETCH(QString, shown);
    PlanFixture f;
    Job job = ninePieceJob();
    job.row(6) = PieceRow{2000, 1500, 1, 0, {}};  // a second sheet
    f.openWired(job);
    f.action("optimizeAction").trigger();
    // The per-sheet result kept as a plan with a bound would be.
    RunResult plan = *f.progress->lastResult();
    QCOMPARE(plan.sheets, int64_t{2});
    plan.fewestSheets = true;
    plan.lowerBound = boundBelow < 0 ? 0 : plan.sheets - boundBelow;
    if (stock > 0) {
      // The second sheet taken as a remainder of the store; the bound is in new sheets (or area).
      plan.overStock = true;
      plan.severalSizes = stock == 2;
      plan.newSheets = 1;
      plan.newArea = 4465200;
      plan.remaindersUsed = {RemainderUse{0, "R-1", 2440, 1830}};
      plan.lowerBound = boundBelow < 0 ? 0 : plan.newSheets - boundBelow;
      plan.areaLowerBound = plan.severalSizes ? 4465200 - boundBelow : 0;
    }
    applyRun(f.session, plan);

    f.action("modifyAction").trigger();
    QCOMPARE(f.viewerShown, 2);
    QCOMPARE(f.boundShown, shown);

    // Once a layout is erased the plan no longer stands, and its bound is not shown.
    f.exitViewer.stop();
    f.dialogs.answers = {MsgResult::Ok};
    bool hiddenAfterErase = false;
    QTimer::singleShot(0, &f.viewer->viewer, [&] {
      LayoutViewer& v = f.viewer->viewer;
      named<QPushButton>(v, "eraseButton")->click();
      hiddenAfterErase = named<QLineEdit>(v, "planBoundEdit")->isHidden();
      named<QPushButton>(v, "exitButton")->click();
    });
    f.action("modifyAction").trigger();
    QVERIFY(hiddenAfterErase);
    QCOMPARE(readQuoteFile(f.path("obra.kpz")).totalSheets, 1);
  }
};

QTEST_MAIN(FewestSheetsTest)
#include "fewest_sheets_test.moc"
