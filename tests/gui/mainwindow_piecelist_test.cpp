// The piece list's commands of the main window: rows inserted, deleted, moved and duplicated by
// their keys, the undo history of the grid and the job's fields, copy and paste of blocks of
// cells, the 150-row limit, and the piece list in and out as CSV.

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QUndoStack>

#include "core/model/jobcommands.h"
#include "mainwindow_fixture.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {

// The rows 1..n as "length|width|quantity|turn|description" lines.
QString rows(const PieceGrid& g, int n) {
  // Cell text is taken raw, leading blanks included, so the Turn column compares as "  Yes" or "
  // NO".
  QString out;
  for (int r = 1; r <= n; ++r) {
    // Column 0 is left out, and the bar follows each cell but the last. An empty row therefore
    // reads "||||": five cells, four bars.
    for (int c = 1; c < kGridColumns; ++c) out += g.cell(r, c) + (c + 1 < kGridColumns ? "|" : "");
    out += "\n";
  }
  return out;
}

// The first string goes to column 1. A list shorter than the row leaves the later columns as they
// were.
void fill(PieceGrid& g, int row, const QStringList& cells) {
  for (int c = 1; c <= cells.size(); ++c) g.setCell(row, c, cells[c - 1]);
}

}  // namespace

// Qt Test runs the private slots in the order declared here. Each slot builds its own
// MainWindowFixture, but the clipboard belongs to the whole application and carries over, so a
// slot that pastes must first put its own text there.
class MainWindowPieceListTest : public QObject {
  Q_OBJECT
 private slots:
  void rowCommandsByTheirKeysEachOneUndoStep();
  void typingAndJobFieldsUndoAndTheChangedMark();
  void aPastedBlockWithARefusedCellIsOneStepAndOneMessage();
  void copyGivesTheSelectedCellsAsTabSeparatedText();
  void theLastRowInUseStopsInsertDuplicateAndAPasteTooLong();
  void importReplacesTheRowsAndExportWritesThem();
  void theGridsContextMenuHoldsTheCommands();
};

