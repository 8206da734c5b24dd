// The main window before it prepares a job or uses its layouts: Optimize names the rows that the
// preparation leaves out before anything is asked or written, and Modify and Print Optimization
// offer to optimize again when the layouts were made for an earlier version of the job.

#include <QTest>
#include <QToolButton>

#include "core/base/recordfile.h"
#include "core/model/jobcommands.h"
#include "core/model/jobfiles.h"
#include "core/model/layoutmatch.h"
#include "core/model/records.h"
#include "mainwindow_fixture.h"
#include "placements.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {

// Two pieces of 1200 x 800 on one 2440 x 1830 sheet, cut width 3, and its one layout.
Job layoutJob() {
  Job job = cabinetJob();
  job.row(1) = PieceRow{1200, 800, 2, 1, {}};
  job.row(2) = PieceRow{600, 400, 1, 1, {}};
  job.totalPieces = 3;
  job.layouts = 1;
  job.totalSheets = 1;
  return job;
}

std::vector<Placement> layoutRecords() {
  const Placement big = qv::test::placement(1, 1, 1, 1, 1203, 803, 2, 1, 2440, 1830);
  Placement small = big;
  small.pieceType = 3;
  small.piecesPerRow = 1;
  small.pieceLength = 603;
  small.pieceWidth = 403;
  return {big, small};
}

// A main window with the job and its layouts loaded (Modify on), and the windows it opens counted.
struct LayoutsFixture : MainWindowFixture {
  int optimized = 0;
  int viewed = 0;
  int printed = 0;
  std::vector<uint8_t> quoteBytes;
  std::vector<uint8_t> layoutBytes;

  MainWindow& openJob(const Job& job = layoutJob()) {
    writeQuoteFile(path("obra.kpz"), job);
    writeLayoutFile(path("obra.OPT"), layoutRecords());
    MainWindow& w = openShown();
    w.links.optimizeAndShow = [this](const QString&, uint16_t) { ++optimized; };
    w.links.showViewer = [this](const QString&, uint16_t) { ++viewed; };
    w.links.printLayouts = [this] { ++printed; };
    w.loadJob(path("obra.kpz"));
    quoteBytes = fileBytes(file("obra.kpz"));
    layoutBytes = fileBytes(file("obra.OPT"));
    return w;
  }
  bool filesUnchanged() const {
    return fileBytes(file("obra.kpz")) == quoteBytes && fileBytes(file("obra.OPT")) == layoutBytes;
  }
};

std::string staleText(LayoutMismatch m) {
  return "The layouts were made for an earlier version of the job.\r" + layoutMismatchText(m) + "\r\rOptimize again?";
}

enum class Change { None, Description, Turn, Quantity, NewRow, CutWidth, Sheet };

// Changes the job on screen as a user would, without saving it.
void changeJob(LayoutsFixture& f, Change c) {
  switch (c) {
    case Change::None: break;
    case Change::Description: f.description().setText("Armario grande"); break;
    case Change::Turn: f.grid().setCell(1, kColTurn, kTurnNo); break;
    case Change::Quantity: f.grid().setCell(1, kColQuantity, "3"); break;
    case Change::NewRow:
      f.grid().setCell(3, kColLength, "300");
      f.grid().setCell(3, kColWidth, "200");
      f.grid().setCell(3, kColQuantity, "4");
      break;
    case Change::CutWidth: f.spin("cutWidthSpin").setValue(2); break;
    case Change::Sheet:
      f.window->links.chooseSheet = [](SheetChoice& s) {
        s = SheetChoice{2750, 1830, "MDF", "18 mm"};
        return true;
      };
      f.button("changeSheetButton").click();
      break;
  }
}

}  // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(LayoutMismatch)
Q_DECLARE_METATYPE(MsgResult)

class MainWindowLayoutsTest : public QObject {
  Q_OBJECT
 private slots:
  void optimizeNamesIncompleteRowsBeforeAnything();
  void optimizeWithoutIncompleteRowsGoesOnAsBefore();
  void optimizeStopsWhenTheNewNameIsNotGiven();
  void staleLayoutsAreNamedBeforeTheyAreUsed_data();
  void staleLayoutsAreNamedBeforeTheyAreUsed();
  void staleLayoutsOptimizedAgain();
  void aBadDateDoesNotStopTheCheck();
};

