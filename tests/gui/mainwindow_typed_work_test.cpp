// The work a user types survives the optimizer and the viewer: rows typed but not saved are still on
// screen after a visit to the viewer, layouts made for an earlier piece list stay marked as such (also
// once the job is saved and opened again) and are never renumbered for another, and the rows the
// preparation removes or merges are named first and come back with Undo.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <deque>
#include <functional>
#include <memory>

#include "core/base/recordfile.h"
#include "core/model/jobcommands.h"
#include "core/model/jobfiles.h"
#include "core/model/layoutmatch.h"
#include "core/optimizer/prepare.h"
#include "core/viewer/addsheets.h"
#include "core/viewer/viewercommands.h"
#include "gui/mainwindow/piecegrid.h"
#include "gui/optimizer/progressdialog.h"
#include "mainwindow_fixture.h"
#include "viewer_test_support.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {

// Two rows on 2440 x 1830 sheets, cut width 3, with descriptions: two layouts.
Job twoRowJob() {
  Job job = cabinetJob();
  job.row(1) = PieceRow{1200, 800, 6, 1, {}};
  job.row(1).description.set("puerta");
  job.row(2) = PieceRow{600, 400, 3, 1, {}};
  job.row(2).description.set("balda");
  return job;
}

// A main window wired to the real progress window and viewer. While the viewer is up, the next of
// `inViewer` runs on it, then the viewer is left through Exit.
struct WiredFixture : MainWindowFixture {
  std::unique_ptr<ProgressDialog> progress;
  std::unique_ptr<ViewerSetUp> viewer;
  QTimer poll;
  std::deque<std::function<void(LayoutViewer&)>> inViewer;
  int viewerShown = 0;
  QString viewerCaption;

  MainWindow& openWired(const Job& job) {
    writeQuoteFile(path("obra.kpz"), job);
    MainWindow& w = openShown();
    progress = std::make_unique<ProgressDialog>(ctx, &w);
    viewer = std::make_unique<ViewerSetUp>(ctx, viewerRunThrough(*progress));
    w.links.optimizeAndShow = [this](const QString& dir, uint16_t targetYield) {
      viewer->viewer.setProgramDir(dir.toStdString());
      viewer->viewer.setTargetYield(targetYield);
      viewer->viewer.optimizeAndShow();
    };
    w.links.showViewer = [this](const QString&, uint16_t) { viewer->viewer.exec(); };
    w.loadJob(path("obra.kpz"));
    QObject::connect(&poll, &QTimer::timeout, [this] {
      LayoutViewer& v = viewer->viewer;
      if (QApplication::activeModalWidget() != &v) return;
      ++viewerShown;
      if (!inViewer.empty()) {
        auto step = std::move(inViewer.front());
        inViewer.pop_front();
        step(v);
      }
      viewerCaption = v.windowTitle();
      named<QPushButton>(v, "exitButton")->click();
    });
    poll.start(20);
    return w;
  }
  void typeRow(int row, const char* length, const char* width, const char* quantity) {
    QApplication::setActiveWindow(window.get());  // back from the viewer
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("main window did not become active");
    cursor(row, kColLength);
    type(QString::fromLatin1(length));
    key(Qt::Key_Return);
    type(QString::fromLatin1(width));
    key(Qt::Key_Return);
    type(QString::fromLatin1(quantity));
    key(Qt::Key_Return);
  }
  bool totalsNoticeShown() const { return window->findChild<QLabel*>("totalsNoticeLabel")->isVisible(); }
  std::vector<Placement> layouts() const { return readLayoutFile(path("obra.OPT")); }
};

// Every record's piece type names an entry of its own size in the table of the job as prepared.
bool numberedForJob(const Job& job, const std::vector<Placement>& records) {
  const PreparedJob prepared = prepareJob(job);
  if (!prepared) return false;
  for (const Placement& r : records) {
    const PieceType& t = prepared.pieceTypes[r.pieceType];
    if (t.length != r.pieceLength || t.width != r.pieceWidth) return false;
  }
  return true;
}

}  // namespace

