// The main window's job commands: start-up job, totals, save and load with the signature, bad
// files, save as with the layout file, the New/Open/close questions, recent entries, the sheet.

#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <map>

#include "core/base/recordfile.h"
#include "core/model/jobcommands.h"
#include "core/model/jobfiles.h"
#include "core/model/records.h"
#include "mainwindow_fixture.h"
#include "placements.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {

// Drives the main window's job commands as a user would and compares the widgets, the session and
// the bytes on disk with what each command should leave. A test puts job, layout and settings
// files in the fixture's folder, opens the window, then triggers menu actions or toolbar buttons.
// Questions and file dialogs are scripted: answers and file names are queued before the command
// that uses them, and the messages and captions shown are recorded for checking. A file dialog
// with no name queued counts as cancelled. The job builders below give the tests a common starting
// job, with stored totals that the window shows and one row that is incomplete on purpose.
const char* kNotValid = "Este no es un archivo valido\r\n";

// Rows 1 and 3 give the 6 pieces of totalPieces (2 + 4), and row 2 adds none. The totals are
// figures to be shown, not ones worked out from these rows, so a changed row does not change them.
Job sampleJob() {
  Job job = cabinetJob();
  job.description.set("Cocina López");
  // The values are length, width, quantity, the turn flag (1 may turn, 0 may not) and an empty
  // description, which is set on its own below.
  job.row(1) = PieceRow{1200, 800, 2, 1, {}};
  job.row(1).description.set("puerta");
  // Quantity 0 makes this row incomplete. Loading the job with a layout file asks about it, so
  // tests that want a silent load use completeJob instead.
  job.row(2) = PieceRow{600, 400, 0, 1, {}};
  job.row(3) = PieceRow{500, 300, 4, 0, {}};
  job.totalSheets = 3;
  job.totalPieces = 6;
  job.piecesUsed = 6;
  job.totalYield = Real48::fromDouble(87.5);
  // In square millimetres: 32200000 is shown as 32.20 m2.
  job.totalSurface = 32200000;
  job.surfaceUsed = 28180000;
  job.layouts = 2;
  return job;
}

// The sample job without its incomplete row, so that loading it with layouts asks nothing.
Job completeJob() {
  Job job = sampleJob();
  // Any quantity above 0 completes the row; 1 is enough. The stored totals stay as they were, so
  // totalPieces is still 6 although the rows now add up to 7.
  job.row(2).quantity = 1;
  return job;
}

// A layout file with a single placement. Its 1203 x 803 is row 1's 1200 x 800 with 3 added each
// way, the cut width the sample job shows, and 2440 x 1830 is the sample job's sheet.
std::vector<uint8_t> layoutBytes() {
  return encodeLayout({qv::test::placement(1, 1, 1, 1, 1203, 803, 2, 1, 2440, 1830)});
}

}  // namespace

// QTest runs each private slot as a test of its own. Every one builds its own MainWindowFixture,
// so no window, session or queued answer passes from one test to the next.
class MainWindowJobsTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithoutPruebaAsTheEmptyJobNamedPrueba();
  void startsWithPruebaAndShowsItsTotals();
  void saveWritesTheSignedJobAndLoadBringsItBack();
  void saveOfANewJobAsksForAName();
  void saveOfANewJobWithItsLayoutsTakesThemAlong();
  void emptyDateStopsTheSave();
  void loadOfAFileWithoutSignature();
  void loadOfAShortFileIsOneClearError();
  void loadWithLayoutPreparesAndEnablesModify();
  void loadWithIncompleteRowsCancelledWritesNothing();
  void loadOfAMissingQuoteWithALayout();
  void jobWithoutSheetTypeKeepsThePreviousSheetLine();
  void saveAsCopiesTheLayoutFile();
  void saveAsUnderItsOwnNameLeavesTheLayout();
  void saveAsRefusesALayoutName();
  void newAsksAboutChanges();
  void openAsksThenLoads();
  void recentEntriesLoadTheirSlot();
  void savedJobsJoinTheRecentList();
  void closeAsksAndSaves();
  void closeStaysOpenWhenTheSaveFails();
  void changeSheet();
  void commandsOfLaterWindowsSayTheyAreMissing();
  void toolbarAndMenuOpenTheSameWindows();
  void typeSaveAndReopenAsAUserWould();
};

// A missing start-up file is not an error: the window shows an empty job under the name prueba,
// raises no message and does not count as changed.
void MainWindowJobsTest::startsWithoutPruebaAsTheEmptyJobNamedPrueba() {
  MainWindowFixture f;
  MainWindow& w = f.open();
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - prueba.kpz"));
  QCOMPARE(f.fileLabel(), QStringLiteral("PRUEBA.KPZ"));
  // At start-up the session holds bare file names, without the folder, and the layout name is the
  // quote name with its extension replaced by OPT.
  QCOMPARE(f.session.quoteFileName, std::string("prueba.kpz"));
  QCOMPARE(f.session.layoutFileName, std::string("prueba.OPT"));
  QCOMPARE(f.totals()[0]->text(), QStringLiteral(" 0 lam."));
  QCOMPARE(f.grid().cell(1, 1), QString());
  QVERIFY(!w.isModified());
  QVERIFY(!w.modifyEnabled());
  QVERIFY(f.dialogs.messages.empty());
  // Opening the window only looks for the file; it must not create it.
  QVERIFY(!fileExists(f.path("prueba.kpz")));
}