void MainWindowLayoutsTest::optimizeNamesIncompleteRowsBeforeAnything() {
  LayoutsFixture f;
  MainWindow& w = f.openJob();
  // A width and a quantity without a length, a length alone, and a changed description.
  f.grid().setCell(3, kColWidth, "500");
  f.grid().setCell(3, kColQuantity, "2");
  f.grid().setCell(7, kColLength, "900");
  f.description().setText("Armario con baldas");
  f.description().setFocus();
  const std::string question =
      "Rows 3 and 7 are incomplete (length, width or quantity missing) and will be removed from the job.\r\r"
      "Optimize without them?\rCancel keeps the list as typed; after the optimization, Undo brings it back.";

  // Cancel: nothing is asked after it, nothing is written, the cursor waits on the first gap.
  f.dialogs.answers.push_back(MsgResult::Cancel);
  f.button("optimizeButton").click();
  QCOMPARE(f.messageTexts(), std::vector<std::string>{question});
  QVERIFY(f.dialogs.messages[0].buttons == MsgButtons::OkCancel);
  QVERIFY(f.dialogs.fileDialogCaptions.isEmpty());
  QVERIFY(f.filesUnchanged());
  QCOMPARE(f.optimized, 0);
  QCOMPARE(f.grid().row(), 3);
  QCOMPARE(f.grid().col(), kColLength);
  QVERIFY(f.grid().owns(QApplication::focusWidget()));
  QCOMPARE(f.grid().cell(3, kColWidth), QStringLiteral("500"));
  QCOMPARE(f.grid().cell(7, kColLength), QStringLiteral("900"));
  QVERIFY(w.isModified());

  // OK: the save question as before, then the preparation without those rows.
  f.dialogs.messages.clear();
  f.dialogs.answers.push_back(MsgResult::Ok);
  f.dialogs.answers.push_back(MsgResult::No);
  f.action("optimizeAction").trigger();
  QCOMPARE(f.messageTexts(), (std::vector<std::string>{question, kSaveAsQuestion}));
  QCOMPARE(f.optimized, 1);
  const Job saved = readQuoteFile(f.path("obra.kpz"));
  QCOMPARE(saved.description.str(), std::string("Armario con baldas"));
  QCOMPARE(saved.row(1).length, uint16_t{1200});
  QCOMPARE(saved.row(2).length, uint16_t{600});
  for (int r = 3; r <= kMaxRows; ++r) QVERIFY(saved.row(r).length == 0 && saved.row(r).width == 0);
  QCOMPARE(saved.totalPieces, uint16_t{3});
}

void MainWindowLayoutsTest::optimizeWithoutIncompleteRowsGoesOnAsBefore() {
  LayoutsFixture f;
  f.openJob();
  f.grid().setCell(3, kColDescription, "sólo una nota");  // no numbers: not an incomplete row
  f.button("optimizeButton").click();
  QVERIFY(f.dialogs.messages.empty());
  QCOMPARE(f.optimized, 1);
}

void MainWindowLayoutsTest::optimizeStopsWhenTheNewNameIsNotGiven() {
  LayoutsFixture f;
  MainWindow& w = f.openJob();
  f.grid().setCell(1, kColQuantity, "5");
  f.description().setText("otra versión");
  // Yes to saving under another name, then the save dialog cancelled: the job's own file is not
  // written over by the preparation either.
  f.dialogs.answers.push_back(MsgResult::Yes);
  f.button("optimizeButton").click();
  QCOMPARE(f.messageTexts(), std::vector<std::string>{kSaveAsQuestion});
  QCOMPARE(f.dialogs.fileDialogCaptions, QStringList{"Grabar archivo de Cotización"});
  QVERIFY(f.filesUnchanged());
  QCOMPARE(f.optimized, 0);
  QVERIFY(w.isModified());
  QCOMPARE(f.grid().cell(1, kColQuantity), QStringLiteral("5"));
  // With a name: saved under it, then optimized there; the first file stays as it was.
  f.dialogs.answers.push_back(MsgResult::Yes);
  f.dialogs.fileNames.push_back(f.file("obra2.kpz"));
  f.button("optimizeButton").click();
  QCOMPARE(f.optimized, 1);
  QCOMPARE(readQuoteFile(f.path("obra2.kpz")).row(1).quantity, uint16_t{5});
  QVERIFY(f.filesUnchanged());
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - obra2.kpz"));
}

