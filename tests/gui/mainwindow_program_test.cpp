// The whole program as it starts: the windows are created and wired, the main window seeds the
// standard sheets when it is activated, and Change Sheet goes through the real catalogue.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/base/recordfile.h"
#include "core/catalog/sheetfile.h"
#include "core/model/jobfiles.h"
#include "core/version.h"
#include "gui/app/aboutbox.h"
#include "gui/app/application.h"
#include "gui/catalog/catalogdialog.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/mainwindow/piecegrid.h"
#include "gui/optimizer/progressdialog.h"
#include "gui/remainders/remainderlistdialog.h"
#include "gui/viewer/layoutviewer.h"
#include "mainwindow_fixture.h"

using namespace qv;
using namespace qv::gui;
using qv::gui::test::control;

namespace {
// Runs `answer` on the next modal dialog that opens.
template <typename F>
void whenModal(F answer) {
  // The zero-delay timer fires once an event loop runs, which here is the dialog's own loop inside
  // the click or trigger that opens it. So whenModal has to be called before that click, and
  // whatever `answer` captures by reference must live until the click returns.
  QTimer::singleShot(0, [answer] {
    QWidget* modal = QApplication::activeModalWidget();
    // With no modal dialog up, the answer is dropped without a word. The callers' flags then keep
    // their first values, and the check after the click fails.
    if (modal) answer(modal);
  });
}
}  // namespace

// Qt Test runs the slots in the order declared, and they share one folder. The seeding test stands
// first because it needs a folder without the standard sheets file.
class MainWindowProgramTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void startsSeedsAndChangesTheSheetThroughTheCatalogue();
  void aboutBoxAndRemainderList();
  void optimizeRunsShowsTheLayoutsAndReloadsTheTotals();

 private:
  QTemporaryDir dir_;
  // The folder that cleanup() goes back to, so that the process is not left inside dir_ when its
  // destructor removes it.
  QString previous_;
};

void MainWindowProgramTest::init() {
  previous_ = QDir::currentPath();
  QVERIFY(dir_.isValid());
  // Relative file names resolve against the current folder, so this has to come before the
  // catalogue file is written and before a Program is built.
  QDir::setCurrent(dir_.path());
  CatalogSheet sheet;
  sheet.material.set("Melamina Blanca");
  sheet.type.set("18 mm");
  sheet.length = 2440;
  sheet.width = 1830;
  // One sheet only: a catalogue accepted without choosing a row can then give just this one, shown
  // as "Melamina Blanca 18 mm 2440mm x 1830mm".
  writeSheetFile(kMaterialFile, {sheet});
}

void MainWindowProgramTest::cleanup() { QDir::setCurrent(previous_); }

void MainWindowProgramTest::startsSeedsAndChangesTheSheetThroughTheCatalogue() {
  Program program(dir_.filePath("KORVO.ini"));
  QCOMPARE(QApplication::applicationName(), QStringLiteral("Tarvessa"));
  MainWindow& w = program.mainWindow();
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - prueba.kpz"));
  QVERIFY(!fileExists(kStandardSheetsFile));
  w.show();
  // The seeding hangs on activation, not on show(), so the test asks for the activation and waits
  // for it before it looks for the file.
  QApplication::setActiveWindow(&w);
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QTRY_VERIFY(fileExists(kStandardSheetsFile));  // seeded on activation
  // An empty or partly written file would pass the existence check; the size wants all 504 bytes.
  QCOMPARE(fileSizeBytes(kStandardSheetsFile), std::size_t{9 * 56});

  bool fullMode = false;
  whenModal([&](QWidget* modal) {
    auto* catalogue = qobject_cast<CatalogDialog*>(modal);
    if (!catalogue) {
      // An unexpected dialog is closed too, so that click() can return. fullMode stays false and
      // the test fails instead of hanging.
      modal->close();
      return;
    }
    fullMode = catalogue->editable();
    catalogue->done(QDialog::Accepted);
  });
  QToolButton& changeSheet = control<QToolButton>(w, "changeSheetButton");
  QLineEdit& sheet = control<QLineEdit>(w, "sheetEdit");
  changeSheet.click();
  QVERIFY(fullMode);
  QCOMPARE(sheet.text(), QStringLiteral("Melamina Blanca 18 mm 2440mm x 1830mm"));
  QVERIFY(w.optimizeEnabled());
  QVERIFY(w.isModified());

  // Cancelled: nothing changes.
  control<QAction>(w, "saveAction").trigger();
  // The sheet change above had marked the job as modified. It is saved first, so that the
  // cancelled choice below can be seen to leave the mark off.
  QVERIFY(!w.isModified());
  whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  changeSheet.click();
  QCOMPARE(sheet.text(), QStringLiteral("Melamina Blanca 18 mm 2440mm x 1830mm"));
  QVERIFY(!w.isModified());
  w.hide();
}