void MainWindowJobsTest::startsWithPruebaAndShowsItsTotals() {
  MainWindowFixture f;
  // Written before the window opens, because the start-up job is read while it opens.
  writeQuoteFile(f.path("prueba.kpz"), sampleJob());
  MainWindow& w = f.open();
  QCOMPARE(f.fileLabel(), QStringLiteral("PRUEBA.KPZ"));
  // In order: sheets, pieces, pieces used, yield, waste, surface and surface used. The job stores
  // no waste here; 12.50 is what the yield of 87.50 leaves of 100. The leading space is part of
  // each text.
  const QStringList totals{" 3 lam.", " 6 c.", " 6 c.", " 87.50 %", " 12.50 %", " 32.20 m2.", " 28.18 m2."};
  for (int i = 0; i < 7; ++i) QCOMPARE(f.totals()[std::size_t(i)]->text(), totals[i]);
  QCOMPARE(f.sheet().text(), QStringLiteral("MDF 18 mm 2440mm x 1830mm"));
  QCOMPARE(f.description().text(), QStringLiteral("Cocina López"));
  QCOMPARE(f.grid().cell(1, 1), QStringLiteral("1200"));
  // The turn flag becomes a word with two leading spaces, and the exact text matters because the
  // cell is compared whole.
  QCOMPARE(f.grid().cell(1, 4), QStringLiteral("  Yes"));
  QCOMPARE(f.grid().cell(1, 5), QStringLiteral("puerta"));
  QCOMPARE(f.grid().cell(2, 3), QString());  // quantity 0
  // Row 2 has its turn flag set, yet the cell shows a single space: a row without a quantity gets
  // neither Yes nor NO.
  QCOMPARE(f.grid().cell(2, 4), QStringLiteral(" "));
  QCOMPARE(f.grid().cell(3, 4), QStringLiteral("  NO"));
  QCOMPARE(f.spin("cutWidthSpin").value(), 3);
  QVERIFY(w.optimizeEnabled() && f.action("optimizeAction").isEnabled());
  // There is no prueba.OPT beside the quote, so there are no layouts to modify, while Optimize
  // needs only the sheet and is on.
  QVERIFY(!w.modifyEnabled());
  QCOMPARE(int(f.session.sheetSource), 10);
  QCOMPARE(f.grid().row(), 1);
  QCOMPARE(f.grid().col(), 1);
  QVERIFY(!w.isModified());
}

// A round trip: cells typed in the window are saved, the file is checked byte by byte at fixed
// offsets, and the window is emptied and filled again from that file. A change in the record's
// layout shows up here even when saving and loading still agree with each other.
void MainWindowJobsTest::saveWritesTheSignedJobAndLoadBringsItBack() {
  MainWindowFixture f;
  MainWindow& w = f.open();
  f.description().setText("Armario");
  f.date().setText("01/01/2000");
  f.spin("cutWidthSpin").setValue(2);
  f.grid().setCell(1, 1, "1200");
  f.grid().setCell(1, 2, "800");
  f.grid().setCell(1, 3, "2");
  f.grid().setCell(1, 4, "  NO");
  f.grid().setCell(1, 5, "lateral");
  // Queued before the trigger, since the save dialog takes its name while the action runs.
  f.dialogs.fileNames.push_back(f.file("armario.kpz"));
  f.action("saveAsAction").trigger();
  QVERIFY(f.dialogs.messages.empty());
  QCOMPARE(f.dialogs.fileDialogCaptions, QStringList{"Grabar archivo de Cotización"});
  QVERIFY(!w.isModified());
  QCOMPARE(f.fileLabel(), QStringLiteral("ARMARIO.KPZ"));

  const std::vector<uint8_t> bytes = fileBytes(f.file("armario.kpz"));
  // The size is that of the whole record, however few rows are filled; this job has one.
  QCOMPARE(bytes.size(), std::size_t{5899});
  // The signature takes the first 12 bytes. The description follows as a length byte, 7, and the
  // letters of Armario.
  const std::vector<uint8_t> head{'b',  'y',  ':', ' ', 'W', 'e', 'm', 'b', 0x0D, 0x0A,
                                  0x1B, 0x02, 7,   'A', 'r', 'm', 'a', 'r', 'i',  'o'};
  QVERIFY(std::equal(head.begin(), head.end(), bytes.begin()));
  // The date typed as 01/01/2000 is stored at offset 113 as six binary bytes, not as its text.
  const std::vector<uint8_t> date{0x90, 0, 0, 0, 0xAE, 0x0E};
  QVERIFY(std::equal(date.begin(), date.end(), bytes.begin() + 113));
  // Row 1 starts at offset 175 with three 16-bit numbers, low byte first: 0x04B0 is 1200, 0x0320
  // is 800, then 2. Next come the turn byte, 0 for NO, and the description with its length byte,
  // 7.
  const std::vector<uint8_t> row1{0xB0, 0x04, 0x20, 0x03, 0x02, 0x00, 0x00, 7, 'l', 'a', 't', 'e', 'r', 'a', 'l'};
  QVERIFY(std::equal(row1.begin(), row1.end(), bytes.begin() + 175));
  // Rows are 38 bytes apart, so row 2 starts at 213. Its turn flag is 6 bytes in, after length,
  // width and quantity, at 219.
  QCOMPARE(int(bytes[175 + 38 + 6]), 1);  // an empty row may turn

  // Empties the window first, so that the values checked after the load can only come from the
  // file. The job was just saved, so New asks nothing.
  f.action("newAction").trigger();
  QCOMPARE(f.grid().cell(1, 1), QString());
  w.loadJob(f.path("armario.kpz"));
  QCOMPARE(f.description().text(), QStringLiteral("Armario"));
  QCOMPARE(f.date().text(), QStringLiteral("01/01/2000"));
  QCOMPARE(f.spin("cutWidthSpin").value(), 2);
  QCOMPARE(f.grid().cell(1, 2), QStringLiteral("800"));
  QCOMPARE(f.grid().cell(1, 4), QStringLiteral("  NO"));
  QCOMPARE(f.grid().cell(1, 5), QStringLiteral("lateral"));
  QVERIFY(!w.isModified());
  QVERIFY(f.dialogs.messages.empty());
}