class MainWindowTypedWorkTest : public QObject {
  Q_OBJECT
 private slots:
  void aRowTypedBeforeModifyIsStillThereAfterTheViewer();
  void layoutsOfAnEarlierListStayMarkedOnceSaved();
  void theViewerAsksBeforeErasingAndAddsNoSheetsToThem();
  void optimizeNamesMergedRowsAndUndoBringsTheTypedListBack();
  void theTotalsSayWhenTheyBelongToAnEarlierList();
  void addingSheetsNamesTheRowsItsPreparationChanges();
  void modifyIsOffUnderANameWithoutLayouts();
};

void MainWindowTypedWorkTest::aRowTypedBeforeModifyIsStillThereAfterTheViewer() {
  WiredFixture f;
  MainWindow& w = f.openWired(twoRowJob());
  f.action("optimizeAction").trigger();
  QCOMPARE(f.viewerShown, 1);
  QVERIFY(w.modifyEnabled());
  const Job optimized = readQuoteFile(f.path("obra.kpz"));

  // Row 3 typed, not saved; Modify asks, No shows the layouts as they are.
  f.typeRow(3, "500", "400", "2");
  QVERIFY(w.isModified());
  f.dialogs.messages.clear();
  f.dialogs.answers.push_back(MsgResult::No);
  f.action("modifyAction").trigger();
  QCOMPARE(f.viewerShown, 2);
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
  QVERIFY(f.dialogs.messages[0].text.rfind("The layouts were made for an earlier version of the job.", 0) == 0);

  // The typed row is still on screen, the job still marked as changed, its file as the run left it.
  QCOMPARE(f.grid().cell(3, kColLength), QStringLiteral("500"));
  QCOMPARE(f.grid().cell(3, kColQuantity), QStringLiteral("2"));
  QVERIFY(w.isModified());
  QVERIFY(readQuoteFile(f.path("obra.kpz")) == optimized);
  QVERIFY(f.totalsNoticeShown());
  // And it is saved with the job.
  f.action("saveAction").trigger();
  QCOMPARE(readQuoteFile(f.path("obra.kpz")).row(3).length, uint16_t{500});

  // An erase in the viewer reaches the totals, and the typed work stays.
  f.typeRow(4, "300", "300", "1");
  f.dialogs.answers.push_back(MsgResult::No);   // go on with the layouts
  f.dialogs.answers.push_back(MsgResult::Yes);  // erase one of them anyway
  f.dialogs.answers.push_back(MsgResult::Ok);   // the erase question
  const uint16_t layoutsBefore = readQuoteFile(f.path("obra.kpz")).layouts;
  f.inViewer.push_back([](LayoutViewer& v) { named<QPushButton>(v, "eraseButton")->click(); });
  f.action("modifyAction").trigger();
  QCOMPARE(readQuoteFile(f.path("obra.kpz")).layouts, uint16_t(layoutsBefore - 1));
  QCOMPARE(f.grid().cell(4, kColLength), QStringLiteral("300"));
  QVERIFY(w.isModified());
  QCOMPARE(f.totals()[0]->text(), QString::fromStdString(totalsTexts(readQuoteFile(f.path("obra.kpz")))[0]));
}

