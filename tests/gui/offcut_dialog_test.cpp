// "Store Offcuts...": the offcut of each layout listed and checked, those stored before said and left
// out, the checked ones stored once per sheet, the minimum kept in the settings file; the viewer's
// button that opens it.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/model/settingsfile.h"
#include "core/remainders/remainderfile.h"
#include "core/remainders/store.h"
#include "core/viewer/offcuts.h"
#include "gui/common/context.h"
#include "gui/viewer/offcutdialog.h"
#include "placements.h"
#include "tooltip_support.h"
#include "viewer_test_support.h"

using namespace qv;
using namespace qv::gui;
using qv::gui::test::named;
using qv::test::placement;

// Drives the offcut dialog over a job folder in a temporary directory and checks its widgets, the
// remainder store and the settings file after each action. Qt Test calls init() before each test
// and each data row, and init() rebuilds one starting state: three layouts on disk, layout 2's
// offcut already stored, no settings file. The tests then name the settings file, call prepare()
// and only after that read the widgets. Message boxes land in ScriptedDialogs, whose recorded
// texts are compared. The last test reaches the dialog through the viewer instead of building it.
class OffcutDialogTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // Declared in the order init() builds them, because the session takes *dialogs and ctx takes
  // both. Members are destroyed in reverse, so ctx goes before the objects it was made from.
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> ctx;
  std::string settingsFile;

  // On 1000 x 600 sheets without cut width: layout 1 (two sheets) leaves 600 x 600, layout 2 leaves
  // 300 x 600 and is in the store already, layout 3 is full.
  std::vector<Placement> records{placement(1, 2, 2, 1, 400, 600, 1, 1), placement(2, 1, 3, 1, 700, 600, 1, 1),
                                 placement(3, 1, 4, 1, 500, 300, 2, 2)};

  // Reads the file anew at each call, so a test sees what was really written and not what the
  // dialog holds in memory.
  std::vector<Remainder> store() const { return readRemainderFile(remainderStorePath(*session)); }
  QTreeWidget* list(const OffcutDialog& d) const { return named<QTreeWidget>(d, "offcutList"); }

 private slots:
  void init() {
    dialogs = std::make_unique<ScriptedDialogs>();
    session = std::make_unique<Session>(*dialogs);
    session->workDir = dir.path().toStdString();
    // The folder lasts as long as the test object, so remainders stored by an earlier test would
    // otherwise add to the counts checked later.
    QFile::remove(dir.filePath(QStringLiteral("residuo.db")));
    setJobFileNames(*session, "cocina.kpz");
    Job job = Job::empty();
    job.stampSignature();
    job.material.set("MDF");
    job.sheetType.set("Blanco");
    job.sheetLength = 1000;
    job.sheetWidth = 600;
    job.layouts = 3;
    session->job = job;
    writeQuoteFile(session->path(session->quoteFileName), job);
    // The session gets the job but not the placements, and the dialog gets only ctx, so this file
    // is where the layouts come from.
    writeLayoutFile(session->path(session->layoutFileName), records);
    ctx = std::make_unique<AppContext>(AppContext{*session, *dialogs});
    settingsFile = dir.filePath(QStringLiteral("KORVO.ini")).toStdString();
    // Without the file the dialog starts from the 300 x 300 minimum that the first test expects; a
    // minimum written by another test would replace it.
    QFile::remove(QString::fromStdString(settingsFile));
    // Layout 2's offcut was stored by an earlier visit.
    const std::vector<OffcutOffer> earlier = offcutOffers(*session, records, {300, 300});
    // Layout 3 gives no offer: 2 x 500 fills the length and 2 x 300 the width. Layout 2's 300 x
    // 600 just reaches the minimum, so an equal size counts.
    QCOMPARE(earlier.size(), std::size_t{2});
    // Offers follow the layouts, so index 1 is layout 2. One remainder is returned per sheet, here
    // one.
    QCOMPARE(storeOffcut(*session, earlier[1], 45000.0).size(), std::size_t{1});
  }

  void listsTheOffcutsAndStoresTheCheckedOnes() {
    OffcutDialog d(*ctx);
    d.setSettingsFile(settingsFile);
    QVERIFY(d.prepare());
    QCOMPARE(named<QSpinBox>(d, "minimumLengthEdit")->value(), 300);
    QCOMPARE(named<QSpinBox>(d, "minimumWidthEdit")->value(), 300);
    QTreeWidget* l = list(d);
    QCOMPARE(l->topLevelItemCount(), 2);
    const QStringList first = {"1", "600 x 600", "2", "MDF", "Blanco"};
    const QStringList second = {"2", "300 x 600", "1", "MDF", "Blanco"};
    for (int c = 0; c < 5; ++c) {
      QCOMPARE(l->topLevelItem(0)->text(c), first[c]);
      QCOMPARE(l->topLevelItem(1)->text(c), second[c]);
    }
    QCOMPARE(l->topLevelItem(0)->checkState(0), Qt::Checked);
    QCOMPARE(l->topLevelItem(0)->text(6), QStringLiteral("new"));
    QCOMPARE(l->topLevelItem(1)->checkState(0), Qt::Unchecked);
    QCOMPARE(l->topLevelItem(1)->text(6), QStringLiteral("stored before"));
    // A disabled item can't be checked by the user, so the same offcut isn't stored twice.
    QVERIFY(!(l->topLevelItem(1)->flags() & Qt::ItemIsEnabled));
    QVERIFY(named<QLabel>(d, "summaryLabel")->text().contains(QStringLiteral("1 stored before")));

    QTest::mouseClick(named<QPushButton>(d, "storeButton"), Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const std::vector<Remainder> s = store();
    QCOMPARE(s.size(), std::size_t{3});  // layout 2's from before, then layout 1's for each of its two sheets
    // Starts at 1 because entry 0 is layout 2's remainder from init().
    for (std::size_t i = 1; i < 3; ++i) {
      QCOMPARE(int{s[i].length}, 600);
      QCOMPARE(int{s[i].width}, 600);
      // The code starts with the job file's name without its extension, then the layout number.
      QVERIFY(s[i].code.str().starts_with("cocina L1-"));
      QCOMPARE(s[i].material.str(), std::string("MDF"));
    }
    QCOMPARE(dialogs->messages.size(), std::size_t{1});
    // The figure counts sheets, not checked rows: one row was checked, and its layout is cut from
    // two sheets.
    QCOMPARE(dialogs->messages[0].text, std::string("2 offcut(s) stored in the remainder store."));

    // Offered again, every offcut is known: nothing is checked and Store is off.
    QVERIFY(d.prepare());
    // The list pointer taken earlier still serves, since prepare() refills the same widget.
    QCOMPARE(l->topLevelItem(0)->text(6), QStringLiteral("stored before"));
    QCOMPARE(l->topLevelItem(0)->checkState(0), Qt::Unchecked);
    QVERIFY(!named<QPushButton>(d, "storeButton")->isEnabled());
  }

  void uncheckedOffcutsStayOutAndTheMinimumIsKept() {
    SettingsFile(settingsFile).writeOffcutMinimum(650, 100);
    OffcutDialog d(*ctx);
    d.setSettingsFile(settingsFile);
    QVERIFY(d.prepare());
    QCOMPARE(list(d)->topLevelItemCount(), 0);  // 600 x 600 is below 650 x 100 either way round
    QVERIFY(!named<QPushButton>(d, "storeButton")->isEnabled());
    QVERIFY(named<QLabel>(d, "summaryLabel")->text().contains(QStringLiteral("No layout")));

    named<QSpinBox>(d, "minimumLengthEdit")->setValue(500);
    named<QSpinBox>(d, "minimumWidthEdit")->setValue(250);
    QTest::mouseClick(named<QPushButton>(d, "findButton"), Qt::LeftButton);
    // Layout 2's 300 x 600 is shorter than 500 as it lies and qualifies only turned: 600 reaches
    // 500 and 300 reaches 250.
    QCOMPARE(list(d)->topLevelItemCount(), 2);
    // Row 0 is layout 1's offcut, the only one not stored before. Unchecking it leaves Store
    // enabled, as the box reporting 0 shows.
    list(d)->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(named<QPushButton>(d, "storeButton"), Qt::LeftButton);
    QCOMPARE(store().size(), std::size_t{1});  // nothing new
    QCOMPARE(dialogs->messages.back().text, std::string("0 offcut(s) stored in the remainder store."));
    // Read after both Find and Store were pressed, so the test doesn't tell which of the two
    // writes the minimum.
    QCOMPARE(SettingsFile(settingsFile).offcutMinimumLength(), 500);
    QCOMPARE(SettingsFile(settingsFile).offcutMinimumWidth(), 250);
  }

  void aGreyedOutStoreSaysWhy_data() {
    QTest::addColumn<int>("minimum");     // the smallest offcut's length and width
    QTest::addColumn<bool>("allStored");  // layout 1's offcut stored too, before the dialog opens
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("a new offcut") << 300 << false << "";
    QTest::newRow("none that large") << 650 << false << "No layout leaves an offcut of at least 650 x 650 mm";
    // init() has stored layout 2's offcut and the flag adds layout 1's, which leaves nothing new
    // to offer.
    QTest::newRow("all stored before") << 300 << true << "Every offcut found was stored before";
  }
  void aGreyedOutStoreSaysWhy() {
    QFETCH(int, minimum);
    QFETCH(bool, allStored);
    QFETCH(QString, toolTip);
    if (allStored)
      QCOMPARE(storeOffcut(*session, offcutOffers(*session, records, {300, 300})[0], 45000.0).size(), std::size_t{2});
    SettingsFile(settingsFile).writeOffcutMinimum(minimum, minimum);
    OffcutDialog d(*ctx);
    d.setSettingsFile(settingsFile);
    QVERIFY(d.prepare());
    d.show();
    // This local hides the store() method for the rest of the function.
    auto* store = named<QPushButton>(d, "storeButton");
    // An empty tool tip in the data row stands for an enabled button, so a single column gives
    // both expectations.
    QCOMPARE(store->isEnabled(), toolTip.isEmpty());
    QCOMPARE(qv::gui::test::shownToolTip(store), toolTip);
    QCOMPARE(store->statusTip(), toolTip);
    QVERIFY(dialogs->messages.empty());
  }

  void theViewersButtonOpensIt() {
    qv::gui::test::ViewerSetUp setUp(*ctx);
    setUp.viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&setUp.viewer));
    QAction* action = named<QAction>(setUp.viewer, "storeOffcutsAction");
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("&Store Offcuts..."));
    QString opened;
    // -1 tells a list that was never reached from one that is empty.
    int listed = -1;
    // Queued before the action is triggered, because trigger() doesn't return while the modal
    // dialog is open; the timer fires inside the dialog's own event loop. The locals captured by
    // reference are still alive then.
    QTimer::singleShot(0, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      opened = w->objectName();
      if (auto* l = w->findChild<QTreeWidget*>(QStringLiteral("offcutList"))) listed = l->topLevelItemCount();
      // Cancel ends the modal loop and lets trigger() return.
      QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    action->trigger();
    QCOMPARE(opened, QStringLiteral("offcutDialog"));
    QCOMPARE(listed, 2);
    // Only the remainder from init() is there: opening and cancelling stores nothing.
    QCOMPARE(store().size(), std::size_t{1});
    setUp.viewer.hide();
  }
};

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included after it,
// below.
QTEST_MAIN(OffcutDialogTest)
#include "offcut_dialog_test.moc"