// A new job has VACIO.KPZ as its working name, but Save never writes to that name here: it opens
// the save dialog as Save As does, and only once the job has a name does Save go straight to the
// file.
void MainWindowJobsTest::saveOfANewJobAsksForAName() {
  MainWindowFixture f;
  const std::vector<uint8_t> earlier = layoutBytes();
  writeFile(f.file("VACIO.OPT"), earlier);  // left by an earlier new job
  MainWindow& w = f.open();
  // Turns the start-up job, which is named prueba, into the unnamed new job that the title shows
  // as (new job).
  w.clearJob();
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - (new job)"));
  f.description().setText("primero");
  // The save dialog cancelled: nothing is written.
  f.button("saveButton").click();
  QCOMPARE(f.dialogs.fileDialogCaptions, QStringList{"Grabar archivo de Cotización"});
  QVERIFY(!fileExists(f.path("VACIO.KPZ")));
  QVERIFY(w.isModified());
  QCOMPARE(f.fileLabel(), QStringLiteral("VACIO.KPZ"));
  // With a name: the job is saved under it, without the earlier new job's layouts.
  f.dialogs.fileNames.push_back(f.file("primero.kpz"));
  // The first try used the toolbar button and this one uses the menu, so both ways of saving are
  // covered.
  f.action("saveAction").trigger();
  QCOMPARE(readQuoteFile(f.path("primero.kpz")).description.str(), std::string("primero"));
  QVERIFY(readQuoteFile(f.path("primero.kpz")).hasSignature());
  // The layouts in VACIO.OPT were not loaded with this job, so they must not be copied beside it
  // as if they were its own.
  QVERIFY(!fileExists(f.path("primero.OPT")));
  QVERIFY(!fileExists(f.path("VACIO.KPZ")));
  QCOMPARE(fileBytes(f.file("VACIO.OPT")), earlier);
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - primero.kpz"));
  QVERIFY(!w.isModified());
  // Saved again, it keeps its name and asks nothing.
  f.description().setText("primero bis");
  f.button("saveButton").click();
  // The two captions are the cancelled dialog and the one that gave the name; this third save
  // opened none.
  QCOMPARE(f.dialogs.fileDialogCaptions.size(), 2);
  QCOMPARE(readQuoteFile(f.path("primero.kpz")).description.str(), std::string("primero bis"));
  // The next new job asks for its own name and leaves the first alone.
  f.action("newAction").trigger();
  f.description().setText("segundo");
  f.dialogs.fileNames.push_back(f.file("segundo.kpz"));
  f.button("saveButton").click();
  QCOMPARE(f.dialogs.fileDialogCaptions.size(), 3);
  QCOMPARE(readQuoteFile(f.path("segundo.kpz")).description.str(), std::string("segundo"));
  QCOMPARE(readQuoteFile(f.path("primero.kpz")).description.str(), std::string("primero bis"));
  QVERIFY(f.dialogs.messages.empty());
}

// The counterpart of the test before: here the layouts in VACIO.OPT were loaded with the job, so
// the first save under a real name must copy them too.
void MainWindowJobsTest::saveOfANewJobWithItsLayoutsTakesThemAlong() {
  // A new job that was optimized: its layouts are in the new job's layout file and shown.
  MainWindowFixture f;
  writeQuoteFile(f.path("VACIO.KPZ"), completeJob());
  const std::vector<uint8_t> layout = layoutBytes();
  writeFile(f.file("VACIO.OPT"), layout);
  MainWindow& w = f.open();
  // Loading the new job's own file still gives a job without a name, so the title says (new job)
  // and Save will ask. The job is complete, so the layouts load without a question.
  w.loadJob(kEmptyQuoteFile);
  QVERIFY(w.modifyEnabled());
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - (new job)"));
  f.dialogs.fileNames.push_back(f.file("optimizado.kpz"));
  f.button("saveButton").click();
  QCOMPARE(f.dialogs.fileDialogCaptions, QStringList{"Grabar archivo de Cotización"});
  QCOMPARE(fileBytes(f.file("optimizado.OPT")), layout);
  QCOMPARE(readQuoteFile(f.path("optimizado.kpz")).description.str(), std::string("Cocina López"));
  // The session must point at the copy, or later work on the layouts would go to the new job's
  // file.
  QCOMPARE(f.session.layoutFileName, f.path("optimizado.OPT"));
  QVERIFY(f.dialogs.messages.empty());
}

void MainWindowJobsTest::emptyDateStopsTheSave() {
  MainWindowFixture f;
  MainWindow& w = f.open();
  f.date().setText("");
  // A name is ready for the dialog, so that the missing file below is due to the empty date and
  // not to a cancelled dialog.
  f.dialogs.fileNames.push_back(f.file("fecha.kpz"));
  f.action("saveAsAction").trigger();
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
  QVERIFY(f.dialogs.messages[0].icon == MsgIcon::Error);
  QVERIFY(!fileExists(f.path("fecha.kpz")));
  // The save did not happen, so the job must still count as changed; otherwise New or closing
  // would drop it without asking.
  QVERIFY(w.isModified());
  QCOMPARE(f.fileLabel(), QStringLiteral("PRUEBA.KPZ"));  // the job keeps the name it has a file under
}

// A file of full size with a wrong signature is refused with one message, and the window goes over
// to the empty new job instead of keeping the job shown before.
void MainWindowJobsTest::loadOfAFileWithoutSignature() {
  MainWindowFixture f;
  Job bad = sampleJob();
  // One byte is enough: the signature starts with a small b, and the comparison tells capitals
  // apart.
  bad.signature[0] = 'B';
  writeQuoteFile(f.path("malo.kpz"), bad);
  writeQuoteFile(f.path("bueno.kpz"), sampleJob());
  MainWindow& w = f.open();
  // Loads a good job first, so that the empty cells and the disabled Optimize below show that the
  // refused load cleared it.
  w.loadJob(f.path("bueno.kpz"));
  w.loadJob(f.path("malo.kpz"));
  QCOMPARE(f.messageTexts(), std::vector<std::string>{kNotValid});
  QCOMPARE(f.fileLabel(), QStringLiteral("VACIO.KPZ"));
  QCOMPARE(f.grid().cell(1, 1), QString());
  QCOMPARE(f.description().text(), QString());
  QVERIFY(!w.optimizeEnabled());
  QVERIFY(!w.isModified());
  QVERIFY(readQuoteFile(f.path("malo.kpz")) == bad);  // the file is not touched
}