void MainWindowLayoutsTest::staleLayoutsAreNamedBeforeTheyAreUsed_data() {
  QTest::addColumn<Change>("change");
  QTest::addColumn<bool>("print");  // Print Optimization, else Modify
  QTest::addColumn<MsgResult>("answer");
  QTest::addColumn<LayoutMismatch>("mismatch");
  struct Row {
    const char* name;
    Change change;
    LayoutMismatch mismatch;
  };
  const Row rows[] = {
      {"unchanged", Change::None, LayoutMismatch::None},
      {"description", Change::Description, LayoutMismatch::None},
      {"turn", Change::Turn, LayoutMismatch::RowNumbers},  // the table of piece types changes
      {"quantity", Change::Quantity, LayoutMismatch::PieceTotal},
      {"new row", Change::NewRow, LayoutMismatch::PieceTotal},
      {"cut width", Change::CutWidth, LayoutMismatch::PieceSize},
      {"sheet", Change::Sheet, LayoutMismatch::Sheet},
  };
  for (const Row& r : rows) {
    for (bool print : {false, true}) {
      const char* command = print ? "print" : "modify";
      QTest::addRow("%s, %s, no", r.name, command) << r.change << print << MsgResult::No << r.mismatch;
      if (r.mismatch != LayoutMismatch::None)
        QTest::addRow("%s, %s, cancel", r.name, command) << r.change << print << MsgResult::Cancel << r.mismatch;
    }
  }
}

void MainWindowLayoutsTest::staleLayoutsAreNamedBeforeTheyAreUsed() {
  QFETCH(Change, change);
  QFETCH(bool, print);
  QFETCH(MsgResult, answer);
  QFETCH(LayoutMismatch, mismatch);
  LayoutsFixture f;
  MainWindow& w = f.openJob();
  QVERIFY(w.modifyEnabled());
  QVERIFY(f.dialogs.messages.empty());
  changeJob(f, change);
  f.dialogs.answers.push_back(answer);
  if (print)
    f.button("printButton").click();
  else
    f.button("modifyButton").click();

  const bool stale = mismatch != LayoutMismatch::None;
  if (stale) {
    QCOMPARE(f.messageTexts(), std::vector<std::string>{staleText(mismatch)});
    QVERIFY(f.dialogs.messages[0].buttons == MsgButtons::YesNoCancel);
    QVERIFY(f.dialogs.messages[0].icon == MsgIcon::Warning);
  } else {
    QVERIFY(f.dialogs.messages.empty());
  }
  const int opened = answer == MsgResult::Cancel ? 0 : 1;
  QCOMPARE(print ? f.printed : f.viewed, opened);
  QCOMPARE(print ? f.viewed : f.printed, 0);
  QCOMPARE(f.optimized, 0);
  QVERIFY(f.filesUnchanged());
  if (answer == MsgResult::Cancel && change == Change::Quantity)
    QCOMPARE(f.grid().cell(1, kColQuantity), QStringLiteral("3"));  // the change is still on screen
}

void MainWindowLayoutsTest::staleLayoutsOptimizedAgain() {
  struct Case {
    Change change;
    bool print;
  };
  for (const Case c : {Case{Change::CutWidth, false}, Case{Change::Sheet, true}, Case{Change::Quantity, true}}) {
    LayoutsFixture f;
    MainWindow& w = f.openJob();
    changeJob(f, c.change);
    const bool asksToSave = w.isModified();       // a new sheet marks the job as changed
    f.dialogs.answers.push_back(MsgResult::Yes);  // optimize again
    f.dialogs.answers.push_back(MsgResult::No);   // and keep the job's name
    f.button(c.print ? "printButton" : "modifyButton").click();
    // The normal Optimize path: its save question when the job has changed, the preparation, the run.
    QVERIFY(!f.dialogs.messages.empty());
    QVERIFY(f.dialogs.messages[0].text.rfind("The layouts were made for an earlier version", 0) == 0);
    QCOMPARE(f.dialogs.messages.size(), std::size_t{asksToSave ? 2u : 1u});
    if (asksToSave) QCOMPARE(f.dialogs.messages[1].text, std::string(kSaveAsQuestion));
    QCOMPARE(f.optimized, 1);
    QCOMPARE(f.viewed + f.printed, 0);
    const Job saved = readQuoteFile(f.path("obra.kpz"));
    switch (c.change) {
      case Change::CutWidth: QCOMPARE(int(saved.cutWidth), 2); break;
      case Change::Sheet: QCOMPARE(saved.sheetLength, uint16_t{2750}); break;
      case Change::Quantity: QCOMPARE(saved.totalPieces, uint16_t{4}); break;
      default: break;
    }
  }
}

void MainWindowLayoutsTest::aBadDateDoesNotStopTheCheck() {
  LayoutsFixture f;
  f.openJob();
  f.date().setText("31/02/2000");
  changeJob(f, Change::CutWidth);
  f.dialogs.answers.push_back(MsgResult::No);
  f.button("modifyButton").click();
  QCOMPARE(f.messageTexts(), std::vector<std::string>{staleText(LayoutMismatch::PieceSize)});
  QCOMPARE(f.viewed, 1);
}

QTEST_MAIN(MainWindowLayoutsTest)
#include "mainwindow_layouts_test.moc"