void MainWindowTypedWorkTest::layoutsOfAnEarlierListStayMarkedOnceSaved() {
  WiredFixture f;
  MainWindow& w = f.openWired(twoRowJob());
  f.action("optimizeAction").trigger();
  const std::vector<Placement> made = f.layouts();
  QVERIFY(numberedForJob(readQuoteFile(f.path("obra.kpz")), made));

  // A row that sorts before the others moves their place in the piece-type table.
  f.typeRow(3, "2000", "900", "1");
  f.action("saveAction").trigger();
  const Job saved = readQuoteFile(f.path("obra.kpz"));
  QVERIFY(!numberedForJob(saved, made));

  // Modify, No, Exit; then again, with the job opened anew in between: the question every time, the
  // quote file never prepared for these layouts, the layout file untouched.
  for (int visit = 0; visit < 3; ++visit) {
    if (visit == 2) w.loadJob(f.path("obra.kpz"));
    f.dialogs.messages.clear();
    f.dialogs.answers.push_back(MsgResult::No);
    f.action("modifyAction").trigger();
    QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
    QVERIFY(f.dialogs.messages[0].text.rfind("The layouts were made for an earlier version of the job.", 0) == 0);
    QVERIFY(f.viewerCaption.endsWith(QStringLiteral(" (made for an earlier version of the job)")));
    QVERIFY(readQuoteFile(f.path("obra.kpz")) == saved);
    QVERIFY(f.layouts() == made);
    QVERIFY(f.totalsNoticeShown());
  }
  // The viewer finds each piece's row by its own size, never by the moved entry.
  const Job savedPrepared = prepareJob(saved).job;
  const PieceTypeTable table = buildPieceTypeTable(savedPrepared);
  for (const Placement& r : made) {
    const int row = pieceRowOf(table, r);
    QVERIFY(row >= 1);
    const PieceRow& p = savedPrepared.row(row);
    QVERIFY((p.length + 3 == r.pieceLength && p.width + 3 == r.pieceWidth) ||
            (p.width + 3 == r.pieceLength && p.length + 3 == r.pieceWidth));
  }
  // Optimizing again makes them the job's own.
  f.action("optimizeAction").trigger();
  QVERIFY(numberedForJob(readQuoteFile(f.path("obra.kpz")), f.layouts()));
  QVERIFY(!f.totalsNoticeShown());
  f.dialogs.messages.clear();
  f.action("modifyAction").trigger();
  QVERIFY(f.dialogs.messages.empty());
}

void MainWindowTypedWorkTest::theViewerAsksBeforeErasingAndAddsNoSheetsToThem() {
  WiredFixture f;
  f.openWired(twoRowJob());
  f.action("optimizeAction").trigger();
  f.typeRow(3, "2000", "900", "1");
  f.action("saveAction").trigger();
  const std::vector<Placement> made = f.layouts();
  QVERIFY(readQuoteFile(f.path("obra.kpz")).layouts >= 2);
  const std::vector<uint8_t> quote = fileBytes(f.file("obra.kpz"));

  // Erase answered No to the first question: nothing changes.
  f.dialogs.messages.clear();
  f.dialogs.answers = {MsgResult::No, MsgResult::No};
  f.inViewer.push_back([](LayoutViewer& v) { named<QPushButton>(v, "eraseButton")->click(); });
  f.action("modifyAction").trigger();
  QCOMPARE(f.dialogs.messages.size(), std::size_t{2});
  QVERIFY(f.dialogs.messages[1].buttons == MsgButtons::YesNo);
  QVERIFY(f.dialogs.messages[1].text.find("Erase this layout anyway?") != std::string::npos);
  QVERIFY(f.layouts() == made);
  QCOMPARE(fileBytes(f.file("obra.kpz")), quote);

  // Yes and OK erase it; the pieces it held are left over, but no sheets are added for them: which
  // pieces they are cannot be told from layouts of another piece list.
  f.dialogs.messages.clear();
  f.dialogs.answers = {MsgResult::No, MsgResult::Yes, MsgResult::Ok, MsgResult::Ok};
  f.inViewer.push_back([](LayoutViewer& v) {
    named<QPushButton>(v, "eraseButton")->click();
    QVERIFY(named<QPushButton>(v, "addSheetsButton")->isEnabled());
    named<QPushButton>(v, "addSheetsButton")->click();
  });
  f.action("modifyAction").trigger();
  QCOMPARE(f.dialogs.messages.size(), std::size_t{4});
  QCOMPARE(f.dialogs.messages[2].text, std::string(kEraseQuestion));
  QVERIFY(f.dialogs.messages[3].text.find("no sheets are added") != std::string::npos);
  for (const auto& m : f.dialogs.messages) QVERIFY(m.text != kUpsMessage);
  const std::vector<Placement> left = f.layouts();
  QVERIFY(left.size() < made.size());
  QVERIFY(!fileExists(f.path("opt.tmp")) || readLayoutFile(f.path("opt.tmp")).empty());
  // The job keeps what tells its layouts apart: they are still of an earlier version.
  QCOMPARE(readQuoteFile(f.path("obra.kpz")).totalPieces, Job::fromBytes(quote.data()).totalPieces);
  QVERIFY(f.totalsNoticeShown());
}