// A file too short for a quote is reported as a file error that names it, not with the message for
// a wrong signature.
void MainWindowJobsTest::loadOfAShortFileIsOneClearError() {
  MainWindowFixture f;
  writeFile(f.file("prueba.kpz"), {1, 2, 3});
  MainWindow& w = f.open();  // start-up shows the error and goes on with the empty job
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
  const QString text = QString::fromStdString(f.dialogs.messages[0].text);
  QVERIFY(text.contains("prueba.kpz"));
  QVERIFY(text.contains("not a complete quote file"));
  // A start-up file that cannot be read gives the unnamed new job, unlike a missing one, which
  // keeps the name prueba. A plain Save therefore asks for a name and does not write over the
  // damaged file.
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - (new job)"));
  QCOMPARE(f.fileLabel(), QStringLiteral("VACIO.KPZ"));
  // Loading it later leaves the job in the window as it was.
  f.description().setText("mío");
  f.recentFile(1).trigger();  // an empty slot does nothing
  // The list counts from 0 and the menu from 1, so index 1 is the second entry.
  f.session.recentFiles[1] = f.path("prueba.kpz");
  f.dialogs.answers.push_back(MsgResult::No);
  f.recentFile(2).trigger();
  // The start-up error, the question about the changed job and the error of this second load. The
  // empty slot added none.
  QCOMPARE(f.dialogs.messages.size(), std::size_t{3});
  // Unlike a wrong signature, a short file leaves the job in the window alone, even after No to
  // saving it.
  QCOMPARE(f.description().text(), QStringLiteral("mío"));
}

// Loading a quote that has a layout file first prepares the job: incomplete rows go, equal pieces
// are merged and the rows close up. The user is told which rows are affected before it happens,
// and the result is not counted as a change.
void MainWindowJobsTest::loadWithLayoutPreparesAndEnablesModify() {
  MainWindowFixture f;
  Job job = sampleJob();
  job.row(4) = PieceRow{1200, 800, 3, 1, {}};  // the same piece as row 1: preparation merges them
  job.row(4).description.set("puerta alta");
  // 2 + 4 + 3 pieces from rows 1, 3 and 4. The one placement covers 2 of them, which leaves the 7.
  job.totalPieces = 9;  // prepared with row 4 already: the layouts leave 7 pieces over
  writeQuoteFile(f.path("casa1.kpz"), job);
  writeFile(f.file("casa1.OPT"), layoutBytes());
  writeQuoteFile(f.path("casa2.kpz"), sampleJob());
  MainWindow& w = f.open();
  w.loadJob(f.path("casa1.kpz"));
  // The incomplete row and the merge are named before the preparation makes them; OK goes on.
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
  QCOMPARE(f.dialogs.messages[0].text,
           std::string("Row 2 is incomplete (length, width or quantity missing) and will be removed from the job.\r"
                       "Rows 1 and 4 are the same piece and will be merged into row 1; the description of row 4 "
                       "goes.\r\r"
                       "Open the layouts with these changes? Cancel opens the job as saved, without its layouts."));
  QVERIFY(f.dialogs.messages[0].buttons == MsgButtons::OkCancel);
  // Cleared so that the last check of the test speaks only of casa2.kpz.
  f.dialogs.messages.clear();
  QVERIFY(w.modifyEnabled() && f.action("modifyAction").isEnabled());
  // Row 1's 2 pieces and row 4's 3.
  QCOMPARE(f.grid().cell(1, 3), QStringLiteral("5"));
  QCOMPARE(f.grid().cell(2, 1), QStringLiteral("500"));  // the incomplete row 2 is dropped
  // Of the four rows one was dropped and one merged, so two are left and the third is empty.
  QCOMPARE(f.grid().cell(3, 1), QString());
  QCOMPARE(f.totals()[1]->text(), QStringLiteral(" 9 c."));
  QCOMPARE(readQuoteFile(f.path("casa1.kpz")).totalPieces, uint16_t{9});
  // The preparation also fills the session's piece types, counted from 1.
  QVERIFY(f.session.pieceTypes[1].length > 0);
  QVERIFY(!w.isModified());
  w.loadJob(f.path("casa2.kpz"));  // no layout file
  QVERIFY(!w.modifyEnabled() && !f.action("modifyAction").isEnabled());
  // The same incomplete row 2 raises no message here: without a layout file there is no
  // preparation, so nothing would be removed.
  QVERIFY(f.dialogs.messages.empty());
}

// Cancel opens the job without preparing it. Since the preparation is what drops rows, the file
// and the grid must both keep them, gaps included, and Modify stays off because the layouts were
// not opened.
void MainWindowJobsTest::loadWithIncompleteRowsCancelledWritesNothing() {
  MainWindowFixture f;
  Job job = sampleJob();
  // A second incomplete row, this time without a width, so that the message has to name both.
  job.row(5) = PieceRow{900, 0, 2, 1, {}};
  writeQuoteFile(f.path("casa1.kpz"), job);
  writeFile(f.file("casa1.OPT"), layoutBytes());
  const std::vector<uint8_t> before = fileBytes(f.file("casa1.kpz"));
  // The window is shown, not just created, because the keyboard focus is checked below.
  MainWindow& w = f.openShown();
  f.dialogs.answers.push_back(MsgResult::Cancel);
  f.session.recentFiles[0] = f.path("casa1.kpz");
  f.recentFile(1).trigger();
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
  // Searching from position 0 backwards finds the text only at the very start, so this tests how
  // the message begins.
  QVERIFY(f.dialogs.messages[0].text.rfind("Rows 2 and 5 are incomplete", 0) == 0);
  // The job as saved, its rows where they were; the file untouched; the cursor on the first gap.
  QCOMPARE(fileBytes(f.file("casa1.kpz")), before);
  QCOMPARE(f.description().text(), QStringLiteral("Cocina López"));
  QCOMPARE(f.grid().cell(2, 1), QStringLiteral("600"));
  QCOMPARE(f.grid().cell(5, 1), QStringLiteral("900"));
  // The first gap is row 2's quantity, since its length and width are filled. Row 5 lacks its
  // width but comes later.
  QCOMPARE(f.grid().row(), 2);
  QCOMPARE(f.grid().col(), kColQuantity);
  QVERIFY(f.grid().owns(QApplication::focusWidget()));
  QVERIFY(!w.modifyEnabled());
  QVERIFY(w.optimizeEnabled());
  QVERIFY(!w.isModified());
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - casa1.kpz"));
}

