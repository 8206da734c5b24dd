// The piece grid of the main window: key filter, Enter and Tab navigation, cell checks, the date
// check, the changed-job mark and clearing the job.

#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "core/model/jobcommands.h"
#include "mainwindow_fixture.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {
// The dialog texts are compared in full with these strings, so the wording, the accents and the \r
// that parts the two lines all count. The number in each one is the largest value its column
// accepts: 4000, 3000 and 1000.
const char* kLengthMsg = "El largo de la pieza es muy grande\rEl tamaño máximo es 4000 mm";
const char* kWidthMsg = "El ancho de la lámina es muy grande\rEl tamaño máximo es 3000 mm";
const char* kQuantityMsg = "Son demasiadas piezas\rla cantidad máxima es 1000 pzas";
}  // namespace

// Each test builds its own MainWindowFixture, so the folder, session and list of scripted messages
// start fresh and the message counts begin at zero. Cells are named from 1 in cursor(), cell(),
// setCell(), row() and col(), but from 0 in the inherited table calls for headers, widths and
// model indexes: Turn is column 4 for cell() and heading 3 for Qt.
class MainWindowGridTest : public QObject {
  Q_OBJECT
 private slots:
  void gridHasItsRowsHeadingsAndWidths();
  void keyFilterPerColumn_data();
  void keyFilterPerColumn();
  void changedByAcceptedKeysAndEditsAndResetByClearing();
  void cellLimits_data();
  void cellLimits();
  void textThatIsNoNumberKeepsTheCursor();
  void turnCellFollowsItsRow();
  void enterNavigation();
  void enterInLastColumnStopsWhenTheFirstColumnRefuses();
  void tabMovesThroughTheCells();
  void tabLeavesTheGridOnlyPastItsEnds();
  void fieldsEnteredByKeyboardKeepTheirText();
  void leavingTheGridChecksTheCell();
  void dateCheckOnLeavingTheDate();
  void clearJobResetsEverything();
};

void MainWindowGridTest::gridHasItsRowsHeadingsAndWidths() {
  MainWindowFixture f;
  // The window is built but not shown, so the sizes below must already be fixed by its
  // construction and not by a later layout pass.
  MainWindow& w = f.open();
  QCOMPARE(f.grid().rowCount(), 150);
  QCOMPARE(f.grid().columnCount(), 5);
  QCOMPARE(f.grid().verticalHeaderItem(0)->text(), QStringLiteral("1. "));
  QCOMPARE(f.grid().verticalHeaderItem(149)->text(), QStringLiteral("150. "));
  const QStringList headings{"Length", "Width", "Quantity", "Turn", "Description"};
  // The five columns take 335 pixels; with the 28 of the row headings that makes 363 of the grid's
  // 393. A change to one of these numbers has to be weighed against the others.
  const int widths[] = {45, 45, 55, 40, 150};
  for (int c = 0; c < 5; ++c) {
    QCOMPARE(f.grid().horizontalHeaderItem(c)->text(), headings[c]);
    QCOMPARE(f.grid().columnWidth(c), widths[c]);
  }
  QCOMPARE(f.grid().verticalHeader()->width(), 28);
  QCOMPARE(f.grid().rowHeight(10), 18);
  QCOMPARE(f.grid().geometry(), QRect(16, 87, 393, 274));
  QCOMPARE(w.centralWidget()->size(), QSize(603, 401));
}

// Each row gives the keys typed and the text that survives. For the length, "1a2 -3.x" loses a,
// the minus, the point and x but keeps the blank, which leaves "12 3": the filter lets through
// text that is not a number, and the check on leaving the cell has to catch it.
void MainWindowGridTest::keyFilterPerColumn_data() {
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("kept");
  QTest::newRow("length") << 1 << "1a2 -3.x"
                          << "12 3";
  QTest::newRow("width") << 2 << "N9y0"
                         << "90";
  QTest::newRow("quantity") << 3 << "+7!"
                            << "7";
  // Upper and lower case both pass and keep their case here, because the cell is only committed;
  // turning the letter into its full form is left to the step that leaves the cell.
  QTest::newRow("turn") << 4 << "xSYn1 "
                        << "Yn";
  // The fixture sends the underscore and the braces alike as Key_unknown, yet only the underscore
  // is kept, so the filter must judge the character the event carries and not its key code.
  QTest::newRow("description") << 5 << QString::fromUtf8("Az{|}~áñ_z 9") << "Az_z 9";
}