void MainWindowTypedWorkTest::optimizeNamesMergedRowsAndUndoBringsTheTypedListBack() {
  WiredFixture f;
  MainWindow& w = f.openWired(twoRowJob());
  // Row 3 the same piece as row 1 with a description of its own; row 4 without a quantity.
  f.typeRow(3, "1200", "800", "1");
  f.grid().setCell(3, kColDescription, "puerta alta");
  f.grid().setCell(4, kColLength, "700");
  f.grid().setCell(4, kColDescription, "zócalo");
  const GridCells typed = f.grid().cells();
  const std::string question =
      "Row 4 is incomplete (length, width or quantity missing) and will be removed from the job.\r"
      "Rows 1 and 3 are the same piece and will be merged into row 1; the description of row 3 goes.\r\r"
      "Optimize with these changes?\rCancel keeps the list as typed; after the optimization, Undo brings it back.";

  // Cancel keeps the job as typed and writes nothing.
  const std::vector<uint8_t> before = fileBytes(f.file("obra.kpz"));
  f.dialogs.answers = {MsgResult::Cancel};
  f.action("optimizeAction").trigger();
  QCOMPARE(f.messageTexts(), std::vector<std::string>{question});
  QVERIFY(f.grid().cells() == typed);
  QCOMPARE(fileBytes(f.file("obra.kpz")), before);
  QCOMPARE(f.viewerShown, 0);

  // OK, and No to saving under another name: optimized as prepared.
  f.dialogs.messages.clear();
  f.dialogs.answers = {MsgResult::Ok, MsgResult::No};
  f.action("optimizeAction").trigger();
  QCOMPARE(f.viewerShown, 1);
  QCOMPARE(f.grid().cell(1, kColQuantity), QStringLiteral("7"));
  QCOMPARE(f.grid().cell(3, kColLength), QString());
  QVERIFY(!w.isModified());
  QVERIFY(!f.totalsNoticeShown());

  // Undo: the list as typed, descriptions and all; the layouts now belong to an earlier version.
  QVERIFY(w.undoStack().canUndo());
  f.action("undoAction").trigger();
  QVERIFY(f.grid().cells() == typed);
  QCOMPARE(f.grid().cell(4, kColDescription), QStringLiteral("zócalo"));
  QVERIFY(w.isModified());
  QVERIFY(f.totalsNoticeShown());
  f.dialogs.messages.clear();
  f.dialogs.answers = {MsgResult::Cancel};
  f.action("modifyAction").trigger();
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
  QVERIFY(f.dialogs.messages[0].text.rfind("The layouts were made for an earlier version of the job.", 0) == 0);
  // Redo: the list as optimized again.
  f.action("redoAction").trigger();
  QCOMPARE(f.grid().cell(1, kColQuantity), QStringLiteral("7"));
  QVERIFY(!w.isModified());
  QVERIFY(!f.totalsNoticeShown());
}

void MainWindowTypedWorkTest::theTotalsSayWhenTheyBelongToAnEarlierList() {
  WiredFixture f;
  MainWindow& w = f.openWired(twoRowJob());
  QVERIFY(!f.totalsNoticeShown());  // no layouts yet
  f.action("optimizeAction").trigger();
  QVERIFY(!f.totalsNoticeShown());
  const QString sheets = f.totals()[0]->text();

  struct Case {
    const char* what;
    std::function<void()> edit;
    bool stale;
  };
  const std::vector<Case> cases = {
      {"a description", [&] { f.grid().setCell(1, kColDescription, "otra"); }, false},
      {"a length typed alone at the end", [&] { f.typeRow(3, "700", "", ""); }, false},
      {"a quantity", [&] { f.grid().setCell(2, kColQuantity, "4"); }, true},
      {"a row deleted",
       [&] {
         f.cursor(1, kColLength);
         f.action("deleteRowAction").trigger();
       },
       true},
      {"a row inserted before the others",
       [&] {
         f.cursor(1, kColLength);
         f.action("insertRowAction").trigger();
       },
       true},
      // The layouts hold the same pieces, each found by its own size under its new number.
      {"rows moved",
       [&] {
         f.cursor(2, kColLength);
         f.action("moveRowUpAction").trigger();
       },
       false},
      {"the cut width", [&] { f.spin("cutWidthSpin").setValue(4); }, true},
  };
  for (const Case& c : cases) {
    w.loadJob(f.path("obra.kpz"));
    QVERIFY2(!f.totalsNoticeShown(), c.what);
    c.edit();
    QVERIFY2(f.totalsNoticeShown() == c.stale, c.what);
    QCOMPARE(f.totals()[0]->text(), sheets);  // the figures stay, marked
    if (c.stale) {
      f.action("undoAction").trigger();
      QVERIFY2(!f.totalsNoticeShown(), c.what);
    }
  }
  // A new job has no totals to mark.
  w.loadJob(f.path("obra.kpz"));
  f.grid().setCell(2, kColQuantity, "4");
  QVERIFY(f.totalsNoticeShown());
  f.dialogs.answers = {MsgResult::No};
  f.action("newAction").trigger();
  QVERIFY(!f.totalsNoticeShown());
}