void MainWindowPieceListTest::rowCommandsByTheirKeysEachOneUndoStep() {
  MainWindowFixture f;
  MainWindow& w = f.openShown();
  PieceGrid& g = f.grid();
  fill(g, 1, {"100", "10", "1", "  Yes", "a"});
  fill(g, 2, {"200", "20", "2", "  NO", "b"});
  fill(g, 3, {"300", "30", "3", "  Yes", "c"});
  // One row more than is filled, so that a row pushed down by an insert or a duplicate stays in
  // the comparison.
  const QString start = rows(g, 4);

  // The new row goes in above the cursor's row: 200 moves from row 2 to row 3, and the cursor
  // stays at (2, 3), now on the empty row.
  f.cursor(2, 3);
  f.key(Qt::Key_Insert, Qt::ControlModifier);
  QCOMPARE(rows(g, 4), QString("100|10|1|  Yes|a\n||||\n200|20|2|  NO|b\n300|30|3|  Yes|c\n"));
  QCOMPARE(g.row(), 2);
  QCOMPARE(g.col(), 3);
  QVERIFY(w.isModified());
  QCOMPARE(f.action("undoAction").text(), QStringLiteral("&Undo Insert Row 2"));
  f.key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(rows(g, 4), start);

  f.cursor(1, 1);
  f.key(Qt::Key_Delete, Qt::ControlModifier);
  QCOMPARE(rows(g, 3), QString("200|20|2|  NO|b\n300|30|3|  Yes|c\n||||\n"));
  f.key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(rows(g, 4), start);

  f.cursor(3, 5);
  f.key(Qt::Key_Up, Qt::ControlModifier);
  QCOMPARE(rows(g, 3), QString("100|10|1|  Yes|a\n300|30|3|  Yes|c\n200|20|2|  NO|b\n"));
  QCOMPARE(g.row(), 2);  // the cursor goes with its row
  // This is a second move and not an undo. The rows are back at the start, but the history now
  // holds two steps, which the run of undos further down counts on.
  f.key(Qt::Key_Down, Qt::AltModifier);
  QCOMPARE(rows(g, 4), start);
  QCOMPARE(g.row(), 3);

  // The copy goes in directly below its source and the cursor moves onto it, from row 1 to row 2.
  f.cursor(1, 2);
  f.key(Qt::Key_D, Qt::ControlModifier);
  QCOMPARE(rows(g, 4), QString("100|10|1|  Yes|a\n100|10|1|  Yes|a\n200|20|2|  NO|b\n300|30|3|  Yes|c\n"));
  QCOMPARE(g.row(), 2);

  // The selected rows go together; the history runs back and forth.
  g.selectBlock(2, 1, 3, 5);
  // Row 2 is the copy of 100 and row 3 is 200, so 300 comes up to row 2. Both rows go in one step,
  // named by its range.
  f.key(Qt::Key_Delete, Qt::ControlModifier);
  QCOMPARE(rows(g, 3), QString("100|10|1|  Yes|a\n300|30|3|  Yes|c\n||||\n"));
  QCOMPARE(f.action("undoAction").text(), QStringLiteral("&Undo Delete Rows 2-3"));
  // Four undos take back the block delete, the duplicate, the move down and the move up. The
  // earlier insert and delete are not among them: they were already undone, and QUndoStack
  // discards undone steps when a new one is pushed.
  f.key(Qt::Key_Z, Qt::ControlModifier);
  f.key(Qt::Key_Z, Qt::ControlModifier);
  f.key(Qt::Key_Z, Qt::ControlModifier);
  f.key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(rows(g, 4), start);
  // The first redo repeats the move up, which puts 300 above 200. Ctrl+Y then repeats the move
  // down and gives the starting rows again.
  f.key(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
  QCOMPARE(rows(g, 3), QString("100|10|1|  Yes|a\n300|30|3|  Yes|c\n200|20|2|  NO|b\n"));
  f.key(Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(rows(g, 4), start);
  QVERIFY(f.dialogs.messages.empty());
  // Plain Delete keeps its meaning in the grid: no row goes.
  f.cursor(1, 1);
  f.key(Qt::Key_Delete);
  QCOMPARE(rows(g, 4), start);
}

// The steps are counted from an empty history, so each undo below must meet exactly one edit:
// first the description, then the width, then the length.
void MainWindowPieceListTest::typingAndJobFieldsUndoAndTheChangedMark() {
  MainWindowFixture f;
  MainWindow& w = f.openShown();
  QUndoStack& history = w.undoStack();
  f.cursor(1, 1);
  // Return commits the text and goes on to the next cell, so 640 lands in Length and 5 in Width.
  // The two further Returns pass along the row without typing.
  f.type("640");
  f.key(Qt::Key_Return);
  QCOMPARE(f.grid().cell(1, 1), QStringLiteral("640"));
  f.type("5");
  f.key(Qt::Key_Return);
  f.key(Qt::Key_Return);
  f.key(Qt::Key_Return);
  QCOMPARE(f.grid().cell(1, 4), QStringLiteral("   "));  // an incomplete row's Turn check: no step of its own
  f.description().setFocus();
  f.type("Mesa");
  QCOMPARE(f.action("undoAction").text(), QStringLiteral("&Undo Edit Job Description"));
  QVERIFY(w.isModified());

  f.key(Qt::Key_Z, Qt::ControlModifier);  // the whole word typed in the field is one step
  QCOMPARE(f.description().text(), QString());
  QCOMPARE(f.action("undoAction").text(), QStringLiteral("&Undo Edit Row 1 Width"));
  f.key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(f.grid().cell(1, 2), QString());
  QCOMPARE(f.grid().cell(1, 1), QStringLiteral("640"));
  f.key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(f.grid().cell(1, 1), QString());
  // Three undos must empty the history. If the blanks written by the Turn check were a step, a
  // fourth undo would be left here.
  QVERIFY(!history.canUndo());
  QVERIFY(!w.isModified());  // back to the job as it was
  f.key(Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(f.grid().cell(1, 1), QStringLiteral("640"));
  QVERIFY(w.isModified());

  // An open cell editor's text is one more step, undone first.
  f.cursor(2, 1);
  f.type("55");
  f.key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(f.grid().cell(2, 1), QString());
  // If the open editor's text made no step of its own, the same Ctrl+Z would have reached the 640
  // below it.
  QCOMPARE(f.grid().cell(1, 1), QStringLiteral("640"));

  // Saving marks the point of no change; a new job starts a new history.
  f.dialogs.fileNames.push_back(f.file("mesa.kpz"));
  f.action("saveAsAction").trigger();
  QVERIFY(!w.isModified());
  f.action("undoAction").trigger();
  QCOMPARE(f.grid().cell(1, 1), QString());
  // With 640 undone the job is as empty as it was at the start, when it counted as unchanged. Now
  // it counts as changed, because the mark is measured from the last save; redoing 640 returns to
  // that point and clears it.
  QVERIFY(w.isModified());
  f.action("redoAction").trigger();
  QVERIFY(!w.isModified());
  f.action("newAction").trigger();
  QVERIFY(!history.canUndo() && !history.canRedo());
  QCOMPARE(f.action("undoAction").text(), QStringLiteral("&Undo"));
  QVERIFY(!f.action("undoAction").isEnabled());
  QVERIFY(!w.isModified());
}

void MainWindowPieceListTest::aPastedBlockWithARefusedCellIsOneStepAndOneMessage() {
  MainWindowFixture f;
  MainWindow& w = f.openShown();
  PieceGrid& g = f.grid();
  fill(g, 1, {"1", "1", "1", "  Yes", "keep"});
  const QString before = rows(g, 4);
  // Three rows as a spreadsheet copies them; the width of the second is over its limit.
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8("720\t560\t8\tyes\tLateral bajo\r\n"
                        "764\t3500\t4\tno\tPiso\r\n"
                        "396\t176\t6\tsi\tFrente caj\xc3\xb3n\r\n"));
  // The block is three rows by five columns, so from (2, 1) it covers rows 2 to 4 and leaves row 1
  // alone.
  f.cursor(2, 1);
  f.key(Qt::Key_V, Qt::ControlModifier);
  // "yes" and "si" both become "  Yes". Row 3 was pasted with "no" but shows three blanks: its
  // refused width leaves the row incomplete, and Turn is blanked with it.
  QCOMPARE(rows(g, 4), QString::fromUtf8("1|1|1|  Yes|keep\n"
                                         "720|560|8|  Yes|Lateral bajo\n"
                                         "764||4|   |Piso\n"
                                         "396|176|6|  Yes|Frente caj\xc3\xb3n\n"));
  // The message counts rows of the grid, not of the clipboard: the second pasted line landed in
  // row 3.
  QCOMPARE(f.messageTexts(),
           std::vector<std::string>{"This pasted value was refused and left empty: row 3 Width (\"3500\")."});
  QVERIFY(w.isModified());
  // First row, first column, last row, last column, in the order selectBlock takes them.
  QCOMPARE(g.selectedBlock(), (std::array<int, 4>{2, 1, 4, 5}));
  f.key(Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(rows(g, 4), before);
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
}

void MainWindowPieceListTest::copyGivesTheSelectedCellsAsTabSeparatedText() {
  MainWindowFixture f;
  f.openShown();
  PieceGrid& g = f.grid();
  fill(g, 1, {"100", "10", "1", "  Yes", "a"});
  fill(g, 2, {"200", "20", "2", "  NO", "b"});
  f.cursor(1, 1);
  g.selectBlock(1, 1, 2, 5);
  f.key(Qt::Key_C, Qt::ControlModifier);
  // The Turn cells lose their leading blanks on the way out, and the last row ends in a newline
  // too. Pasting puts the blanks back.
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100\t10\t1\tYes\ta\n200\t20\t2\tNO\tb\n"));
  // Pasted back under them, the rows come back as they were.
  f.cursor(3, 1);
  f.key(Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(rows(g, 4), QString("100|10|1|  Yes|a\n200|20|2|  NO|b\n100|10|1|  Yes|a\n200|20|2|  NO|b\n"));
  f.cursor(2, 2);
  f.key(Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("20\n"));
  QVERIFY(f.dialogs.messages.empty());
}

void MainWindowPieceListTest::theLastRowInUseStopsInsertDuplicateAndAPasteTooLong() {
  MainWindowFixture f;
  f.openShown();
  PieceGrid& g = f.grid();
  fill(g, 1, {"100", "10", "1", "  Yes", "a"});
  // Rows 2 to 149 are empty. What counts is whether row 150 is in use, since an insert would push
  // it off the end, and not how many rows are filled.
  g.setCell(150, kColDescription, QStringLiteral("last"));
  const GridCells before = g.cells();
  // Counted after the filling, so the check below holds whether or not setCell records steps.
  const int steps = f.window->undoStack().count();
  f.cursor(1, 1);
  f.key(Qt::Key_Insert);
  QCOMPARE(f.messageTexts(), std::vector<std::string>{"The list of pieces holds at most 150 rows, and its last row is "
                                                      "in use: there is no room for 1 more. Delete rows first."});
  f.key(Qt::Key_D, Qt::ControlModifier);
  QCOMPARE(f.dialogs.messages.size(), std::size_t{2});
  QVERIFY(g.cells() == before);
  QCOMPARE(f.window->undoStack().count(), steps);

  QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3\n"));
  // From row 149 there is room for 150 - 149 + 1 = 2 rows. The block has 3, the final newline
  // adding none, and it is refused whole instead of being cut to fit.
  f.cursor(149, 1);
  f.key(Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(
      f.dialogs.messages.back().text,
      std::string("The pasted block has 3 rows, and the list of pieces holds at most 150: from row 149 only 2 fit. "
                  "Nothing was pasted."));
  QVERIFY(g.cells() == before);
  // Once the last row is free, a row goes in.
  f.cursor(150, 1);
  f.key(Qt::Key_Delete, Qt::ControlModifier);
  f.cursor(1, 1);
  f.key(Qt::Key_Insert);
  QCOMPARE(g.cell(2, 1), QStringLiteral("100"));
  // Still the three messages from the refused insert, duplicate and paste, so this insert went
  // through without one.
  QCOMPARE(f.dialogs.messages.size(), std::size_t{3});
}

void MainWindowPieceListTest::importReplacesTheRowsAndExportWritesThem() {
  MainWindowFixture f;
  MainWindow& w = f.openShown();
  PieceGrid& g = f.grid();
  fill(g, 1, {"9", "9", "9", "  Yes", "old"});
  fill(g, 2, {"8", "8", "8", "  Yes", "old"});
  f.description().setText(QStringLiteral("Placard"));
  const QString before = rows(g, 3);

  // A semicolon-separated Windows-1252 file with a bad line: named, nothing taken.
  writeFile(f.file("bad.csv"), {'l', 'a', 'r', 'g', 'o', ';', 'a',  'n', 'c', 'h', 'o', ';', 'c', 'a',
                                'n', 't', 'i', 'd', 'a', 'd', '\n', '1', ';', '2', ';', 'x', '\n'});
  f.dialogs.fileNames.push_back(f.file("bad.csv"));
  f.action("importPiecesAction").trigger();
  QCOMPARE(f.messageTexts(), std::vector<std::string>{"bad.csv: Line 2, column 3 (quantity): \"x\" is not a whole "
                                                      "number\r\rNothing was imported."});
  QCOMPARE(rows(g, 3), before);

  // The quotes keep the semicolon inside the description. A hex escape takes in every hex digit
  // after it; here "n" and ";" end the escapes, but a following letter from a to f would need a
  // split literal.
  const std::string good =
      "Largo;Ancho;Cantidad;Girar;Descripci\xf3n\r\n"
      "2400;580;3;no;\"Lateral; alto\"\r\n"
      "580;200;4;s\xed;Frente caj\xf3n\r\n";
  writeFile(f.file("placard.csv"), std::vector<uint8_t>(good.begin(), good.end()));
  f.dialogs.fileNames.push_back(f.file("placard.csv"));
  f.action("importPiecesAction").trigger();
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
  // After an import the Turn cell of an unused row holds one blank, hence "||| |" and not "||||".
  QCOMPARE(rows(g, 3),
           QString::fromUtf8("2400|580|3|  NO|Lateral; alto\n580|200|4|  Yes|Frente caj\xc3\xb3n\n||| |\n"));
  QCOMPARE(f.description().text(), QStringLiteral("Placard"));
  QVERIFY(w.isModified());
  QCOMPARE(f.action("undoAction").text(), QStringLiteral("&Undo Import Pieces"));

  f.dialogs.fileNames.push_back(f.file("out.csv"));
  f.action("exportPiecesAction").trigger();
  QVERIFY(f.dialogs.fileDialogCaptions.contains(QStringLiteral("Export Pieces (CSV)")));
  const std::vector<uint8_t> written = fileBytes(f.file("out.csv"));
  // The export has its own format whatever was imported: English headings, commas and UTF-8.
  // "Lateral; alto" needs no quotes now that the comma separates, and empty rows are not written.
  QCOMPARE(std::string(written.begin(), written.end()), std::string("length,width,quantity,may-turn,description\r\n"
                                                                    "2400,580,3,no,Lateral; alto\r\n"
                                                                    "580,200,4,yes,Frente caj\xc3\xb3n\r\n"));

  // One undo brings both old rows back, so the whole import is a single step and the export added
  // none.
  f.action("undoAction").trigger();
  QCOMPARE(rows(g, 3), before);
  // A cancelled file dialog does nothing.
  f.action("importPiecesAction").trigger();
  QCOMPARE(rows(g, 3), before);
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
}

void MainWindowPieceListTest::theGridsContextMenuHoldsTheCommands() {
  MainWindowFixture f;
  f.open();
  // With this policy Qt builds the menu from the widget's own actions in their order, so the list
  // below fixes the order of the menu as well as its contents.
  QCOMPARE(f.grid().contextMenuPolicy(), Qt::ActionsContextMenu);
  QStringList names;
  for (const QAction* a : f.grid().actions())
    if (!a->isSeparator()) names << a->objectName();
  QCOMPARE(names, QStringList({"undoAction", "redoAction", "copyAction", "pasteAction", "insertRowAction",
                               "deleteRowAction", "moveRowUpAction", "moveRowDownAction", "duplicateRowAction"}));
}

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included after it, or
// the program does not link.
QTEST_MAIN(MainWindowPieceListTest)
#include "mainwindow_piecelist_test.moc"