void MainWindowGridTest::keyFilterPerColumn() {
  QFETCH(int, col);
  QFETCH(QString, typed);
  QFETCH(QString, kept);
  MainWindowFixture f;
  // The window has to be shown and active, since type() sends its events to whichever widget has
  // the focus.
  f.openShown();
  f.cursor(2, col);
  f.type(typed);
  // Commits the typed text without leaving the cell. Enter would also run the column's check, and
  // "12 3" would then bring up an error message.
  f.grid().commitEditor();
  QCOMPARE(f.grid().cell(2, col), kept);
}

void MainWindowGridTest::changedByAcceptedKeysAndEditsAndResetByClearing() {
  MainWindowFixture f;
  MainWindow& w = f.openShown();
  QVERIFY(!w.isModified());
  f.cursor(1, 1);
  f.type("x-");  // refused keys leave the job unchanged
  QVERIFY(!w.isModified());
  f.type("7");
  QVERIFY(w.isModified());
  w.clearJob();
  QVERIFY(!w.isModified());
  // Index 3 is the total yield. clearJob() rewrites these same edits, so it must still end with
  // the mark off although text changes made by the program set it.
  f.totals()[3]->setText(" 5%");  // any change of the ten edits, also by the program
  QVERIFY(w.isModified());
  w.clearJob();
  // The two spin boxes are the exception: changing them does not mark the job as changed.
  f.spin("targetYieldSpin").setValue(95);
  f.spin("cutWidthSpin").setValue(4);
  QVERIFY(!w.isModified());
  // The cut width reaches the session's job as soon as the spin box changes, with no storeJob() in
  // between.
  QCOMPARE(int(f.session.job.cutWidth), 4);
}

// The limits are inclusive, so each column is tried at its limit and one above it. A refused value
// stays in the cell as typed, while zero, however many digits it has, is accepted and leaves the
// cell empty without a message.
void MainWindowGridTest::cellLimits_data() {
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("moves");
  QTest::addColumn<QString>("after");
  QTest::addColumn<QString>("message");
  QTest::newRow("length 4000") << 1 << "4000" << true << "4000"
                               << "";
  QTest::newRow("length 4001") << 1 << "4001" << false << "4001" << kLengthMsg;
  QTest::newRow("width 3000") << 2 << "3000" << true << "3000"
                              << "";
  QTest::newRow("width 3001") << 2 << "3001" << false << "3001" << kWidthMsg;
  QTest::newRow("quantity 1000") << 3 << "1000" << true << "1000"
                                 << "";
  QTest::newRow("quantity 1001") << 3 << "1001" << false << "1001" << kQuantityMsg;
  QTest::newRow("zero empties") << 1 << "0" << true << ""
                                << "";
  QTest::newRow("zeros empty") << 3 << "000" << true << ""
                               << "";
}

void MainWindowGridTest::cellLimits() {
  QFETCH(int, col);
  QFETCH(QString, typed);
  QFETCH(bool, moves);
  QFETCH(QString, after);
  QFETCH(QString, message);
  MainWindowFixture f;
  f.openShown();
  f.cursor(5, col);
  f.type(typed);
  f.key(Qt::Key_Return);
  QCOMPARE(f.grid().row(), 5);
  // An accepted value lets Enter go one column to the right; a refused one holds the cursor where
  // it was.
  QCOMPARE(f.grid().col(), moves ? col + 1 : col);
  QCOMPARE(f.grid().cell(5, col), after);
  if (message.isEmpty()) {
    QVERIFY(f.dialogs.messages.empty());
  } else {
    QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(f.dialogs.messages[0].text), message);
    QVERIFY(f.dialogs.messages[0].icon == MsgIcon::Warning);
    QVERIFY(f.dialogs.messages[0].buttons == MsgButtons::Ok);
  }
  // The mouse cannot leave a refused cell either.
  if (!moves) {
    // Index (0, 4) counts from 0, so the click aims at row 1, column 5. visualRect() answers in
    // viewport coordinates, which is why the click goes to the viewport and not to the grid
    // itself.
    QTest::mouseClick(f.grid().viewport(), Qt::LeftButton, {},
                      f.grid().visualRect(f.grid().model()->index(0, 4)).center());
    QCOMPARE(f.grid().row(), 5);
    // The attempt to leave by mouse runs the same check again, which adds a second message to the
    // one from Enter.
    QCOMPARE(f.dialogs.messages.size(), std::size_t{2});
    // The cell is open again with its text selected: what is typed replaces it.
    f.type("12");
    // 12 is within the limits of all three columns, so one correction serves every refused row.
    f.key(Qt::Key_Return);
    QCOMPARE(f.grid().cell(5, col), QStringLiteral("12"));
    QCOMPARE(f.grid().col(), col + 1);
  }
}