void MainWindowProgramTest::aboutBoxAndRemainderList() {
  Program program(dir_.filePath("KORVO.ini"));
  MainWindow& w = program.mainWindow();
  // The texts are copied out while the box is up, as its labels need not outlive the click.
  QString product, version;
  bool icon = false;
  whenModal([&](QWidget* modal) {
    if (auto* about = qobject_cast<AboutBox*>(modal)) {
      product = about->findChild<QLabel*>("productNameLabel")->text();
      version = about->findChild<QLabel*>("versionLabel")->text();
      icon = !about->findChild<QLabel*>("iconLabel")->pixmap().isNull();
    }
    qobject_cast<QDialog*>(modal)->accept();
  });
  control<QToolButton>(w, "aboutButton").click();
  QCOMPARE(product, QStringLiteral("Quorvane"));
  QVERIFY(version.startsWith("Version "));
  // The comparison below would also pass if kProgramVersion itself said "unknown"; this line rules
  // that out.
  QVERIFY(!version.contains("unknown"));
  QCOMPARE(version, QStringLiteral("Version ") + QLatin1String(kProgramVersion));
  QVERIFY(icon);

  bool listed = false;
  whenModal([&](QWidget* modal) {
    listed = qobject_cast<RemainderListDialog*>(modal) != nullptr;
    qobject_cast<QDialog*>(modal)->reject();
  });
  control<QAction>(w, "remaindersAction").trigger();
  QVERIFY(listed);
}

void MainWindowProgramTest::optimizeRunsShowsTheLayoutsAndReloadsTheTotals() {
  // A saved job with two equal rows, loaded at start-up.
  Job job = Job::empty();
  job.stampSignature();
  job.sheetLength = 2440;
  job.sheetWidth = 1830;
  job.sheetType.set("18 mm");
  job.material.set("Melamina Blanca");
  job.date = Real48::fromDouble(dateToSerial({2026, 12, 22}));
  // Rows 1 and 3 have the same size, so they merge to 8 + 4 = 12 pieces. With the 6 of row 2 the
  // job has 18 pieces, before and after the merge.
  const struct { uint16_t l, w, q; } rows[] = {{720, 560, 8}, {764, 300, 6}, {720, 560, 4}};
  int r = 1;
  for (const auto& row : rows) {
    job.row(r).length = row.l;
    job.row(r).width = row.w;
    job.row(r).quantity = row.q;
    job.row(r).mayTurn = 1;
    ++r;
  }
  writeQuoteFile(kStartupQuoteFile, job);

  Program program(dir_.filePath("KORVO.ini"));
  MainWindow& w = program.mainWindow();
  QVERIFY(w.optimizeEnabled());
  QVERIFY(!w.modifyEnabled());

  // The progress window closes by itself; the viewer is closed as its Exit button closes it.
  bool sawProgress = false;
  bool viewerShowsFirstSheet = false;
  QString question;  // the merge is named first, in a real box; OK goes on
  // One click brings up several modal windows in turn, and whenModal answers only one. The timer
  // keeps ticking inside their event loops and handles whichever is on top.
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      question = box->text();
      box->button(QMessageBox::Ok)->click();
      // The click ends the box, so this tick stops here and leaves the next window to a later one.
      return;
    }
    if (qobject_cast<ProgressDialog*>(modal)) sawProgress = true;
    if (auto* viewer = qobject_cast<LayoutViewer*>(modal)) {
      for (const QLineEdit* e : viewer->findChildren<QLineEdit*>())
        viewerShowsFirstSheet = viewerShowsFirstSheet || e->text().startsWith("Sheet 1/");
      viewer->done(QDialog::Accepted);
    }
  });
  poll.start();
  control<QToolButton>(w, "optimizeButton").click();
  poll.stop();

  QVERIFY(question.startsWith(QStringLiteral("Rows 1 and 3 are the same piece and will be merged into row 1.")));
  QVERIFY(sawProgress);
  QVERIFY(viewerShowsFirstSheet);
  // Rows 1 and 3 were merged by the preparation; the totals come back from the quote file.
  PieceGrid& grid = control<PieceGrid>(w, "pieceGrid");
  QCOMPARE(grid.cell(1, 3), QStringLiteral("12"));
  QVERIFY(grid.cell(3, 1).isEmpty());
  const Job saved = readQuoteFile(kStartupQuoteFile);
  // 12 + 6: the merge moves quantities between rows but loses no piece.
  QCOMPARE(saved.piecesUsed, uint16_t{18});
  QVERIFY(saved.totalSheets > 0);
  QCOMPARE(control<QLineEdit>(w, "totalSheetsEdit").text().trimmed(), QString("%1 lam.").arg(saved.totalSheets));
  QVERIFY(fileExists(layoutFileNameFor(kStartupQuoteFile)));
  QVERIFY(w.modifyEnabled());
  QVERIFY(!w.isModified());
}

QTEST_MAIN(MainWindowProgramTest)
#include "mainwindow_program_test.moc"
