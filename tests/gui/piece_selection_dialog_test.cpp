// The piece selection for added sheets: the grid built from the left-over quantities, switching rows
// with the mouse, and what OK and Cancel write into the job.

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/catalog/sheetfile.h"
#include "core/model/session.h"
#include "gui/common/context.h"
#include "gui/viewer/pieceselectiondialog.h"
#include "tooltip_support.h"
#include "viewer_test_support.h"

using namespace qv;
using namespace qv::gui;
using qv::gui::test::named;

// Shows the piece selection dialog over a job with five filled rows and checks the grid, the piece
// count, the OK button and the lengths left in the job afterwards. init() rebuilds session and job
// before each test, and the rows are picked to cover the cases: one that fits the sheet only
// turned, one too large, one with no pieces left, a small one and the last row of the grid. Tests
// click cells by their number in the piece list, and the helpers turn that into grid indexes.
// Results are read from session->job, which the dialog writes when it closes.
class PieceSelectionDialogTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> ctx;

  // Every row may turn, so a piece is too large only if it fits the sheet neither way round.
  void setRow(int r, uint16_t l, uint16_t w, uint16_t q) {
    session->job.row(r).length = l;
    session->job.row(r).width = w;
    session->job.row(r).quantity = q;
    session->job.row(r).mayTurn = 1;
  }
  static QTableWidget* grid(const PieceSelectionDialog& d) { return named<QTableWidget>(d, "pieceGrid"); }
  static QLabel* countLabel(const PieceSelectionDialog& d) { return named<QLabel>(d, "countLabel"); }
  static QPushButton* okButton(const PieceSelectionDialog& d) { return named<QPushButton>(d, "okButton"); }
  static QPushButton* cancelButton(const PieceSelectionDialog& d) { return named<QPushButton>(d, "cancelButton"); }
  // Rows from 1, as the piece list counts them.
  QString cell(PieceSelectionDialog& d, int row, int column) { return grid(d)->item(row - 1, column)->text(); }
  // The helper needs its qualified name, since this member hides the other clickCell.
  void clickCell(PieceSelectionDialog& d, int row, int column) { test::clickCell(grid(d), row - 1, column); }

 private slots:
  void init() {
    dialogs = std::make_unique<ScriptedDialogs>();
    session = std::make_unique<Session>(*dialogs);
    session->workDir = dir.path().toStdString();
    ctx = std::make_unique<AppContext>(AppContext{*session, *dialogs});
    // Slot 5 of the standard sheets: the half sheet 2438 x 1651.
    std::vector<CatalogSheet> sheets(9);
    sheets[5].length = 2438;
    sheets[5].width = 1651;
    writeSheetFile(session->path(kStandardSheetsFile), sheets);
    // The source number is also the slot in the sheet file, so 5 selects the half sheet written
    // above.
    session->sheetSource = 5;
    setRow(1, 1600, 2400, 3);
    setRow(2, 2000, 1800, 2);
    setRow(3, 500, 400, 0);
    setRow(9, 300, 200, 4);
    setRow(150, 700, 300, 1);
  }

  void gridAndControls() {
    PieceSelectionDialog d(*ctx);
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("SelectPiezas"));
    QCOMPARE(grid(d)->geometry(), QRect(8, 8, 313, 237));
    QCOMPARE(grid(d)->rowCount(), 150);
    QCOMPARE(grid(d)->horizontalHeaderItem(0)->text(), QStringLiteral(" #"));
    QCOMPARE(grid(d)->horizontalHeaderItem(3)->text(), QStringLiteral("Cantidad"));
    QCOMPARE(grid(d)->horizontalHeaderItem(4)->text(), QStringLiteral("Usar"));
    QCOMPARE(grid(d)->columnWidth(4), 75);
    QCOMPARE(cell(d, 1, 0), QStringLiteral("1. "));
    // Row 1 is 1600 x 2400: its width exceeds 1651, but turned to 2400 x 1600 it fits 2438 x 1651.
    // It can be chosen and starts unchosen.
    QCOMPARE(cell(d, 1, 4), QStringLiteral(" NO"));
    // Row 2 is 2000 x 1800, and even its shorter side is over 1651, so turning doesn't help.
    QCOMPARE(cell(d, 2, 4), QStringLiteral("Muy grande"));
    QCOMPARE(cell(d, 3, 3), QStringLiteral("0"));
    // With no pieces left the "Usar" cell stays empty, while the quantity still shows 0. Row 4,
    // never filled, has no length text either.
    QCOMPARE(cell(d, 3, 4), QString());
    QCOMPARE(cell(d, 4, 1), QString());
    QCOMPARE(cell(d, 150, 1), QStringLiteral("700"));
    // The total is 3 + 2 + 4 + 1 = 10, so the two pieces of the row that is too large are counted
    // as well.
    QCOMPARE(countLabel(d)->text(), QStringLiteral("Pzas. 0 de 10"));
    QVERIFY(!okButton(d)->isEnabled());
    QVERIFY(cancelButton(d)->isEnabled());
    QCOMPARE(okButton(d)->text(), QStringLiteral("OK"));
    QCOMPARE(cancelButton(d)->text(), QStringLiteral("Cancel"));
    QCOMPARE(grid(d)->currentRow(), 0);
    QCOMPARE(grid(d)->currentColumn(), 4);
  }

  void clicksSwitchTheCurrentRow() {
    PieceSelectionDialog d(*ctx);
    d.show();
    // The clicks go to positions in the grid, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    clickCell(d, 9, 4);
    QCOMPARE(cell(d, 9, 4), QStringLiteral(" SI"));
    // Counts pieces, not rows: row 9 alone brings its 4.
    QCOMPARE(countLabel(d)->text(), QStringLiteral("Pzas. 4 de 10"));
    QVERIFY(okButton(d)->isEnabled());
    // A click in another column leaves the current cell on row 9, which switches back.
    clickCell(d, 1, 1);
    QCOMPARE(cell(d, 9, 4), QStringLiteral(" NO"));
    QCOMPARE(cell(d, 1, 4), QStringLiteral(" NO"));
    // Index 8 is row 9: the click in column 1 didn't move the current cell.
    QCOMPARE(grid(d)->currentRow(), 8);
    clickCell(d, 2, 4);
    QCOMPARE(cell(d, 2, 4), QStringLiteral("Muy grande"));
    clickCell(d, 150, 4);
    QCOMPARE(cell(d, 150, 4), QStringLiteral(" SI"));
    // Row 9 was switched back and row 2 can't be chosen, which leaves the single piece of row 150.
    QCOMPARE(countLabel(d)->text(), QStringLiteral("Pzas. 1 de 10"));
  }

  void aGreyedOutOkSaysWhy_data() {
    QTest::addColumn<QList<int>>("clicked");  // the rows whose "Usar" cell is clicked, in turn
    QTest::addColumn<QString>("toolTip");
    const QString none = QStringLiteral("No row is chosen: click a row's \"Usar\" cell to make it SI");
    QTest::newRow("nothing clicked") << QList<int>{} << none;
    QTest::newRow("a row chosen") << QList<int>{9} << "";
    // Two clicks on one row cancel out, so the reason has to come back after OK was enabled.
    QTest::newRow("chosen and switched back") << QList<int>{9, 9} << none;
    QTest::newRow("too large to choose") << QList<int>{2} << none;
    QTest::newRow("no pieces left") << QList<int>{3} << none;
  }
  void aGreyedOutOkSaysWhy() {
    QFETCH(QList<int>, clicked);
    QFETCH(QString, toolTip);
    PieceSelectionDialog d(*ctx);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    for (int row : clicked) clickCell(d, row, 4);
    // As in the data rows, an empty tool tip means that OK is enabled.
    QCOMPARE(okButton(d)->isEnabled(), toolTip.isEmpty());
    QCOMPARE(test::shownToolTip(okButton(d)), toolTip);
    QCOMPARE(okButton(d)->statusTip(), toolTip);
  }

  void okWritesOnlyTheChosenRows() {
    PieceSelectionDialog d(*ctx);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    clickCell(d, 1, 4);
    QTest::mouseClick(okButton(d), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const Job& job = session->job;
    QCOMPARE(job.row(1).length, uint16_t(1600));
    QCOMPARE(job.row(1).quantity, uint16_t(3));
    // A row not chosen is marked by length 0 alone. Row 9 below keeps its width 200 and quantity
    // 4, so code reading the job must go by the length.
    for (int r : {2, 3, 9, 150}) QCOMPARE(job.row(r).length, uint16_t(0));
    QCOMPARE(job.row(9).width, uint16_t(200));
    QCOMPARE(job.row(9).quantity, uint16_t(4));
  }

  void cancelWritesTheGridBackToo() {
    PieceSelectionDialog d(*ctx);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    clickCell(d, 9, 4);
    QTest::mouseClick(cancelButton(d), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Rejected));
    // The dialog is rejected, yet the job changes as with OK: the chosen row 9 keeps its length
    // and the unchosen row 1 loses it. A caller can't count on Cancel leaving the lengths as they
    // were.
    QCOMPARE(session->job.row(9).length, uint16_t(300));
    QCOMPARE(session->job.row(1).length, uint16_t(0));
  }

  void remaindersAndAMissingStandardSheetFile() {
    session->sheetSource = kSourceRemainders;
    {
      PieceSelectionDialog d(*ctx);
      d.show();
      // Row 2 was too large for the half sheet; with remainders as the source it can be chosen.
      QCOMPARE(cell(d, 2, 4), QStringLiteral(" NO"));
    }
    // The first dialog has left its scope, so only the one built next meets the missing file.
    QFile::remove(QString::fromStdString(session->path(kStandardSheetsFile)));
    session->sheetSource = 3;
    PieceSelectionDialog d(*ctx);
    d.show();
    // One message in all, so the dialog for the remainders raised none.
    QCOMPARE(dialogs->messages.size(), size_t(1));
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Error);
    // Retries while events are processed, since the window may close only after show() has
    // returned.
    QTRY_VERIFY(!d.isVisible());
  }
};

QTEST_MAIN(PieceSelectionDialogTest)
#include "piece_selection_dialog_test.moc"