// The key filter lets the blank through, so "12 3" reaches the number check. That failure is shown
// as an error, unlike the warning for a value over its limit, and its message quotes the text.
void MainWindowGridTest::textThatIsNoNumberKeepsTheCursor() {
  MainWindowFixture f;
  f.openShown();
  f.cursor(1, 2);
  f.type("12 3");
  f.key(Qt::Key_Return);
  QCOMPARE(f.grid().col(), 2);
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
  QVERIFY(f.dialogs.messages[0].icon == MsgIcon::Error);
  QVERIFY(QString::fromStdString(f.dialogs.messages[0].text).contains("12 3"));
}

void MainWindowGridTest::turnCellFollowsItsRow() {
  MainWindowFixture f;
  f.openShown();
  // Row 1 gets length, width and quantity; row 2 lacks the quantity. That difference alone decides
  // what the turn cell becomes.
  f.grid().setCell(1, 1, "1200");
  f.grid().setCell(1, 2, "800");
  f.grid().setCell(1, 3, "2");
  f.grid().setCell(2, 1, "1200");
  f.grid().setCell(2, 2, "800");
  f.cursor(1, 4);
  f.type("n");
  f.key(Qt::Key_Return);
  QCOMPARE(f.grid().cell(1, 4), QString(kTurnNo));
  // Enter has moved on to column 5, so the cursor is put back before the answer is changed from no
  // to yes.
  f.cursor(1, 4);
  f.type("y");
  f.key(Qt::Key_Return);
  QCOMPARE(f.grid().cell(1, 4), QString(kTurnYes));
  f.cursor(2, 4);  // no quantity: blanks, whatever was typed
  f.type("y");
  f.key(Qt::Key_Return);
  // The cell holds three blanks and not an empty string, so code that tests it for emptiness must
  // allow for that. The move to column 5 goes ahead without a message.
  QCOMPARE(f.grid().cell(2, 4), QStringLiteral("   "));
  QCOMPARE(f.grid().col(), 5);
  QVERIFY(f.dialogs.messages.empty());
}

void MainWindowGridTest::enterNavigation() {
  MainWindowFixture f;
  MainWindow& w = f.openShown();
  f.description().setFocus();
  f.key(Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), &f.date());
  f.key(Qt::Key_Return);
  QVERIFY(f.grid().owns(QApplication::focusWidget()));
  f.description().setFocus();
  // Shift+Enter walks the fields backwards: from the description it goes round to the grid, and
  // from the date to the description.
  f.key(Qt::Key_Return, Qt::ShiftModifier);
  QVERIFY(f.grid().owns(QApplication::focusWidget()));
  f.date().setFocus();
  // The keypad's Enter carries its own modifier, so Shift has to be recognised beside other
  // modifiers and not as the only one.
  f.key(Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
  QCOMPARE(QApplication::focusWidget(), &f.description());

  struct Move {
    int row, col;
    Qt::KeyboardModifiers mods;
    Qt::Key key;
    int toRow, toCol;
  };
  // Enter goes right and wraps from column 5 to column 1 of the next row, so (3, 5) leads to (4,
  // 1), and Shift reverses it. F5 moves like Enter. The cells are empty, so no check holds the
  // cursor back.
  const Move moves[] = {
      {3, 1, Qt::NoModifier, Qt::Key_Return, 3, 2},    {3, 4, Qt::NoModifier, Qt::Key_Return, 3, 5},
      {3, 5, Qt::NoModifier, Qt::Key_Return, 4, 1},    {4, 1, Qt::ShiftModifier, Qt::Key_Return, 3, 5},
      {4, 3, Qt::ShiftModifier, Qt::Key_Return, 4, 2}, {7, 2, Qt::NoModifier, Qt::Key_F5, 7, 3},
      {7, 2, Qt::ShiftModifier, Qt::Key_F5, 7, 1},
  };
  for (const Move& m : moves) {
    f.cursor(m.row, m.col);
    f.key(m.key, m.mods);
    QCOMPARE(f.grid().row(), m.toRow);
    QCOMPARE(f.grid().col(), m.toCol);
    QVERIFY(f.grid().owns(QApplication::focusWidget()));
  }
  // Past the last cell there is no next row: the grid's cursor returns to (1, 1) and the focus
  // goes to the description.
  f.cursor(150, 5);
  f.key(Qt::Key_Return);
  QCOMPARE(f.grid().row(), 1);
  QCOMPARE(f.grid().col(), 1);
  QCOMPARE(QApplication::focusWidget(), &f.description());
  f.cursor(1, 1);
  // Shift+Enter before the first cell goes to the description, whereas Shift+Tab from the same
  // cell goes to the date.
  f.key(Qt::Key_Return, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), &f.description());
  QVERIFY(f.dialogs.messages.empty());
  // Moving through empty cells runs their checks but must not count as a change.
  QVERIFY(!w.isModified());
}

