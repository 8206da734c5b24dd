// The layout viewer's cut lists: CSV... writes them through the file dialog, and Print with "Print
// cut lists" puts each layout's cut list after its page.

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/viewer/viewercommands.h"
#include "gui/common/context.h"
#include "gui/viewer/printingnotice.h"
#include "pdf_pages.h"
#include "placements.h"
#include "viewer_test_support.h"

using namespace qv;
using namespace qv::gui;
using qv::gui::test::named;
using qv::gui::test::pdfPages;
using qv::test::placement;

// Each test gets a new session, context and viewer on a job of two layouts, while the temporary
// folder is shared by the whole run. Output is therefore written under a different name for each
// check or removed before the next one.
class ViewerCutListsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // The order matters: the context is built from the session and the dialogs, and the viewer from
  // the context. Members are destroyed in reverse, so the viewer goes first.
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> ctx;
  std::unique_ptr<qv::gui::test::ViewerSetUp> setUp;

  void click(const char* name) { QTest::mouseClick(named<QPushButton>(setUp->viewer, name), Qt::LeftButton); }

 private slots:
  void init() {
    dialogs = std::make_unique<ScriptedDialogs>();
    session = std::make_unique<Session>(*dialogs);
    session->workDir = dir.path().toStdString();
    setJobFileNames(*session, "cocina.kpz");
    Job job = Job::empty();
    job.stampSignature();
    job.description.set("Cocina");
    job.sheetLength = 1000;
    job.sheetWidth = 600;
    job.row(1).length = 500;
    job.row(1).width = 300;
    // A placement gives piecesPerRow x fullRows pieces: 2 x 2 = 4 on layout 1 and 1 x 2 = 2 on
    // layout 2, together the 6 ordered.
    job.row(1).quantity = 6;
    job.row(1).description.set("Puerta");
    job.totalPieces = 6;
    // Layout 1: four doors filling the sheet; layout 2: two doors in one band.
    const std::vector<Placement> records{placement(1, 1, 1, 1, 500, 300, 2, 2), placement(2, 1, 2, 1, 500, 300, 1, 2)};
    job.layouts = 2;
    job.totalSheets = 2;
    recomputeTotals(job, records);
    session->job = job;
    writeQuoteFile(session->path(session->quoteFileName), job);
    writeLayoutFile(session->path(session->layoutFileName), records);
    ctx = std::make_unique<AppContext>(AppContext{*session, *dialogs});
    setUp = std::make_unique<qv::gui::test::ViewerSetUp>(*ctx);
    setUp->viewer.show();
    // When this fails, Qt Test skips the test function, so no click goes to a window that is not
    // there.
    QVERIFY(QTest::qWaitForWindowExposed(&setUp->viewer));
  }
  // The viewer must go before the next init, which replaces the dialogs and the session it works
  // with.
  void cleanup() { setUp.reset(); }

  void csvButtonWritesTheCutListsWhereTheUserSays() {
    const QString csv = dir.filePath(QStringLiteral("cuts.csv"));
    // Queued before the action is triggered, as the scripted file dialog answers from this list.
    dialogs->fileNames.push_back(csv);
    named<QAction>(setUp->viewer, "cutListsAction")->trigger();
    QCOMPARE(dialogs->fileDialogCaptions, QStringList{QStringLiteral("Cut Lists")});
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Layout 1 is cut across at 500, leaving two bands of 500 x 600, and each is cut along at 300
    // into two doors. Layout 2 fills only one band, so its first cut leaves an offcut of 500 x
    // 600.
    QCOMPARE(bytes, QByteArray("Layout,Sheets,Cut,Stage,Part,Direction,Position mm,Fence mm,Run mm,Pieces freed,"
                               "Offcut length mm,Offcut width mm\r\n"
                               "1,1,1,1,sheet,across,500,500,600,,0,0\r\n"
                               "1,1,2,2,band 1,along,300,300,500,row 1 x2 Puerta (500 x 300),0,0\r\n"
                               "1,1,3,2,band 2,along,300,300,500,row 1 x2 Puerta (500 x 300),0,0\r\n"
                               "2,1,1,1,sheet,across,500,500,600,,500,600\r\n"
                               "2,1,2,2,band 1,along,300,300,500,row 1 x2 Puerta (500 x 300),0,0\r\n"));
    QVERIFY(dialogs->messages.empty());

    // Cancelled: nothing is written.
    f.close();
    // Without the removal, the file of the first run would hide whether the second one wrote
    // anything.
    QFile::remove(csv);
    // The one queued name is used up, so the file dialog now acts as cancelled.
    named<QAction>(setUp->viewer, "cutListsAction")->trigger();
    QVERIFY(!QFile::exists(csv));
  }

  void printWithCutListsAddsAPageAfterEachLayout() {
    if (!noPrinterInstalled()) QSKIP("a printer is installed; printing would not go to a PDF file");
    QAction* check = named<QAction>(setUp->viewer, "printCutListsAction");
    QVERIFY(check);
    QVERIFY(check->isCheckable());
    QCOMPARE(check->text(), QStringLiteral("Print &Cut Lists"));
    QVERIFY(!check->isChecked());
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    dialogs->fileNames.push_back(plain);
    click("printButton");
    // One page for each of the two layouts.
    QCOMPARE(pdfPages(plain), 2);

    check->setChecked(true);
    const QString withCuts = dir.filePath(QStringLiteral("cuts.pdf"));
    // The printer is shared by both prints and would keep the first file name; clearing it makes
    // the viewer ask for a new one.
    setUp->printer.setOutputFileName(QString());
    dialogs->fileNames.push_back(withCuts);
    click("printButton");
    // Two layout pages, each followed by its cut list: 2 + 2 = 4.
    QCOMPARE(pdfPages(withCuts), 4);
    QVERIFY(dialogs->messages.empty());
  }
};

QTEST_MAIN(ViewerCutListsTest)
#include "viewer_cut_lists_test.moc"