void MainWindowTypedWorkTest::addingSheetsNamesTheRowsItsPreparationChanges() {
  WiredFixture f;
  f.openWired(twoRowJob());
  f.action("optimizeAction").trigger();
  // Saved after the optimization with an incomplete row at the end: the layouts are still the job's.
  f.typeRow(3, "500", "", "");
  f.action("saveAction").trigger();
  const std::vector<uint8_t> quote = fileBytes(f.file("obra.kpz"));
  const std::string question =
      "Row 3 is incomplete (length, width or quantity missing) and will be removed from the job.\r\r"
      "Add sheets with these changes? Cancel changes nothing.";
  // A layout erased, then sheets added for its pieces: the question first; Cancel adds nothing and
  // keeps the row. Back in the main window the job is read again, which asks the same of its layouts.
  f.dialogs.messages.clear();
  f.dialogs.answers = {MsgResult::Ok, MsgResult::Cancel, MsgResult::Cancel};
  f.inViewer.push_back([](LayoutViewer& v) {
    named<QPushButton>(v, "eraseButton")->click();
    named<QPushButton>(v, "addSheetsButton")->click();
  });
  f.action("modifyAction").trigger();
  QCOMPARE(f.dialogs.messages.size(), std::size_t{3});
  QCOMPARE(f.dialogs.messages[1].text, question);
  QVERIFY(f.dialogs.messages[1].buttons == MsgButtons::OkCancel);
  QVERIFY(f.dialogs.messages[2].text.find("Open the layouts without it?") != std::string::npos);
  QCOMPARE(f.grid().cell(3, kColLength), QStringLiteral("500"));
  const Job erased = readQuoteFile(f.path("obra.kpz"));
  QCOMPARE(erased.row(3).length, uint16_t{500});
  QVERIFY(erased.piecesUsed < erased.totalPieces);
  QVERIFY(fileBytes(f.file("obra.kpz")) != quote);  // the erase itself was written
}

void MainWindowTypedWorkTest::modifyIsOffUnderANameWithoutLayouts() {
  WiredFixture f;
  MainWindow& w = f.openWired(twoRowJob());
  f.action("optimizeAction").trigger();
  QVERIFY(w.modifyEnabled());
  // A piece larger than the sheet, saved under a new name by Optimize's question: the preparation
  // refuses the job, which has no layouts under that name.
  f.typeRow(3, "2500", "2000", "1");
  f.dialogs.messages.clear();
  f.dialogs.answers = {MsgResult::Yes};
  f.dialogs.fileNames.push_back(f.file("obra2.kpz"));
  f.action("optimizeAction").trigger();
  QCOMPARE(f.dialogs.messages.size(), std::size_t{2});
  QVERIFY(f.dialogs.messages[1].text.rfind("Esta pieza es más grande que la lámina", 0) == 0);
  QVERIFY(fileExists(f.path("obra2.kpz")));
  QVERIFY(!fileExists(f.path("obra2.OPT")));
  QVERIFY(!w.modifyEnabled());
  QVERIFY(!f.action("modifyAction").isEnabled());
}

QTEST_MAIN(MainWindowTypedWorkTest)
#include "mainwindow_typed_work_test.moc"