void MainWindowGridTest::enterInLastColumnStopsWhenTheFirstColumnRefuses() {
  MainWindowFixture f;
  f.openShown();
  // setCell() stores the value unchecked, which puts an overlong length in the row without typing
  // it. Enter in column 5 then checks column 1 before going down, so the cursor lands on (6, 1)
  // and not on (7, 1).
  f.grid().setCell(6, 1, "5000");
  f.cursor(6, 5);
  f.key(Qt::Key_Return);
  QCOMPARE(f.grid().row(), 6);
  QCOMPARE(f.grid().col(), 1);
  QCOMPARE(f.messageTexts(), std::vector<std::string>{kLengthMsg});
}

void MainWindowGridTest::tabMovesThroughTheCells() {
  MainWindowFixture f;
  f.openShown();
  // The key stands before the modifiers here, the reverse of the table in enterNavigation(), so
  // rows cannot be copied between the two unchanged.
  struct Move {
    int row, col;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int toRow, toCol;
  };
  // Going back can arrive as Tab with Shift or as Backtab, with or without Shift, and each form
  // must step left, wrapping from column 1 to column 5 of the row above.
  const Move moves[] = {
      {3, 1, Qt::Key_Tab, Qt::NoModifier, 3, 2},        {3, 4, Qt::Key_Tab, Qt::NoModifier, 3, 5},
      {3, 5, Qt::Key_Tab, Qt::NoModifier, 4, 1},        {149, 5, Qt::Key_Tab, Qt::NoModifier, 150, 1},
      {4, 1, Qt::Key_Tab, Qt::ShiftModifier, 3, 5},     {4, 1, Qt::Key_Backtab, Qt::ShiftModifier, 3, 5},
      {4, 3, Qt::Key_Backtab, Qt::ShiftModifier, 4, 2}, {2, 1, Qt::Key_Backtab, Qt::NoModifier, 1, 5},
  };
  for (const Move& m : moves) {
    f.cursor(m.row, m.col);
    f.key(m.key, m.mods);
    QCOMPARE(f.grid().row(), m.toRow);
    QCOMPARE(f.grid().col(), m.toCol);
    QVERIFY(f.grid().owns(QApplication::focusWidget()));
  }
  // A row typed with Tab between the cells, as with Enter.
  f.cursor(6, 1);
  // The order matters: the quantity must be in the row before the turn, or "n" would become blanks
  // instead of "  NO". The fifth Tab leaves column 5 and starts row 7, where the refused value is
  // typed next.
  for (const char* text : {"1200", "800", "2", "n", "puerta"}) {
    f.type(QString::fromLatin1(text));
    f.key(Qt::Key_Tab);
  }
  QCOMPARE(f.grid().cell(6, 1), QStringLiteral("1200"));
  QCOMPARE(f.grid().cell(6, 3), QStringLiteral("2"));
  QCOMPARE(f.grid().cell(6, 4), QStringLiteral("  NO"));
  QCOMPARE(f.grid().cell(6, 5), QStringLiteral("puerta"));
  QCOMPARE(f.grid().row(), 7);
  QCOMPARE(f.grid().col(), 1);
  QVERIFY(f.dialogs.messages.empty());
  // A refused value keeps the cursor in its cell.
  f.type("5000");
  f.key(Qt::Key_Tab);
  QCOMPARE(f.messageTexts(), std::vector<std::string>{kLengthMsg});
  QCOMPARE(f.grid().row(), 7);
  QCOMPARE(f.grid().col(), 1);
  QVERIFY(f.grid().owns(QApplication::focusWidget()));
}