// A layout file alone is not a job: the load gives the same message as a wrong signature, but the
// window takes the name asked for, SOLO.KPZ, and no quote is written under it.
void MainWindowJobsTest::loadOfAMissingQuoteWithALayout() {
  MainWindowFixture f;
  writeFile(f.file("solo.OPT"), layoutBytes());
  MainWindow& w = f.open();
  w.loadJob(f.path("solo.kpz"));
  QCOMPARE(f.messageTexts(), std::vector<std::string>{kNotValid});
  QCOMPARE(f.fileLabel(), QStringLiteral("SOLO.KPZ"));
  QVERIFY(!w.modifyEnabled());
  QVERIFY(!fileExists(f.path("solo.kpz")));
}

// The sheet line is written only for a job that has a sheet type, so after the second load it
// still shows the text of con.kpz. The order of the two loads matters.
void MainWindowJobsTest::jobWithoutSheetTypeKeepsThePreviousSheetLine() {
  MainWindowFixture f;
  writeQuoteFile(f.path("con.kpz"), sampleJob());
  Job plain = sampleJob();
  plain.sheetType.set("");
  writeQuoteFile(f.path("sin.kpz"), plain);
  MainWindow& w = f.open();
  w.loadJob(f.path("con.kpz"));
  w.loadJob(f.path("sin.kpz"));
  QCOMPARE(f.sheet().text(), QStringLiteral("MDF 18 mm 2440mm x 1830mm"));
  QVERIFY(w.optimizeEnabled());
}

// Save As writes the quote under the new name and copies the layout file beside it, then moves the
// session to the copy. The original quote must keep its old description.
void MainWindowJobsTest::saveAsCopiesTheLayoutFile() {
  MainWindowFixture f;
  writeQuoteFile(f.path("CASA1.KPZ"), completeJob());
  const std::vector<uint8_t> layout = layoutBytes();
  writeFile(f.file("CASA1.OPT"), layout);
  MainWindow& w = f.open();
  w.loadJob(f.path("CASA1.KPZ"));
  f.description().setText("Casa dos");
  f.dialogs.fileNames.push_back(f.file("CASA2.KPZ"));
  f.action("saveAsAction").trigger();
  QVERIFY(f.dialogs.messages.empty());
  QCOMPARE(fileBytes(f.file("CASA2.OPT")), layout);
  const Job saved = readQuoteFile(f.path("CASA2.KPZ"));
  QVERIFY(saved.hasSignature());
  QCOMPARE(saved.description.str(), std::string("Casa dos"));
  QCOMPARE(f.fileLabel(), QStringLiteral("CASA2.KPZ"));
  QCOMPARE(f.session.layoutFileName, f.path("CASA2.OPT"));
  QVERIFY(!w.isModified());
  QCOMPARE(readQuoteFile(f.path("CASA1.KPZ")).description.str(), std::string("Cocina López"));
}

// With the same name, the layout file to copy and the copy are one file. It must come out with the
// same bytes, not emptied or lost, while the quote itself is written anew.
void MainWindowJobsTest::saveAsUnderItsOwnNameLeavesTheLayout() {
  MainWindowFixture f;
  writeQuoteFile(f.path("CASA1.KPZ"), completeJob());
  const std::vector<uint8_t> layout = layoutBytes();
  writeFile(f.file("CASA1.OPT"), layout);
  MainWindow& w = f.open();
  w.loadJob(f.path("CASA1.KPZ"));
  f.description().setText("otra");
  f.dialogs.fileNames.push_back(f.file("CASA1.KPZ"));
  f.action("saveAsAction").trigger();
  QVERIFY(f.dialogs.messages.empty());
  QCOMPARE(fileBytes(f.file("CASA1.OPT")), layout);
  QCOMPARE(readQuoteFile(f.path("CASA1.KPZ")).description.str(), std::string("otra"));
}

// A quote saved under an OPT name would land on the name that belongs to a layout file, so the
// name is refused with a message and the job keeps its own.
void MainWindowJobsTest::saveAsRefusesALayoutName() {
  MainWindowFixture f;
  writeQuoteFile(f.path("CASA1.KPZ"), completeJob());
  writeFile(f.file("CASA1.OPT"), layoutBytes());
  MainWindow& w = f.open();
  w.loadJob(f.path("CASA1.KPZ"));
  f.dialogs.fileNames.push_back(f.file("raro.OPT"));
  f.action("saveAsAction").trigger();
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
  QVERIFY(QString::fromStdString(f.dialogs.messages[0].text).contains("raro.OPT"));
  QVERIFY(!fileExists(f.path("raro.OPT")));
  QCOMPARE(f.fileLabel(), QStringLiteral("CASA1.KPZ"));
}

