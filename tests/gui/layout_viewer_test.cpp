// The layout viewer on a job with three layouts: paging and the beep, erasing with its question,
// printing to a PDF file, the add-sheets hook and the drawing in the window.

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"
#include "core/viewer/viewercommands.h"
#include "gui/catalog/sheetsourcedialog.h"
#include "gui/common/context.h"
#include "gui/viewer/layoutviewer.h"
#include "gui/viewer/pieceselectiondialog.h"
#include "gui/viewer/printingnotice.h"
#include "pdf_pages.h"
#include "placements.h"
#include "viewer_test_support.h"

using namespace qv;
using namespace qv::gui;
using qv::gui::test::named;
using qv::gui::test::pdfPages;
using qv::gui::test::ViewerSetUp;

namespace {

using qv::test::placement;

// The middle in whole window pixels, the coordinates that mouse events take.
QPoint centre(const DrawnPiece& p) { return {(p.left + p.right) / 2, (p.top + p.bottom) / 2}; }

// A move of the pointer over the window without a button held, as mouse tracking delivers it.
void movePointer(QWidget* w, const QPoint& at) {
  // Sent straight to the window and handled before sendEvent returns, so the test can read the
  // result at once and the real pointer does not matter.
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(w, &move);
}

// The tooltip the window shows for a point, empty for none.
QString toolTipAt(QWidget* w, const QPoint& at) {
  // A tooltip may take a moment to disappear after hideText(). Without the wait, the text of the
  // previous one could be taken for the answer to this call, so one that stays open gives a text
  // that no check expects.
  QToolTip::hideText();
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("(a tooltip stays open)");
  // Qt sends this event once the pointer has rested on a widget. Sending it directly leaves out
  // that delay.
  QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
  QApplication::sendEvent(w, &help);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

// Each test gets a new session, job and viewer from init(). The temporary folder is shared by all
// of them: the job's files are written afresh for each test, while PDF files and drawings stay,
// which is why the tests give these different names.
class LayoutViewerTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // This and the next three members are declared in the order in which they depend on each other.
  // The context refers to the session and the dialogs, and the viewer is built on the context, so
  // destruction in reverse order takes the viewer away first.
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> ctx;
  std::unique_ptr<ViewerSetUp> setUp;
  // Points into setUp and is valid just as long as that lives.
  LayoutViewer* viewer = nullptr;
  // Counts the calls of the beep function handed to the viewer, so the tests need no sound.
  int beeps = 0;
  // The optimization run the viewer is given; it does nothing until a test says what it does.
  LayoutViewer::OptimizationRun run;

  // The edit has to exist, since the pointer found by name is used without a check. The same holds
  // for trigger() below.
  QString text(const char* edit) const { return named<QLineEdit>(*viewer, edit)->text(); }
  QPushButton* button(const char* name) const { return named<QPushButton>(*viewer, name); }
  void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
  void trigger(const char* name) { named<QAction>(*viewer, name)->trigger(); }

  // A job of two rows (500 x 300 x 8 that may turn, 400 x 200 x 6) on 1000 x 600 sheets, no cut
  // width; three layouts repeated 1, 2 and 1 times hold 4 x 1 + 2 x 2 + 3 x 1 = 11 of the 14 pieces.
  void makeJob() {
    // The job in memory, the quote file and the layout file have to agree, or the viewer would
    // call the layouts made for an earlier version of the job. So the totals are computed from the
    // records before the job is stored and written.
    Job job = qv::test::twoRowKitchenJob();
    // Table: 1 = 500x300 (row 1), 2 = 400x200 (row 2), 3 = 300x500 (row 1 turned).
    const PieceTypeTable table = buildPieceTypeTable(job);
    // The placements refer to pieces by their number in this table, so a change in its order would
    // give the layouts other pieces. Row 1 may turn and has two entries. Row 2 may not and has
    // one.
    QCOMPARE(table[1], (PieceType{500, 300, 1}));
    QCOMPARE(table[2], (PieceType{400, 200, 2}));
    QCOMPARE(table[3], (PieceType{300, 500, 1}));
    const std::vector<Placement> records = qv::test::twoRowKitchenLayouts();
    recomputeTotals(job, records);
    session->job = job;
    writeQuoteFile(session->path(session->quoteFileName), job);
    writeLayoutFile(session->path(session->layoutFileName), records);
  }

 private slots:
  // Runs before each test and each data row. The files are written before the viewer is shown,
  // because showing it loads the layouts.
  void init() {
    dialogs = std::make_unique<ScriptedDialogs>();
    session = std::make_unique<Session>(*dialogs);
    session->workDir = dir.path().toStdString();
    setJobFileNames(*session, "COCINA.KPZ");
    ctx = std::make_unique<AppContext>(AppContext{*session, *dialogs});
    makeJob();
    // The runs set by the tests capture local variables by reference, so one left from an earlier
    // test must not be called again.
    run = nullptr;
    beeps = 0;
    setUp = std::make_unique<ViewerSetUp>(
        *ctx,
        [this](uint16_t targetYield, const std::string& programDir) {
          // The member is read at the time of the call, so a test can set its run after the viewer
          // has been made.
          if (run) run(targetYield, programDir);
        },
        [this] { ++beeps; });
    viewer = &setUp->viewer;
    // A fixed size for the tests that read pixels and scales. They still compute their points from
    // the viewer's own scale.
    viewer->resize(1021, 697);
    viewer->show();
    // Clicks, grabbed images and checks of visibility need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
  }
  // The viewer goes before init() replaces the session and the context it works on.
  void cleanup() {
    viewer = nullptr;
    setUp.reset();
  }

  void createdWithItsCaptionsAndHints() {
    // A second viewer that is never shown, so its texts are those from its creation and not those
    // of a loaded layout.
    ViewerSetUp fresh(*ctx);
    const LayoutViewer& v = fresh.viewer;
    QCOMPARE(v.windowTitle(), QString::fromUtf8("Distribuición de las piezas en la lámina"));
    // The first four buttons carry a text and no tooltip, and the four for paging carry a tooltip
    // and no text.
    const struct {
      const char* name;
      const char* text;
      const char* toolTip;
    } buttons[] = {
        {"exitButton", "&Exit", ""},        {"printButton", "&Print", ""},
        {"eraseButton", "&Erase", ""},      {"addSheetsButton", "&Optimize", ""},
        {"firstButton", "", "First Sheet"}, {"previousButton", "", "Previous Sheet"},
        {"nextButton", "", "Next Sheet"},   {"lastButton", "", "Last Sheet"},
    };
    for (const auto& b : buttons) {
      const QPushButton* control = named<QPushButton>(v, b.name);
      QVERIFY2(control, b.name);
      QCOMPARE(control->text(), QString::fromLatin1(b.text));
      QCOMPARE(control->toolTip(), QString::fromLatin1(b.toolTip));
    }
    for (const char* edit :
         {"sheetEdit", "repeatEdit", "piecesEdit", "yieldEdit", "wasteEdit", "sheetSurfaceEdit", "usedSurfaceEdit"})
      QVERIFY2(named<QLineEdit>(v, edit) && named<QLineEdit>(v, edit)->isReadOnly(), edit);
    QCOMPARE(named<QLineEdit>(v, "usedSurfaceEdit")->geometry(), QRect(492, 26, 143, 23));
    QCOMPARE(named<QPushButton>(v, "addSheetsButton")->geometry(), QRect(395, 25, 94, 26));
    // A child of a window not yet shown is not visible in any case. isHidden() tells that the
    // panel itself has been hidden and would stay so when the window opens.
    QVERIFY(named<QFrame>(v, "toolPanel")->isHidden());
  }

  void greyedOutButtonsSayWhy_data() {
    QTest::addColumn<bool>("onLast");     // the last layout shown, else the first
    QTest::addColumn<bool>("allPlaced");  // every piece of the job placed, else 11 of 14
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("toolTip");  // as the user sees it
    QTest::addColumn<QString>("statusTip");
    const QString first = QStringLiteral("This is the first layout"), last = QStringLiteral("This is the last layout");
    const QString placed = QStringLiteral("Every piece is placed: there are no pieces left over");
    const QString none;
    // Builds one data row. The expected tooltip is what the user sees, while the status tip holds
    // the reason alone and is empty for a button that can be used.
    auto row = [](const char* name, bool onLast, bool allPlaced, const char* button, const QString& toolTip,
                  const QString& statusTip) {
      QTest::newRow(name) << onLast << allPlaced << QString::fromLatin1(button) << toolTip << statusTip;
    };
    // The button's own hint comes first and the reason on a second line.
    row("first, on the first", false, false, "firstButton", "First Sheet\n" + first, first);
    row("previous, on the first", false, false, "previousButton", "Previous Sheet\n" + first, first);
    row("next, on the first", false, false, "nextButton", QStringLiteral("Next Sheet"), none);
    row("last, on the first", false, false, "lastButton", QStringLiteral("Last Sheet"), none);
    row("first, on the last", true, false, "firstButton", QStringLiteral("First Sheet"), none);
    row("previous, on the last", true, false, "previousButton", QStringLiteral("Previous Sheet"), none);
    row("next, on the last", true, false, "nextButton", "Next Sheet\n" + last, last);
    row("last, on the last", true, false, "lastButton", "Last Sheet\n" + last, last);
    row("optimize, pieces left", false, false, "addSheetsButton", none, none);
    // This button has no hint of its own, so the tooltip is the reason alone, without an empty
    // first line.
    row("optimize, all placed", false, true, "addSheetsButton", placed, placed);
  }
  void greyedOutButtonsSayWhy() {
    QFETCH(bool, onLast);
    QFETCH(bool, allPlaced);
    QFETCH(QString, button);
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);
    // Set before paging, because the buttons are brought up to date when a layout is shown.
    if (allPlaced) session->job.piecesUsed = session->job.totalPieces;
    // Going to the last layout first makes the viewer page in either case, so the buttons are
    // refreshed after the change above even when the test ends on the first layout.
    click("lastButton");
    if (!onLast) click("firstButton");
    QCOMPARE(text("sheetEdit"), onLast ? QStringLiteral("Sheet 4/4") : QStringLiteral("Sheet 1/4"));
    // The fetched column has the same name as the member function and hides it, hence "this".
    QPushButton* b = this->button(button.toLatin1().constData());
    // Asks through the event and does not read the toolTip property, so this is the text that
    // really appears, also on a button that is disabled.
    QCOMPARE(toolTipAt(b, b->rect().center()), toolTip);
    QCOMPARE(b->statusTip(), statusTip);
  }