void MainWindowGridTest::tabLeavesTheGridOnlyPastItsEnds() {
  MainWindowFixture f;
  f.openShown();
  f.description().setText("Cocina");
  // A valid date lets the focus leave the date field again without a message when the cursor is
  // put back in the grid.
  f.date().setText("01/01/2000");
  // Past the last cell: on to the job's description, the grid's cursor back at the start.
  f.cursor(150, 5);
  f.key(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), &f.description());
  QCOMPARE(f.grid().row(), 1);
  QCOMPARE(f.grid().col(), 1);
  // Before the first cell: back to the date.
  f.cursor(1, 1);
  f.key(Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), &f.date());
  f.cursor(1, 1);
  f.key(Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), &f.date());
  // Enter and Tab check the row's length on the way; refused, the focus stays in the grid.
  f.grid().setCell(150, 1, "5000");
  f.cursor(150, 5);
  f.key(Qt::Key_Tab);
  QVERIFY(f.grid().owns(QApplication::focusWidget()));
  // The cursor stands on the refused length in row 150, so the return to (1, 1) must not happen
  // until that check has passed.
  QCOMPARE(f.grid().row(), 150);
  QCOMPARE(f.grid().col(), 1);
  QCOMPARE(f.messageTexts(), std::vector<std::string>{kLengthMsg});
  QCOMPARE(f.description().text(), QStringLiteral("Cocina"));
}

void MainWindowGridTest::fieldsEnteredByKeyboardKeepTheirText() {
  MainWindowFixture f;
  f.openShown();
  f.description().setText("Cocina");
  f.date().setText("01/01/2000");
  struct Entry {
    const char* why;
    int row, col;  // the grid cell the keys start from; 0: the job's description
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    // The accessor is kept and called after the key, so one loop can check whichever field the
    // entry should reach.
    QLineEdit& (MainWindowFixture::*field)() const;
  };
  const Entry entries[] = {
      {"Tab past the grid's last cell", 150, 5, Qt::Key_Tab, Qt::NoModifier, &MainWindowFixture::description},
      {"Shift+Tab before its first cell", 1, 1, Qt::Key_Tab, Qt::ShiftModifier, &MainWindowFixture::date},
      {"Enter past the grid's last cell", 150, 5, Qt::Key_Return, Qt::NoModifier, &MainWindowFixture::description},
      {"Tab from the description", 0, 0, Qt::Key_Tab, Qt::NoModifier, &MainWindowFixture::date},
      {"Enter from the description", 0, 0, Qt::Key_Return, Qt::NoModifier, &MainWindowFixture::date},
  };
  for (const Entry& e : entries) {
    if (e.row == 0) {
      f.description().setFocus(Qt::MouseFocusReason);
    } else {
      f.cursor(e.row, e.col);
    }
    f.key(e.key, e.mods);
    QLineEdit& field = (f.*e.field)();
    QVERIFY2(QApplication::focusWidget() == &field, e.why);
    // Qt's line edit selects its whole text when Tab brings the focus, and the next key would then
    // wipe it. The window has to undo that and put the cursor at the end, position 6 for "Cocina".
    QVERIFY2(!field.hasSelectedText(), e.why);
    QVERIFY2(field.cursorPosition() == field.text().size(), e.why);
  }
  // The next key adds to the text instead of replacing it.
  f.cursor(150, 5);
  f.key(Qt::Key_Tab);
  f.type(" 2");
  QCOMPARE(f.description().text(), QStringLiteral("Cocina 2"));
  QVERIFY(f.dialogs.messages.empty());
}