// Goes through each answer to the question New asks about a changed job: only a completed save or
// No leads to the empty job.
void MainWindowJobsTest::newAsksAboutChanges() {
  MainWindowFixture f;
  MainWindow& w = f.open();
  f.description().setText("trabajo");
  QVERIFY(w.isModified());
  // Yes, then the save dialog cancelled: nothing changes.
  f.dialogs.answers.push_back(MsgResult::Yes);
  f.action("newAction").trigger();
  QCOMPARE(f.dialogs.messages.size(), std::size_t{1});
  QCOMPARE(f.dialogs.messages[0].title, std::string("Precaución"));
  QCOMPARE(f.dialogs.messages[0].text, std::string("La Cotización ha sido cambiada\r¿Grabar esta Cotización?"));
  QVERIFY(f.dialogs.messages[0].icon == MsgIcon::Information);
  QVERIFY(f.dialogs.messages[0].buttons == MsgButtons::YesNoCancel);
  QCOMPARE(f.description().text(), QStringLiteral("trabajo"));
  // Cancel: nothing happens.
  f.dialogs.answers.push_back(MsgResult::Cancel);
  f.action("newAction").trigger();
  QCOMPARE(f.description().text(), QStringLiteral("trabajo"));
  // The one caption comes from the Yes above; Cancel must not get as far as the save dialog.
  QVERIFY(f.dialogs.fileDialogCaptions.size() == 1);
  // Yes with a name: saved, then the empty job.
  f.dialogs.answers.push_back(MsgResult::Yes);
  f.dialogs.fileNames.push_back(f.file("trabajo.kpz"));
  f.button("newButton").click();
  QCOMPARE(readQuoteFile(f.path("trabajo.kpz")).description.str(), std::string("trabajo"));
  QCOMPARE(f.description().text(), QString());
  QCOMPARE(f.fileLabel(), QStringLiteral("VACIO.KPZ"));
  // No: the empty job.
  f.description().setText("otro");
  // Switched on by hand, so that finding it off below shows that New turned it off.
  w.setOptimizeEnabled(true);
  f.dialogs.answers.push_back(MsgResult::No);
  f.action("newAction").trigger();
  QCOMPARE(f.description().text(), QString());
  QVERIFY(!w.optimizeEnabled() && !w.modifyEnabled());
  // Unchanged: no question.
  const std::size_t asked = f.dialogs.messages.size();
  f.button("newButton").click();
  QCOMPARE(f.dialogs.messages.size(), asked);
}

// The question about changes comes before the open dialog: Cancel never reaches the dialog, and No
// followed by a cancelled dialog still keeps the unsaved text.
void MainWindowJobsTest::openAsksThenLoads() {
  MainWindowFixture f;
  writeQuoteFile(f.path("abrir.kpz"), sampleJob());
  MainWindow& w = f.open();
  f.description().setText("a medias");
  f.dialogs.answers.push_back(MsgResult::Cancel);
  f.action("openAction").trigger();
  QVERIFY(f.dialogs.fileDialogCaptions.isEmpty());
  QCOMPARE(f.description().text(), QStringLiteral("a medias"));
  f.dialogs.answers.push_back(MsgResult::No);
  f.action("openAction").trigger();  // the open dialog cancelled: the job stays
  QCOMPARE(f.dialogs.fileDialogCaptions, QStringList{"Abir archivo de Cotización"});
  QCOMPARE(f.description().text(), QStringLiteral("a medias"));
  // The job is still changed, since No saved nothing and the dialog was cancelled, so the question
  // comes again and needs its own answer.
  f.dialogs.answers.push_back(MsgResult::No);
  f.dialogs.fileNames.push_back(f.file("abrir.kpz"));
  f.button("openButton").click();
  QCOMPARE(f.description().text(), QStringLiteral("Cocina López"));
  QCOMPARE(f.fileLabel(), QStringLiteral("ABRIR.KPZ"));
  QVERIFY(!w.isModified());
}

void MainWindowJobsTest::recentEntriesLoadTheirSlot() {
  MainWindowFixture f;
  writeQuoteFile(f.path("uno.kpz"), sampleJob());
  Job three = sampleJob();
  three.description.set("tres");
  writeQuoteFile(f.path("tres.kpz"), three);
  {
    // The block ends the life of the settings object, which writes its values to disk before the
    // window opens and reads them.
    QSettings s(f.settingsFile(), QSettings::IniFormat);
    s.setValue("Recent Files/1", f.file("uno.kpz"));
    s.setValue("Recent Files/3", f.file("tres.kpz"));
  }
  f.open();
  QVERIFY(f.recentFile(1).isVisible() && f.recentFile(3).isVisible());
  // Empty slots are hidden but keep their numbers: entry 3 stays entry 3 until a job is opened.
  QVERIFY(!f.recentFile(2).isVisible() && !f.recentFile(4).isVisible() && !f.recentFile(5).isVisible());
  QCOMPARE(f.recentFile(3).text(), f.file("tres.kpz"));
  QVERIFY(f.action("recentFilesSeparator").isVisible());
  f.recentFile(3).trigger();
  QCOMPARE(f.description().text(), QStringLiteral("tres"));
  QCOMPARE(f.fileLabel(), QStringLiteral("TRES.KPZ"));
  // The job opened moves to the top of the list, in the menu and in the settings file.
  QCOMPARE(f.recentFile(1).text(), f.file("tres.kpz"));
  QCOMPARE(f.recentFile(2).text(), f.file("uno.kpz"));
  // The list is closed up as it is reordered, so the gap at slot 2 is gone and two entries are
  // left.
  QVERIFY(!f.recentFile(3).isVisible());
  QCOMPARE(storedValue(f, "Recent Files", "1"), f.file("tres.kpz"));
  // With changes, the entry asks first as New does.
  f.description().setText("cambiado");
  f.dialogs.answers.push_back(MsgResult::Cancel);
  f.recentFile(2).trigger();
  QCOMPARE(f.description().text(), QStringLiteral("cambiado"));
  f.dialogs.answers.push_back(MsgResult::No);
  f.recentFile(2).trigger();
  QCOMPARE(f.description().text(), QStringLiteral("Cocina López"));
  QCOMPARE(f.recentFile(1).text(), f.file("uno.kpz"));
}

// Both a save and an open put a job in the list, but a save under a name already there adds no
// second entry, and a failed open adds none.
void MainWindowJobsTest::savedJobsJoinTheRecentList() {
  MainWindowFixture f;
  f.open();
  QVERIFY(!f.action("recentFilesSeparator").isVisible());
  f.description().setText("nuevo");
  f.dialogs.fileNames.push_back(f.file("nuevo.kpz"));
  f.action("saveAsAction").trigger();
  QVERIFY(f.action("recentFilesSeparator").isVisible());
  QCOMPARE(f.recentFile(1).text(), f.file("nuevo.kpz"));
  // Saving again under the same name keeps one entry.
  f.button("saveButton").click();
  QVERIFY(!f.recentFile(2).isVisible());
  // A job that cannot be opened does not join the list.
  f.dialogs.fileNames.push_back(f.file("missing.kpz"));
  f.action("openAction").trigger();
  QVERIFY(!f.recentFile(2).isVisible());
}

