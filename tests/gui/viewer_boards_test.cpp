// The layout viewer names the board the layout shown is cut from (a remainder by its code and size,
// a standard sheet by its size) beside its statistics, and says nothing for the job's own sheet.

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/run.h"
#include "core/viewer/viewercommands.h"
#include "gui/common/context.h"
#include "gui/viewer/layoutviewer.h"
#include "placements.h"
#include "viewer_test_support.h"

using namespace qv;
using namespace qv::gui;
using qv::gui::test::named;
using qv::gui::test::ViewerSetUp;
using qv::test::placement;

class ViewerBoardsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> ctx;
  std::unique_ptr<ViewerSetUp> setUp;
  LayoutViewer* viewer = nullptr;

  QLineEdit* edit(const char* name) const { return named<QLineEdit>(*viewer, name); }
  void click(const char* name) { QTest::mouseClick(named<QPushButton>(*viewer, name), Qt::LeftButton); }
  std::string file(const char* name) const { return session->path(name); }

  // Bytes from a text of hex pairs; blanks are ignored.
  static std::vector<uint8_t> hex(const char* text) {
    const QByteArray bytes = QByteArray::fromHex(QByteArray(text).replace(' ', ""));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
  // One record of MoreUsed.db: material and type as short strings of 30 and 20, length, width.
  static std::vector<uint8_t> standardSheet(uint16_t length, uint16_t width) {
    std::vector<uint8_t> b(56, 0);
    b[0] = 3;
    std::copy_n("MDF", 3, b.begin() + 1);
    b[31] = 6;
    std::copy_n("Blanco", 6, b.begin() + 32);
    b[52] = static_cast<uint8_t>(length & 0xFF);
    b[53] = static_cast<uint8_t>(length >> 8);
    b[54] = static_cast<uint8_t>(width & 0xFF);
    b[55] = static_cast<uint8_t>(width >> 8);
    return b;
  }

  // A job of 500 x 300 pieces on 1000 x 600 sheets with three layouts: the job's sheet, remainder
  // "R-17" of 600 x 500 (the store's second record, 1 in the layout file), and standard sheet 1 of
  // 2000 x 1200. The stores are written as bytes.
  void makeJob() {
    Job job = qv::test::kitchenJob();
    job.row(1).length = 500;
    job.row(1).width = 300;
    job.row(1).quantity = 21;
    job.totalPieces = 21;
    Placement fromRemainder = placement(2, 1, 2, 1, 500, 300, 1, 1, 600, 500);
    fromRemainder.remainder = 1;
    const std::vector<Placement> records{placement(1, 1, 1, 1, 500, 300, 2, 2), fromRemainder,
                                         placement(3, 1, 3, 1, 500, 300, 4, 4, 2000, 1200)};
    job.layouts = 3;
    job.totalSheets = 3;
    recomputeTotals(job, records);
    session->job = job;
    writeQuoteFile(file("COCINA.KPZ"), job);
    writeLayoutFile(file("COCINA.OPT"), records);
    writeFileAtomically(file("residuo.db"),
                        hex("D0 07 F4 01 03 52 2D 33 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00"
                            "06 42 6C 61 6E 63 6F 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                            "03 4D 44 46 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                            "58 02 F4 01 04 52 2D 31 37 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00"
                            "06 42 6C 61 6E 63 6F 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                            "03 4D 44 46 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    std::vector<uint8_t> standard(56, 0);
    for (uint16_t length : {2000, 2440, 2750, 3050})
      for (uint8_t b : standardSheet(length, 1200)) standard.push_back(b);
    for (uint16_t length : {1000, 1220, 1375, 1525})
      for (uint8_t b : standardSheet(1200, length)) standard.push_back(b);
    writeFileAtomically(file("MoreUsed.db"), standard);
  }

  void showViewer() {
    setUp = std::make_unique<ViewerSetUp>(*ctx);
    viewer = &setUp->viewer;
    viewer->resize(1021, 697);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
  }

  // The board line stands right of the statistics, inside the window, with the piece line clear of it.
  void checkPlaceOfBoard() {
    const QRect board = edit("boardEdit")->geometry();
    QVERIFY2(board.left() >= 639, qPrintable(QString::number(board.left())));
    QVERIFY(board.right() < std::max(797, viewer->width() - 4));  // where the panel's fields end
    QVERIFY(!board.intersects(edit("sheetSurfaceEdit")->geometry()));
    QVERIFY(!board.intersects(edit("usedSurfaceEdit")->geometry()));
    QLineEdit* pieceLine = edit("pieceInfoEdit");
    QVERIFY(!pieceLine->isVisible() || !pieceLine->geometry().intersects(board));
    QVERIFY(edit("boardEdit")->font().bold());
    QVERIFY(edit("boardEdit")->isReadOnly());
  }

 private slots:
  void init() {
    dialogs = std::make_unique<ScriptedDialogs>();
    session = std::make_unique<Session>(*dialogs);
    session->workDir = dir.path().toStdString();
    setJobFileNames(*session, "COCINA.KPZ");
    ctx = std::make_unique<AppContext>(AppContext{*session, *dialogs});
    makeJob();
  }
  void cleanup() {
    viewer = nullptr;
    setUp.reset();
  }

  void eachLayoutShowsItsBoardAndTheJobsSheetNone() {
    showViewer();
    QVERIFY(edit("boardEdit"));
    QVERIFY(!edit("boardEdit")->isVisible());  // layout 1: the job's sheet
    click("nextButton");
    QCOMPARE(edit("sheetEdit")->text(), QStringLiteral("Sheet 2/3"));
    QVERIFY(edit("boardEdit")->isVisible());
    QCOMPARE(edit("boardEdit")->text(), QStringLiteral("Remainder R-17, 600 x 500 (record 2)"));
    QCOMPARE(edit("boardEdit")->toolTip(), edit("boardEdit")->text());
    checkPlaceOfBoard();
    click("nextButton");
    QCOMPARE(edit("boardEdit")->text(), QStringLiteral("Standard sheet 2000 x 1200"));
    checkPlaceOfBoard();
    click("firstButton");
    QVERIFY(!edit("boardEdit")->isVisible());
    QVERIFY(edit("pieceInfoEdit")->isVisible());

    // The store gone: the record is still named, and said to be missing.
    removeFile(file("residuo.db"));
    click("nextButton");
    QCOMPARE(edit("boardEdit")->text(), QStringLiteral("Remainder record 2, 600 x 500 (not in the store)"));
    QVERIFY(dialogs->messages.empty());  // no error box for it
  }

  void theBoardStandsBeforeThePlansBoundOrOverIt_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("beside");  // the board before the bound, else over it
    QTest::newRow("wide window") << 1400 << true;
    QTest::newRow("narrow window") << 800 << false;
  }
  void theBoardStandsBeforeThePlansBoundOrOverIt() {
    QFETCH(int, width);
    QFETCH(bool, beside);
    auto plan = std::make_shared<RunResult>();
    plan->fewestSheets = true;
    plan->sheets = 3;
    plan->lowerBound = 3;
    plan->job = session->job;
    session->lastRun = plan;
    showViewer();
    viewer->setWindowState(Qt::WindowNoState);
    viewer->resize(width, 697);
    click("nextButton");
    QLineEdit* bound = edit("planBoundEdit");
    QLineEdit* board = edit("boardEdit");
    QCOMPARE(bound->text(), QStringLiteral("Proven fewest: 3 sheets"));
    QVERIFY(bound->isVisible());
    QVERIFY(board->isVisible());
    checkPlaceOfBoard();
    const QRect b = board->geometry();
    const QString where = QStringLiteral("board %1..%2, bound %3..%4")
                              .arg(b.left())
                              .arg(b.right())
                              .arg(bound->geometry().left())
                              .arg(bound->geometry().right());
    if (beside) {
      QVERIFY2(b.right() < bound->geometry().left(), qPrintable(where));
      // Room for the whole text, and for the piece line before it.
      QVERIFY(b.width() >= board->fontMetrics().horizontalAdvance(board->text()));
      QVERIFY(edit("pieceInfoEdit")->isVisible());
      QVERIFY(edit("pieceInfoEdit")->geometry().right() < b.left());
    } else {
      // Over the bound as far as the panel's right end, the bound behind it.
      QVERIFY2(b.left() == 639 && b.right() >= bound->geometry().right(), qPrintable(where));
      QVERIFY(viewer->childAt(bound->geometry().center()) == board);
    }
  }
};

QTEST_MAIN(ViewerBoardsTest)
#include "viewer_boards_test.moc"