void MainWindowGridTest::leavingTheGridChecksTheCell() {
  MainWindowFixture f;
  f.openShown();
  f.cursor(2, 3);
  f.type("1500");
  // The focus is moved by the program, not by a key, so the check has to hang on the loss of focus
  // itself. The refused 1500 stays in its cell and the focus comes back to the grid.
  f.description().setFocus();
  QCoreApplication::processEvents();
  QCOMPARE(f.messageTexts(), std::vector<std::string>{kQuantityMsg});
  QVERIFY(f.grid().owns(QApplication::focusWidget()));
  QCOMPARE(f.grid().cell(2, 3), QStringLiteral("1500"));
  f.grid().setCell(2, 3, "15");
  f.description().setFocus();  // corrected: the grid lets the focus go
  QCoreApplication::processEvents();
  QCOMPARE(QApplication::focusWidget(), &f.description());
  // Still the one message from the first attempt: leaving with 15 adds none.
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
}

void MainWindowGridTest::dateCheckOnLeavingTheDate() {
  MainWindowFixture f;
  MainWindow& w = f.openShown();
  f.date().setFocus();
  // The text fits the date pattern, but February has no day 31, so the check must test the
  // calendar and not just the form. The focus then returns to the date.
  f.date().setText("31/02/2000");
  f.description().setFocus();
  QCoreApplication::processEvents();
  QCOMPARE(f.messageTexts(), std::vector<std::string>{"El formato de fecha está incorrecto"});
  QVERIFY(f.dialogs.messages[0].icon == MsgIcon::Error);
  QCOMPARE(QApplication::focusWidget(), &f.date());
  f.date().setText("");  // an empty date is not checked here
  f.description().setFocus();
  QCoreApplication::processEvents();
  f.date().setText("5/3/26");  // two-digit years are this century's when near
  f.description().setFocus();
  QCoreApplication::processEvents();
  // Neither the empty date nor the short one added a message.
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
  // The date edit is carried into the job by storeJob(), so the job is read after it. With day
  // before month, "5/3/26" becomes 5 March 2026.
  w.storeJob();
  QCOMPARE(f.session.job.date.value(), double(dateToSerial(CivilDate{2026, 3, 5})));
}

void MainWindowGridTest::clearJobResetsEverything() {
  MainWindowFixture f;
  MainWindow& w = f.openShown();
  // Texts, cells, both enabled states, a spin box and a job field without an edit of its own here
  // are all moved off their cleared values, so that a reset left out shows up below.
  f.description().setText("Cocina");
  f.grid().setCell(3, 1, "1200");
  f.grid().setCell(3, 5, "puerta");
  f.sheet().setText("MDF 18 3302mm x 2438mm");
  w.setOptimizeEnabled(true);
  w.setModifyEnabled(true);
  f.spin("cutWidthSpin").setValue(3);
  f.session.job.totalSheets = 9;
  w.clearJob();
  QCOMPARE(f.description().text(), QString());
  const QDate today = QDate::currentDate();
  // The date is cleared to today's, not to blank.
  QCOMPARE(f.date().text(), today.toString("dd/MM/yyyy"));
  QCOMPARE(f.date().maxLength(), 10);
  QCOMPARE(f.description().maxLength(), 100);
  // The cleared totals keep their leading blank and unit, in the order totals() returns the edits.
  const QStringList totals{" 0 lam.", " 0 c.", " 0 c.", " 0%", " 0%", " 0 m2.", " 0 m2."};
  for (int i = 0; i < 7; ++i) QCOMPARE(f.totals()[std::size_t(i)]->text(), totals[i]);
  QCOMPARE(f.sheet().text(), QString());
  QCOMPARE(f.grid().cell(3, 1), QString());
  QCOMPARE(f.grid().cell(3, 5), QString());
  QCOMPARE(f.fileLabel(), QStringLiteral("VACIO.KPZ"));
  QCOMPARE(f.session.quoteFileName, std::string("VACIO.KPZ"));
  QCOMPARE(f.session.layoutFileName, std::string("VACIO.OPT"));
  // The window's own state and the menu action are checked together, since the two must not drift
  // apart.
  QVERIFY(!w.optimizeEnabled() && !f.action("optimizeAction").isEnabled());
  QVERIFY(!w.modifyEnabled() && !f.action("modifyAction").isEnabled());
  // Comparing the whole job also covers the 9 total sheets set directly in the session.
  QVERIFY(f.session.job == Job::empty());
  QCOMPARE(f.spin("cutWidthSpin").value(), 0);
  QVERIFY(!w.isModified());
}

QTEST_MAIN(MainWindowGridTest)
#include "mainwindow_grid_test.moc"