// Takes one window through each answer to the closing question. Closing only hides the window, so
// the test shows it again and goes on with the same job.
void MainWindowJobsTest::closeAsksAndSaves() {
  MainWindowFixture f;
  MainWindow& w = f.openShown();
  f.button("exitButton").click();  // unchanged: no question
  QVERIFY(f.dialogs.messages.empty());
  QVERIFY(!w.isVisible());

  w.show();
  f.description().setText("al salir");
  f.dialogs.answers.push_back(MsgResult::No);
  f.action("exitAction").trigger();
  QVERIFY(!w.isVisible());
  QCOMPARE(f.dialogs.messages.back().text,
           std::string("Los datos de la Cotización han cambiado\r¿Grabar esta Cotización antes de Salir?"));
  QCOMPARE(f.dialogs.messages.back().title, std::string("Precaución"));
  QVERIFY(f.dialogs.messages.back().buttons == MsgButtons::YesNoCancel);
  // No closes without writing, so the start-up job, which never had a file, still has none.
  QVERIFY(!fileExists(f.path("prueba.kpz")));

  w.show();
  // Cancel: the program stays open with the work, nothing is asked or written.
  f.dialogs.answers.push_back(MsgResult::Cancel);
  f.button("exitButton").click();
  QVERIFY(w.isVisible());
  QVERIFY(w.isModified());
  QCOMPARE(f.description().text(), QStringLiteral("al salir"));
  QVERIFY(f.dialogs.fileDialogCaptions.isEmpty());
  QVERIFY(!fileExists(f.path("prueba.kpz")));

  w.show();
  // Yes, then the save dialog cancelled: the work stays open rather than being lost.
  f.dialogs.answers.push_back(MsgResult::Yes);
  w.close();
  QVERIFY(w.isVisible());
  QCOMPARE(f.description().text(), QStringLiteral("al salir"));

  // The cancelled dialog left the job changed, so closing asks once more.
  f.dialogs.answers.push_back(MsgResult::Yes);
  f.dialogs.fileNames.push_back(f.file("salir.kpz"));
  w.close();
  QVERIFY(!w.isVisible());
  QCOMPARE(readQuoteFile(f.path("salir.kpz")).description.str(), std::string("al salir"));
}

void MainWindowJobsTest::closeStaysOpenWhenTheSaveFails() {
  MainWindowFixture f;
  MainWindow& w = f.openShown();
  f.description().setText("no cabe");
  f.dialogs.answers.push_back(MsgResult::Yes);
  // The folder does not exist, so writing the file fails after the name was given.
  f.dialogs.fileNames.push_back(f.file("no/such/folder/x.kpz"));
  w.close();
  QVERIFY(w.isVisible());
  // The question and then the error. The window must stay open here, because closing would lose
  // the only copy of the work.
  QCOMPARE(f.dialogs.messages.size(), std::size_t{2});
  QVERIFY(QString::fromStdString(f.dialogs.messages[1].text).contains("x.kpz"));
  QCOMPARE(f.description().text(), QStringLiteral("no cabe"));
  // The job keeps the name it has a file under.
  QCOMPARE(f.fileLabel(), QStringLiteral("PRUEBA.KPZ"));
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - prueba.kpz"));
}

// The window hands its sheet to the dialog as a preset and takes back what was chosen, but only
// when the dialog was accepted. A cancelled dialog must not mark the job as changed or turn
// Optimize on.
void MainWindowJobsTest::changeSheet() {
  MainWindowFixture f;
  MainWindow& w = f.open();
  SheetChoice preset;
  bool accept = false;
  // Stands in for the sheet dialog. It keeps the preset it was given and, as accept is captured by
  // reference, the test can switch from cancelling to accepting without a new link.
  w.links.chooseSheet = [&](SheetChoice& c) {
    preset = c;
    // Both texts are longer than their fields on purpose: 35 letters for the material and 23
    // characters for the type.
    if (accept) c = SheetChoice{2750, 1830, std::string(35, 'M'), "melamina blanca 18 mm x"};
    return accept;
  };
  f.button("changeSheetButton").click();
  // The job has no sheet yet, so the dialog starts from 3302 x 2438.
  QCOMPARE(int(preset.length), 3302);
  QCOMPARE(int(preset.width), 2438);
  QCOMPARE(f.sheet().text(), QString());
  QVERIFY(!w.optimizeEnabled());
  QVERIFY(!w.isModified());
  accept = true;
  f.button("changeSheetButton").click();
  const Job& job = f.session.job;
  QCOMPARE(job.sheetLength, uint16_t{2750});
  // The texts are cut to the fields' lengths, 30 characters for the material and 20 for the type,
  // and the sheet line shows the cut ones.
  QCOMPARE(job.material.str(), std::string(30, 'M'));
  QCOMPARE(job.sheetType.str(), std::string("melamina blanca 18 m"));
  QCOMPARE(f.sheet().text(), QString::fromStdString(std::string(30, 'M') + " melamina blanca 18 m 2750mm x 1830mm"));
  QVERIFY(w.optimizeEnabled() && f.action("optimizeAction").isEnabled());
  QVERIFY(w.isModified());
  f.button("changeSheetButton").click();
  // The next dialog starts from what the job stores, so the type comes back cut, without its last
  // three characters.
  QCOMPARE(preset.type, std::string("melamina blanca 18 m"));
}