  // Layout 1 holds four pieces of 500 x 300. That is 4 x 150000 = 600000 square mm, the whole 1000
  // x 600 sheet, so the yield is 100 % and both surfaces read 0.60 m2. The 4 in "Sheet 1/4" counts
  // sheets with their repeats, 1 + 2 + 1, and not the three layouts.
  void activationShowsLayoutOneWithItsStatistics() {
    QCOMPARE(viewer->drawing().currentSheet, 1);
    QVERIFY(viewer->drawingEnabled());
    QVERIFY(named<QFrame>(*viewer, "toolPanel")->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Layout: Sheet MDF Blanco 1000x600 mm"));
    QCOMPARE(text("sheetEdit"), QStringLiteral("Sheet 1/4"));
    QCOMPARE(text("repeatEdit"), QStringLiteral("Repeat 1 Sths."));
    QCOMPARE(text("piecesEdit"), QStringLiteral("Pieces 4 c."));
    QCOMPARE(text("yieldEdit"), QStringLiteral("Yield 100.00%"));
    QCOMPARE(text("wasteEdit"), QStringLiteral("Waste 0.00%"));
    QCOMPARE(text("sheetSurfaceEdit"), QStringLiteral("Surf. Sheet 0.60m2"));
    QCOMPARE(text("usedSurfaceEdit"), QStringLiteral("Surf. Used  0.60m2"));
    QVERIFY(!button("firstButton")->isEnabled());
    QVERIFY(!button("previousButton")->isEnabled());
    QVERIFY(button("nextButton")->isEnabled());
    QVERIFY(button("lastButton")->isEnabled());
    QVERIFY(button("addSheetsButton")->isEnabled());  // 11 of 14 pieces placed
  }

  void pagingByKeysBeepsAtTheEnds() {
    // A key and the state after it: the layout shown, the beeps counted since the test began, and
    // the text with the sheet number.
    struct Step {
      Qt::Key key;
      int sheet;
      int beeps;
      const char* sheetText;
    };
    // A key that cannot move any further beeps and leaves the layout as it is. Layout 2 reads
    // "Sheet 3/4" because the text counts the sheets up to and including its repeats: 1 + 2 = 3. A
    // key with no meaning here neither moves nor beeps.
    const Step steps[] = {
        {Qt::Key_PageUp, 1, 1, "Sheet 1/4"},   {Qt::Key_Home, 1, 2, "Sheet 1/4"},
        {Qt::Key_PageDown, 2, 2, "Sheet 3/4"}, {Qt::Key_End, 3, 2, "Sheet 4/4"},
        {Qt::Key_PageDown, 3, 3, "Sheet 4/4"}, {Qt::Key_End, 3, 4, "Sheet 4/4"},
        {Qt::Key_PageUp, 2, 4, "Sheet 3/4"},   {Qt::Key_Home, 1, 4, "Sheet 1/4"},
        {Qt::Key_A, 1, 4, "Sheet 1/4"},
    };
    for (const Step& s : steps) {
      QTest::keyClick(viewer, s.key);
      QCOMPARE(viewer->drawing().currentSheet, s.sheet);
      QCOMPARE(beeps, s.beeps);
      QCOMPARE(text("sheetEdit"), QString::fromLatin1(s.sheetText));
    }
    // Escape closes an ordinary dialog, so the viewer has to hold it back.
    QTest::keyClick(viewer, Qt::Key_Escape);
    QVERIFY(viewer->isVisible());  // left through Exit only
  }

  // Escape is refused, but close() called from code has to work, or the viewer would hold up the
  // end of the program.
  void theProgramMayCloseTheViewerWhenItQuits() {
    QVERIFY(viewer->close());
    QVERIFY(!viewer->isVisible());
  }

  // The last layout has three pieces of 400 x 200. That is 240000 of 600000 square mm, so 40 %
  // yield and 60 % waste. The count of pieces is for one sheet, without its repeats.
  void pagingByButtons() {
    click("lastButton");
    QCOMPARE(viewer->drawing().currentSheet, 3);
    QCOMPARE(text("piecesEdit"), QStringLiteral("Pieces 3 c."));
    QCOMPARE(text("yieldEdit"), QStringLiteral("Yield 40.00%"));
    QCOMPARE(text("wasteEdit"), QStringLiteral("Waste 60.00%"));
    QVERIFY(!button("nextButton")->isEnabled());
    click("previousButton");
    QCOMPARE(viewer->drawing().currentSheet, 2);
    QCOMPARE(text("repeatEdit"), QStringLiteral("Repeat 2 Sths."));
    click("firstButton");
    QCOMPARE(viewer->drawing().currentSheet, 1);
    click("nextButton");
    QCOMPARE(viewer->drawing().currentSheet, 2);
    click("exitButton");
    QVERIFY(!viewer->isVisible());
  }

  void windowShowsPiecesOnTheSilverSheet() {
    // Layout 3: three 400 x 200 pieces in a column; the rest of the sheet is waste.
    QTest::keyClick(viewer, Qt::Key_End);
    const QImage img = viewer->grab().toImage();
    const double sx = viewer->drawing().scaleX, sy = viewer->drawing().scaleY;
    QVERIFY(sx > 0 && sy > 0);
    // The sheet's corner is at pixel (7, 55), and millimetres are turned into pixels by the
    // drawing's own scale. The point at 300, 100 mm lies in the first piece, away from the number
    // in its middle at 200, 100 mm.
    const QPoint insidePiece(7 + int(sx * 300), 55 + int(sy * 100));
    // 700 mm is to the right of the column of pieces, which ends at 400 mm.
    const QPoint waste(7 + int(sx * 700), 55 + int(sy * 300));
    QCOMPARE(img.pixelColor(insidePiece), QColor(Qt::white));
    QCOMPARE(img.pixelColor(waste), QColor(192, 192, 192));
    QCOMPARE(img.pixelColor(6 + 1, 54 + 1), QColor(Qt::black));  // the frame's 3-pixel border
    QVERIFY(img.pixelColor(300, 52) != QColor(192, 192, 192));   // nothing drawn above the frame
  }

  void pointingAtAPieceTellsWhatItIs() {
    // Set in the job in memory after the files were written, so the text shown below comes from
    // the session's job.
    session->job.row(1).description.set("Puerta");
    QLineEdit* info = named<QLineEdit>(*viewer, "pieceInfoEdit");
    QVERIFY(info && info->isReadOnly());
    QVERIFY(info->text().isEmpty());
    click("nextButton");  // layout 2: two pieces of row 1, turned, and waste beside them
    // A copy, since the viewer's own list changes with the next layout.
    const std::vector<DrawnPiece> pieces = viewer->drawing().drawnPieces;
    QCOMPARE(pieces.size(), size_t(2));
    // The size is that of the job's row, 500 x 300, although the piece is drawn as 300 x 500. The
    // turning is told in words at the end.
    const QString turned = QStringLiteral("Row 1: 500 x 300 mm - Puerta - may turn (turned here)");
    // Two turned pieces side by side take 2 x 300 = 600 of the sheet's 1000 mm, so 20 pixels
    // beyond the right edge of the second one there is no piece.
    const QPoint waste(pieces[1].right + 20, centre(pieces[1]).y());

    movePointer(viewer, centre(pieces[0]));
    QCOMPARE(info->text(), turned);
    QCOMPARE(toolTipAt(viewer, centre(pieces[0])), turned);
    movePointer(viewer, waste);
    QVERIFY(info->text().isEmpty());
    QVERIFY(toolTipAt(viewer, waste).isEmpty());

    // A click keeps the piece in the line while the pointer is over no piece.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, centre(pieces[1]));
    // Without the click before it, this move would empty the line, as it did above.
    movePointer(viewer, waste);
    QCOMPARE(info->text(), turned);
    click("nextButton");  // another layout forgets it
    QVERIFY(info->text().isEmpty());
    const DrawnPiece other = viewer->drawing().drawnPieces.at(0);
    movePointer(viewer, centre(other));
    QCOMPARE(info->text(), QStringLiteral("Row 2: 400 x 200 mm - may not turn"));
    // A click on the waste lets go of the piece clicked.
    QTest::mouseClick(viewer, Qt::LeftButton, {}, centre(other));
    QTest::mouseClick(viewer, Qt::LeftButton, {}, QPoint(other.right + 20, centre(other).y()));
    QVERIFY(info->text().isEmpty());
  }

  void toScaleKeepsTheSheetsProportionsAndCentresIt() {
    QPushButton* toScale = button("toScaleButton");
    QCOMPARE(toScale->text(), QStringLiteral("To &Scale"));
    QVERIFY(toScale->isCheckable());
    QVERIFY(!toScale->isChecked());
    // A reference, so it follows each redrawing. The stretched scales are therefore copied below
    // before the button is pressed.
    const SheetDrawing& d = viewer->drawing();
    // Stretched by default: the 1000 x 600 sheet fills the drawing area both ways.
    const int areaW = d.targetWidth - 21, areaH = d.targetHeight - 97;
    const double stretchedX = d.scaleX, stretchedY = d.scaleY;
    QCOMPARE(stretchedX, areaW / 1000.0);
    QCOMPARE(stretchedY, areaH / 600.0);

    click("toScaleButton");
    QVERIFY(toScale->isChecked());
    QVERIFY(d.toScale);
    QCOMPARE(d.scaleX, d.scaleY);
    // The smaller scale is the one at which the sheet fits both ways. With the larger one it would
    // run over the edge in the other direction.
    QCOMPARE(d.scaleX, std::min(stretchedX, stretchedY));
    // The same function called directly with the same area gives the offsets that the viewer must
    // have used.
    const ScaledSheet s = scaledSheet(areaW, areaH, 1000, 600);
    QCOMPARE(d.offsetX, s.offsetX);
    QCOMPARE(d.offsetY, s.offsetY);
    // The sheet fills the area in at least one direction, so there is free space to share out in
    // one direction at most.
    QVERIFY(d.offsetX == 0 || d.offsetY == 0);
    // The free pixels are split between the two sides, and an odd number leaves one over. With 101
    // free pixels an offset of 50 gives a difference of -1.
    QVERIFY(std::abs(2 * d.offsetX + s.width - areaW) <= 1);
    QVERIFY(std::abs(2 * d.offsetY + s.height - areaH) <= 1);
    // On the window: the first piece starts at the sheet's corner, and the band left free by the
    // centring is not the sheet.
    const QImage img = viewer->grab().toImage();
    QCOMPARE(d.drawnPieces.at(0).left, 7 + d.offsetX);
    QCOMPARE(d.drawnPieces.at(0).top, 55 + d.offsetY);
    const DrawnPiece& first = d.drawnPieces.at(0);
    // Away from its size labels along the top and left edges and from its number in the middle.
    const QPoint blank(first.left + (first.right - first.left) * 3 / 4, first.top + (first.bottom - first.top) * 3 / 4);
    QCOMPARE(img.pixelColor(blank), QColor(Qt::white));
    // The middle of the band is read only if the band is wider than 4 pixels. In a narrower one,
    // or with no band at all, the point could fall on the sheet.
    if (d.offsetX > 4) QVERIFY(img.pixelColor(7 + d.offsetX / 2, 55 + areaH / 2) != QColor(192, 192, 192));
    if (d.offsetY > 4) QVERIFY(img.pixelColor(7 + areaW / 2, 55 + d.offsetY / 2) != QColor(192, 192, 192));

    click("nextButton");  // it stays on while paging
    QCOMPARE(d.scaleX, d.scaleY);
    click("toScaleButton");
    // Switching back gives exactly the scales from before, with no offset left over from the
    // centring.
    QCOMPARE(d.scaleX, stretchedX);
    QCOMPARE(d.scaleY, stretchedY);
    QCOMPARE(d.offsetX, 0);
    QCOMPARE(d.offsetY, 0);
  }

  void exportSvgWritesADrawingOfEveryLayout() {
    QAction* exportSvg = named<QAction>(*viewer, "exportSvgAction");
    QCOMPARE(exportSvg->text(), QStringLiteral("&Export SVG..."));
    QVERIFY(button("toolsButton")->menu()->actions().contains(exportSvg));
    // Cancelled: nothing written, nothing said.
    trigger("exportSvgAction");
    // The caption is recorded although no file name was prepared, so the dialog was opened and
    // then counted as cancelled.
    QCOMPARE(dialogs->fileDialogCaptions, QStringList{QStringLiteral("Export SVG")});
    QVERIFY(dialogs->messages.empty());

    const QString folder = dir.filePath(QStringLiteral("drawings"));
    QVERIFY(QDir().mkpath(folder));
    dialogs->fileNames.push_back(folder);
    trigger("exportSvgAction");
    QCOMPARE(dialogs->messages.size(), size_t(1));
    // Three layouts give three files, and a fourth one holds them all.
    QCOMPARE(dialogs->messages[0].text, "4 SVG files written to " + folder.toStdString() + ".");
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Information);
    QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{"COCINA-layout-01.svg", "COCINA-layout-02.svg",
                                                               "COCINA-layout-03.svg", "COCINA-layouts.svg"}));
    // Each drawing renders: the sheet silver, the pieces white with a black outline, above them the
    // heading on white. Layout 3 holds three 400 x 200 pieces along the sheet's first 400 mm.
    QSvgRenderer layout3(QDir(folder).filePath(QStringLiteral("COCINA-layout-03.svg")));
    QVERIFY(layout3.isValid());
    // The drawing has a size of its own and does not follow the window's.
    QCOMPARE(layout3.viewBox(), QRect(0, 0, 1200, 805));
    QImage img(layout3.viewBox().size(), QImage::Format_RGB32);
    // Red appears nowhere in the drawing, so a spot that it leaves unpainted cannot pass for its
    // white background.
    img.fill(Qt::red);
    QPainter painter(&img);
    layout3.render(&painter);
    painter.end();
    // The width of 1200 without the 21 pixels of margin leaves 1179 for 1000 mm. The height
    // follows: 600 x 1.179 = 707.4, which fits in the 708 that 805 leaves without its 97.
    const double scale = 1179 / 1000.0;
    QCOMPARE(img.pixelColor(7 + int(scale * 100), 55 + int(scale * 150)), QColor(Qt::white));      // a piece
    QCOMPARE(img.pixelColor(7 + int(scale * 700), 55 + int(scale * 300)), QColor(192, 192, 192));  // waste
    QCOMPARE(img.pixelColor(1195, 20), QColor(Qt::white));                                         // the background
    QSvgRenderer all(QDir(folder).filePath(QStringLiteral("COCINA-layouts.svg")));
    QVERIFY(all.isValid());
    // The common file has the three drawings one below the other, each at its full height.
    QCOMPARE(all.viewBox().height(), 3 * 805);

    // A folder that cannot be written: one error box naming it.
    dialogs->messages.clear();
    // A plain file where a folder is expected makes the writing fail, whatever the rights of the
    // user running the test.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialogs->fileNames.push_back(blocker.fileName());
    trigger("exportSvgAction");
    QCOMPARE(dialogs->messages.size(), size_t(1));
    QVERIFY2(dialogs->messages[0].text.find("blocker") != std::string::npos, dialogs->messages[0].text.c_str());
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Error);
  }

  void eraseCancelledChangesNothing() {
    // The stored records are compared and not just the totals, so any rewriting that changes the
    // layouts would show.
    const auto layoutBefore = readAllRecords(session->path(session->layoutFileName), 30);
    dialogs->answers.push_back(MsgResult::Cancel);
    click("eraseButton");
    QCOMPARE(dialogs->messages.size(), size_t(1));
    QCOMPARE(dialogs->messages[0].text,
             std::string("¿Borrar esta Lámina?\r\r!Todos los cortes serán marcados como \"No Utilizados\" !"));
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Warning);
    QCOMPARE(dialogs->messages[0].buttons, MsgButtons::OkCancel);
    QCOMPARE(readAllRecords(session->path(session->layoutFileName), 30), layoutBefore);
  }

  void eraseRewritesTheFilesAndShowsThePreviousLayout() {
    // Goes to layout 2, which has two sheets of two pieces. Erasing it takes away more than one
    // sheet and leaves a layout after it that needs a new number.
    QTest::keyClick(viewer, Qt::Key_PageDown);
    dialogs->answers.push_back(MsgResult::Ok);
    click("eraseButton");
    QCOMPARE(viewer->drawing().currentSheet, 1);
    const std::vector<Placement> after = readLayoutFile(session->path(session->layoutFileName));
    QCOMPARE(after.size(), size_t(2));
    // The former layout 3 becomes number 2, and its running count of sheets falls from 4 to 1 + 1
    // = 2.
    QCOMPARE(after[1].layout, uint16_t(2));
    QCOMPARE(after[1].sheetsUpToHere, uint16_t(2));
    const Job job = readQuoteFile(session->path(session->quoteFileName));
    QCOMPARE(job.layouts, uint16_t(2));
    QCOMPARE(job.totalSheets, 2);
    // Both repeats of the erased layout give their pieces back: 11 - 2 x 2 = 7. In the same way
    // the sheets go from 4 to 2.
    QCOMPARE(job.piecesUsed, uint16_t(7));
    QCOMPARE(text("sheetEdit"), QStringLiteral("Sheet 1/2"));
    QTest::keyClick(viewer, Qt::Key_End);
    QCOMPARE(viewer->drawing().currentSheet, 2);
    QCOMPARE(text("piecesEdit"), QStringLiteral("Pieces 3 c."));
  }

  void eraseThatFailsShowsOneErrorBox() {
    // The layout is already loaded and shown, so the button still works. The missing file comes to
    // light after the question has been answered.
    removeFile(session->path(session->layoutFileName));
    dialogs->answers.push_back(MsgResult::Ok);
    click("eraseButton");
    // The question, then one error box; the window says why it is empty.
    QCOMPARE(dialogs->messages.size(), size_t(2));
    QCOMPARE(dialogs->messages[1].icon, MsgIcon::Error);
    QVERIFY(dialogs->messages[1].text.find("COCINA.OPT") != std::string::npos);
    QVERIFY(viewer->isVisible());
  }

  void printWritesOnePagePerLayoutAndComesBackToTheLayoutShown() {
    if (!noPrinterInstalled()) QSKIP("a printer is installed; printing would not go to a PDF file");
    const QString pdf = dir.filePath(QStringLiteral("cocina.pdf"));
    dialogs->fileNames.push_back(pdf);
    // Starts from the middle layout, so that coming back to it differs from staying on the first
    // or the last page printed.
    QTest::keyClick(viewer, Qt::Key_PageDown);
    click("printButton");
    QCOMPARE(dialogs->fileDialogCaptions, QStringList{QStringLiteral("Print to PDF file")});
    // One page for each layout, not for each of the four sheets.
    QCOMPARE(pdfPages(pdf), 3);
    QCOMPARE(viewer->drawing().currentSheet, 2);
    // The window and the printer share one drawing object, so its printer flag has to be off again
    // before the window is painted.
    QVERIFY(!viewer->drawing().toPrinter);
    QCOMPARE(text("sheetEdit"), QStringLiteral("Sheet 3/4"));
    QVERIFY(dialogs->messages.empty());
    // The printing went to the printer the viewer was given.
    QCOMPARE(setUp->printer.outputFileName(), pdf);

    // Cancelling the file dialog prints nothing.
    QFile::remove(pdf);
    // Takes away the name left by the first printing. With the file removed as well, a PDF found
    // below could only come from a print that should have been cancelled.
    setUp->printer.setOutputFileName(QString());
    click("printButton");
    QVERIFY(!QFile::exists(pdf));

    const QString list = dir.filePath(QStringLiteral("piezas.pdf"));
    dialogs->fileNames.push_back(list);
    // The list of pieces is asked for by a call here and takes its file name from the same kind of
    // dialog.
    viewer->printPieceList();
    QCOMPARE(pdfPages(list), 1);
  }

  void layoutsMadeForAnEarlierJobAreShownAndPrintedOnlyWhenAsked() {
    // The cut width changed in the main window after the layouts were made: the pieces of the layouts
    // are no longer the job's.
    const auto layoutBefore = readAllRecords(session->path("COCINA.OPT"), 30);
    const Job quoteBefore = readQuoteFile(session->path("COCINA.KPZ"));
    // Changed in memory only, so the files still hold the job for which the layouts were made.
    session->job.cutWidth = 3;
    // The layouts are compared with the job when the viewer is shown, so it has to be hidden and
    // shown again for the change to be noticed.
    viewer->hide();
    viewer->show();
    const QString stale =
        QStringLiteral("Layout: Sheet MDF Blanco 1000x600 mm (made for an earlier version of the job)");
    QCOMPARE(viewer->windowTitle(), stale);
    QTest::keyClick(viewer, Qt::Key_End);
    QCOMPARE(viewer->windowTitle(), stale);
    QCOMPARE(text("sheetEdit"), QStringLiteral("Sheet 4/4"));

    // No: nothing is printed, not even the printer's file dialog.
    dialogs->answers.push_back(MsgResult::No);
    click("printButton");
    QCOMPARE(dialogs->messages.size(), size_t(1));
    QCOMPARE(dialogs->messages[0].text, std::string("The layouts were made for an earlier version of the job.\r"
                                                    "The layouts hold pieces that the job no longer has (a size or "
                                                    "the cut width has changed).\r\rPrint them anyway?"));
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Warning);
    QCOMPARE(dialogs->messages[0].buttons, MsgButtons::YesNo);
    QVERIFY(dialogs->fileDialogCaptions.isEmpty());
    // Refusing leaves the viewer on the layout it was showing.
    QCOMPARE(viewer->drawing().currentSheet, 3);

    // A condition and not QSKIP, so that the checks on the files after it also run where a printer
    // is installed.
    if (noPrinterInstalled()) {
      // Yes: printed as any other layouts.
      const QString pdf = dir.filePath(QStringLiteral("anyway.pdf"));
      dialogs->fileNames.push_back(pdf);
      dialogs->answers.push_back(MsgResult::Yes);
      click("printButton");
      QCOMPARE(dialogs->messages.size(), size_t(2));
      // The question comes again with the same text, so the earlier answer is not remembered.
      QCOMPARE(dialogs->messages[1].text, dialogs->messages[0].text);
      QCOMPARE(pdfPages(pdf), 3);
      // Printing them anyway does not make the layouts match the job, so the title still says so.
      QCOMPARE(viewer->windowTitle(), stale);
    }
    // The files are left as they were, and so is the job.
    QVERIFY(readAllRecords(session->path("COCINA.OPT"), 30) == layoutBefore);
    QVERIFY(readQuoteFile(session->path("COCINA.KPZ")) == quoteBefore);
    QCOMPARE(session->job.cutWidth, uint8_t(3));
  }

  void theLayoutsAreCheckedAgainAfterErasing() {
    // Erasing reads the job back from its quote file, for which the layouts were made.
    session->job.cutWidth = 3;
    viewer->hide();
    viewer->show();
    QVERIFY(viewer->windowTitle().endsWith(QStringLiteral(" (made for an earlier version of the job)")));
    // On the last layout, so the title is checked after erasing with paging done in between.
    QTest::keyClick(viewer, Qt::Key_End);
    // Erasing one of them is asked about first: No keeps every file as it was.
    const auto layoutBefore = readAllRecords(session->path("COCINA.OPT"), 30);
    dialogs->answers.push_back(MsgResult::No);
    click("eraseButton");
    QCOMPARE(dialogs->messages.size(), size_t(1));
    // The mismatch is one of piece sizes, since the changed cut width alters the pieces the job
    // would have.
    QCOMPARE(dialogs->messages[0].text, staleLayoutsEraseQuestion(LayoutMismatch::PieceSize));
    QVERIFY(dialogs->messages[0].buttons == MsgButtons::YesNo);
    QVERIFY(readAllRecords(session->path("COCINA.OPT"), 30) == layoutBefore);
    // Yes, then the question to erase.
    dialogs->answers.push_back(MsgResult::Yes);
    // The answers are used in order: first whether to go on with layouts made for an earlier job,
    // then the usual question before erasing.
    dialogs->answers.push_back(MsgResult::Ok);
    click("eraseButton");
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Layout: Sheet MDF Blanco 1000x600 mm"));
    QCOMPARE(viewer->drawing().layoutMismatch, LayoutMismatch::None);
    // One message from the refusal above and two from this attempt.
    QCOMPARE(dialogs->messages.size(), size_t(3));
    QCOMPARE(dialogs->messages[2].text, std::string(kEraseQuestion));
  }

  void printWithoutLayoutsSaysSo() {
    session->job.layouts = 0;
    // The file dialog must not come up before the viewer has found that there is nothing to print.
    viewer->printLayouts();
    QCOMPARE(dialogs->messages.size(), size_t(1));
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Information);
    QVERIFY(dialogs->fileDialogCaptions.isEmpty());
  }

  void addSheetsNeedsARunCancelChangesNothingAndItIsOffWhenAllIsPlaced() {
    {
      // Without an optimization run: one clear message.
      ViewerSetUp unconnected(*ctx);
      // This viewer was given no function to run, whereas the one from init() has one that does
      // nothing until a test fills it in.
      unconnected.viewer.show();
      QTest::mouseClick(named<QPushButton>(unconnected.viewer, "addSheetsButton"), Qt::LeftButton);
      QCOMPARE(dialogs->messages.size(), size_t(1));
      QCOMPARE(dialogs->messages[0].icon, MsgIcon::Information);
    }

    // With one: the viewer's own sheet-source and piece-selection dialogs; Cancel runs nothing.
    const auto layoutsBefore = readAllRecords(session->path("COCINA.OPT"), 30);
    const Job quoteBefore = readQuoteFile(session->path("COCINA.KPZ"));
    const Job jobBefore = session->job;
    QWidget* sourceShown = nullptr;
    QWidget* piecesShown = nullptr;
    QTimer answer;
    // The click below does not return until the dialogs are closed, so they are answered from a
    // timer, which goes on firing in the event loop of a modal dialog.
    connect(&answer, &QTimer::timeout, this, [&] {
      QWidget* w = QApplication::activeModalWidget();
      // Compared by address with the dialogs of the set-up, so the test fails if the viewer opens
      // others of its own making.
      if (w == &setUp->sheetSourceDialog) {
        sourceShown = w;
        setUp->sheetSourceDialog.accept();
      } else if (w == &setUp->pieceSelectionDialog) {
        piecesShown = w;
        QTest::mouseClick(named<QPushButton>(*w, "cancelButton"), Qt::LeftButton);
      }
    });
    answer.start(20);
    int runs = 0;
    run = [&](uint16_t, const std::string&) { ++runs; };
    click("addSheetsButton");
    answer.stop();
    QVERIFY(sourceShown);
    QVERIFY(piecesShown);
    QCOMPARE(runs, 0);
    QVERIFY(readAllRecords(session->path("COCINA.OPT"), 30) == layoutsBefore);
    QVERIFY(readQuoteFile(session->path("COCINA.KPZ")) == quoteBefore);
    QVERIFY(session->job == jobBefore);
    // The run works under another file name for a while, so the job's own name has to be back even
    // after a cancel.
    QCOMPARE(session->layoutFileName, std::string("COCINA.OPT"));

    session->job.piecesUsed = session->job.totalPieces;
    // Each key shows a layout and brings the buttons up to date, and none of them may switch this
    // one on again while no pieces are left.
    for (Qt::Key k : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown}) {
      QTest::keyClick(viewer, k);
      QVERIFY(!button("addSheetsButton")->isEnabled());
    }
  }

  void addSheetsRunsTheDialogsAndAppendsTheNewLayouts() {
    // Answers the two dialogs as they open: the job's own sheet, then row 2 (3 pieces left).
    QTimer answer;
    // A failed check inside the timer's function leaves just that function. The counts, compared
    // at the end, show that each dialog came up exactly once.
    int sources = 0, selections = 0;
    connect(&answer, &QTimer::timeout, this, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (auto* source = qobject_cast<SheetSourceDialog*>(w)) {
        ++sources;
        QCOMPARE(session->sheetSource, kSourceJobSheet);
        source->accept();
      } else if (auto* pieces = qobject_cast<PieceSelectionDialog*>(w)) {
        ++selections;
        // The window must not draw while the job and the layout file are being swapped for those
        // of the run.
        QVERIFY(!viewer->drawingEnabled());
        // Row 2 asks for 6 pieces and 3 are placed, so 3 can be chosen. Row 1 has none left over.
        QCOMPARE(named<QLabel>(*pieces, "countLabel")->text(), QStringLiteral("Pzas. 0 de 3"));
        // The grid counts its rows from 0, so 1 is the job's row 2.
        qv::gui::test::clickCell(named<QTableWidget>(*pieces, "pieceGrid"), 1, PieceSelection::kChoiceColumn);
        QTest::mouseClick(named<QPushButton>(*pieces, "okButton"), Qt::LeftButton);
      }
    });
    answer.start(20);
    int runs = 0;
    viewer->setTargetYield(95);
    viewer->setProgramDir("/opt/quorvane/");
    // Stands in for the optimizer. It checks what it is given, writes one layout of three pieces
    // to the temporary file and sets the job's totals for this run alone. Adding them to the
    // earlier ones is left to the viewer.
    run = [&](uint16_t targetYield, const std::string& programDir) {
      ++runs;
      QCOMPARE(targetYield, uint16_t(95));
      QCOMPARE(programDir, std::string("/opt/quorvane/"));
      QCOMPARE(session->layoutFileName, std::string("opt.tmp"));
      Placement r = placement(1, 1, 1, 1, 400, 200, 2, 1);
      r.piecesInPartialRow = 1;
      writeLayoutFile(session->path(session->layoutFileName), {r});
      session->job.layouts = 1;
      session->job.totalSheets = 1;
      session->job.piecesUsed = 3;
    };
    // Leaves the viewer on the last layout, so being on layout 1 afterwards is the work of the
    // command.
    QTest::keyClick(viewer, Qt::Key_End);
    click("addSheetsButton");
    answer.stop();
    QCOMPARE(sources, 1);
    QCOMPARE(selections, 1);
    QCOMPARE(runs, 1);
    QCOMPARE(dialogs->messages.back().text, std::string("Optimización Completa\r\nSe añadieron 1 láminas "));
    const std::vector<Placement> after = readLayoutFile(session->path("COCINA.OPT"));
    QCOMPARE(after.size(), size_t(4));
    // The run numbered its layout 1 and counted one sheet. Behind the three old layouts with their
    // four sheets this becomes layout 4 with a running count of 5.
    QCOMPARE(after[3].layout, uint16_t(4));
    QCOMPARE(after[3].sheetsUpToHere, uint16_t(5));
    QCOMPARE(after[3].pieceType, uint16_t(2));
    const Job job = readQuoteFile(session->path("COCINA.KPZ"));
    // The totals are the old ones plus those of the run: 3 + 1 layouts, 4 + 1 sheets and 11 + 3
    // pieces, which is all 14.
    QCOMPARE(job.layouts, uint16_t(4));
    QCOMPARE(job.totalSheets, 5);
    QCOMPARE(job.piecesUsed, uint16_t(14));
    // The row still has its whole quantity of 6 and not just the 3 pieces added.
    QCOMPARE(job.row(2).quantity, uint16_t(6));
    QCOMPARE(viewer->drawing().currentSheet, 1);
    QVERIFY(viewer->drawingEnabled());
    QVERIFY(!button("addSheetsButton")->isEnabled());
    QCOMPARE(text("sheetEdit"), QStringLiteral("Sheet 1/5"));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Layout: Sheet MDF Blanco 1000x600 mm"));
  }

  void addedLayoutsThatAreNotTheJobsAreSaidSo() {
    // The run places three pieces of 450 x 200, a size the job does not have.
    QTimer answer;
    // Accepts the sheet source and chooses row 2, so the dialogs are all in order and the wrong
    // size comes from the run alone.
    connect(&answer, &QTimer::timeout, this, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (auto* source = qobject_cast<SheetSourceDialog*>(w)) {
        source->accept();
      } else if (auto* pieces = qobject_cast<PieceSelectionDialog*>(w)) {
        qv::gui::test::clickCell(named<QTableWidget>(*pieces, "pieceGrid"), 1, PieceSelection::kChoiceColumn);
        QTest::mouseClick(named<QPushButton>(*pieces, "okButton"), Qt::LeftButton);
      }
    });
    answer.start(20);
    run = [&](uint16_t, const std::string&) {
      Placement r = placement(1, 1, 1, 1, 450, 200, 2, 1);
      r.piecesInPartialRow = 1;
      writeLayoutFile(session->path(session->layoutFileName), {r});
      session->job.layouts = 1;
      session->job.totalSheets = 1;
      session->job.piecesUsed = 3;
    };
    // The layouts match the job before the run, so the note in the title below comes from the
    // added layout.
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Layout: Sheet MDF Blanco 1000x600 mm"));
    click("addSheetsButton");
    answer.stop();
    // The layout is added all the same. The mismatch is told in the title and does not stop the
    // command.
    QCOMPARE(readLayoutFile(session->path("COCINA.OPT")).size(), size_t(4));
    QCOMPARE(viewer->windowTitle(),
             QStringLiteral("Layout: Sheet MDF Blanco 1000x600 mm (made for an earlier version of the job)"));
    QCOMPARE(viewer->drawing().layoutMismatch, LayoutMismatch::PieceSize);
  }

  void optimizeAndShowRunsWithTheMainWindowsSettingsBeforeShowing() {
    // init() has already shown the viewer, so it is hidden first to see whether the run comes
    // before the window opens.
    viewer->hide();
    std::vector<std::string> order;
    viewer->setTargetYield(93);
    viewer->setProgramDir("/opt/quorvane/");
    run = [&](uint16_t targetYield, const std::string& programDir) {
      order.push_back(viewer->isVisible() ? "run while shown" : "run");
      order.push_back(std::to_string(targetYield) + " " + programDir);
    };
    // Set before the call below, which does not return until the viewer is closed. The timer fires
    // in that event loop, notes that the window is open and leaves through Exit.
    QTimer::singleShot(50, this, [&] {
      order.push_back(viewer->isVisible() ? "shown" : "hidden");
      click("exitButton");
    });
    QCOMPARE(viewer->optimizeAndShow(), int(QDialog::Accepted));
    // The order of the entries is the point: the run starts while the window is still hidden, gets
    // the yield and the folder set above, and the window follows.
    QCOMPARE(order, (std::vector<std::string>{"run", "93 /opt/quorvane/", "shown"}));
  }
};

// Provides the QApplication that the viewer and its dialogs need and runs the private slots as
// tests, with init() and cleanup() around each.
QTEST_MAIN(LayoutViewerTest)
#include "layout_viewer_test.moc"