void MainWindowJobsTest::commandsOfLaterWindowsSayTheyAreMissing() {
  MainWindowFixture f;
  MainWindow& w = f.open();
  // The empty job has no sheet and so Optimize is off; a click on a disabled button would do
  // nothing and no message would come.
  w.setOptimizeEnabled(true);
  f.button("optimizeButton").click();
  f.action("remaindersAction").trigger();
  QCOMPARE(f.dialogs.messages.size(), std::size_t{2});
  for (const auto& m : f.dialogs.messages) QVERIFY(m.text.find("not available") != std::string::npos);
  int shown = 0;
  // A link set after the window is open takes effect at once: the commands look it up when they
  // run.
  w.links.showAbout = [&] { ++shown; };
  f.button("aboutButton").click();
  f.action("aboutAction").trigger();
  QCOMPARE(shown, 2);
}

// Replaces each window the commands open with a counter, then runs every pair of button and menu
// entry and checks that both reach the same one.
void MainWindowJobsTest::toolbarAndMenuOpenTheSameWindows() {
  MainWindowFixture f;
  MainWindow& w = f.open();
  std::map<std::string, int> opened;
  // Makes a counter for one name. The map is captured by reference so that all counters share it,
  // and the name by value since it is gone once this call returns.
  auto count = [&opened](const char* what) { return [&opened, what] { ++opened[what]; }; };
  w.links.printLayouts = count("printLayouts");
  w.links.printPieceList = count("printPieceList");
  w.links.printLabels = count("printLabels");
  w.links.setupPrinter = count("setupPrinter");
  w.links.showRemainders = count("showRemainders");
  w.links.showAbout = count("showAbout");
  w.links.showViewer = [&](const QString&, uint16_t) { ++opened["showViewer"]; };
  struct Case {
    const char* button;  // nullptr: the command has no toolbar button
    const char* action;
    const char* opens;
  };
  const Case cases[] = {
      {"printButton", "printLayoutsAction", "printLayouts"},
      {nullptr, "printPieceListAction", "printPieceList"},
      {nullptr, "printLabelsAction", "printLabels"},
      {"printerSetupButton", "printerSetupAction", "setupPrinter"},
      {nullptr, "remaindersAction", "showRemainders"},
      {"aboutButton", "aboutAction", "showAbout"},
      {"modifyButton", "modifyAction", "showViewer"},
  };
  for (const Case& c : cases) {
    opened.clear();
    // Modify reloads the job afterwards, which turns Modify off when the job has no layouts.
    w.setModifyEnabled(true);
    if (c.button) f.button(c.button).click();
    w.setModifyEnabled(true);
    f.action(c.action).trigger();
    // Checked before the count is read, because looking up a missing name in the map would add it.
    // With the map cleared for each case, a size of 1 also shows that no other window was opened.
    QCOMPARE(opened.size(), std::size_t{1});
    // Two for a command with a button and a menu entry, one for a command with the menu entry
    // alone.
    QCOMPARE(opened[c.opens], c.button ? 2 : 1);
  }
  QVERIFY(f.dialogs.messages.empty());
}

// A whole session typed on the keyboard: Return moves from field to field and along the grid, the
// job is saved and the window closed, and a second window opens the job from the recent list.
void MainWindowJobsTest::typeSaveAndReopenAsAUserWould() {
  MainWindowFixture f;
  {
    MainWindow& w = f.openShown();
    w.links.chooseSheet = [](SheetChoice& c) {
      c = SheetChoice{2440, 1830, "MDF", "18 mm"};
      return true;
    };
    f.description().setFocus();
    f.type("Cocina");
    f.key(Qt::Key_Return);
    f.key(Qt::Key_Return);  // the date stays today's; on to the grid
    QVERIFY(f.grid().owns(QApplication::focusWidget()));
    f.type("1200");
    f.key(Qt::Key_Return);
    f.type("800");
    f.key(Qt::Key_Return);
    f.type("2");
    f.key(Qt::Key_Return);
    // A single letter is enough in the turn column; the cell is stored as the full word NO, as
    // checked after reopening.
    f.type("n");
    f.key(Qt::Key_Return);
    f.type("puerta");
    f.key(Qt::Key_Return);
    // Return in the last column goes on to the first column of the next row.
    QCOMPARE(f.grid().row(), 2);
    // No Return follows, so the cell is still being edited when the sheet is chosen and the job
    // saved. The 600 must reach the file all the same, which the check of row 2 after reopening
    // shows.
    f.type("600");
    f.button("changeSheetButton").click();
    f.dialogs.fileNames.push_back(f.file("cocina.kpz"));
    f.button("saveAsButton").click();
    QVERIFY(f.dialogs.messages.empty());
    QVERIFY(!w.isModified());
    w.close();
    // Closing asks nothing, since the job was saved just before.
    QVERIFY(f.dialogs.messages.empty());
  }
  // Another day: the job is in the recent list.
  {
    QSettings s(f.settingsFile(), QSettings::IniFormat);
    s.setValue("Recent Files/1", f.file("cocina.kpz"));
  }
  MainWindow& w = f.openShown();
  // The program starts with prueba again, not with the last job, so the job has to be opened from
  // the list.
  QCOMPARE(f.fileLabel(), QStringLiteral("PRUEBA.KPZ"));
  f.recentFile(1).trigger();
  QCOMPARE(f.description().text(), QStringLiteral("Cocina"));
  QCOMPARE(f.grid().cell(1, 1), QStringLiteral("1200"));
  QCOMPARE(f.grid().cell(1, 4), QStringLiteral("  NO"));
  QCOMPARE(f.grid().cell(1, 5), QStringLiteral("puerta"));
  QCOMPARE(f.grid().cell(2, 1), QStringLiteral("600"));
  QCOMPARE(f.sheet().text(), QStringLiteral("MDF 18 mm 2440mm x 1830mm"));
  QCOMPARE(f.fileLabel(), QStringLiteral("COCINA.KPZ"));
  // The date was passed over with Return, so the one saved is the day on which the test runs.
  const QDate today = QDate::currentDate();
  QCOMPARE(f.date().text(), today.toString("dd/MM/yyyy"));
  QVERIFY(w.optimizeEnabled());
  QVERIFY(!w.isModified());
  QVERIFY(f.dialogs.messages.empty());
}

// Supplies main with the application object that widgets need and runs the slots. The moc file has
// to be included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(MainWindowJobsTest)
#include "mainwindow_jobs_test.moc"
