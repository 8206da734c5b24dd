// The sheet-source dialog: standard sheets from MoreUsed.db, the radio buttons and the session's sheet source.

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "core/catalog/standardsheets.h"
#include "core/model/session.h"
#include "dialog_test_support.h"
#include "gui/catalog/catalogdialog.h"
#include "gui/catalog/newmaterialdialog.h"
#include "gui/catalog/sheetsourcedialog.h"
#include "gui/common/context.h"
#include "gui/common/dialogs.h"
#include "tooltip_support.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {
// The radio button of a sheet-source choice 1..10.
QRadioButton* radio(const SheetSourceDialog& dlg, int choice) {
  // The order follows the values of session.sheetSource: 1 to 4 are full sheets, 5 to 8 their
  // halves, 9 the remainders and 10 the job's sheet. The half of full sheet n is thus choice n +
  // 4. There is no range check, so choice must be 1 to 10.
  static const char* const names[10] = {"fullSheet1Radio", "fullSheet2Radio", "fullSheet3Radio", "fullSheet4Radio",
                                        "halfSheet1Radio", "halfSheet2Radio", "halfSheet3Radio", "halfSheet4Radio",
                                        "remaindersRadio", "jobSheetRadio"};
  return control<QRadioButton>(&dlg, names[choice - 1]);
}
// The button that changes full sheet 1..4.
QToolButton* changeButton(const SheetSourceDialog& dlg, int slot) {
  // The temporary string behind qPrintable lives until the full expression ends, which is long
  // enough for the lookup.
  return control<QToolButton>(&dlg, qPrintable(QStringLiteral("changeFullSheet%1Button").arg(slot)));
}
}  // namespace

class SheetSourceDialogTest : public DialogTestBase {
  Q_OBJECT
  QStringList captions(const SheetSourceDialog& dlg) {
    QStringList out;
    for (int choice = 1; choice <= 10; ++choice) out << radio(dlg, choice)->text();
    return out;
  }
  // Returns the checked choice, 0 when none is checked and -1 when several are. With 3 and 7
  // checked, found goes from 0 to 3 and then to -1, and further hits keep it at -1.
  int checkedChoice(const SheetSourceDialog& dlg) {
    int found = 0;
    for (int choice = 1; choice <= 10; ++choice)
      if (radio(dlg, choice)->isChecked()) found = found ? -1 : choice;
    return found;
  }

 private slots:
  void init() {
    startInEmptyFolder();
    // 0 is none of the ten choices, so a valid number found later was put there by the dialog. The
    // job values below give the caption of choice 10.
    session.sheetSource = 0;
    session.job.material.set("Melamina");
    session.job.sheetType.set("Blanco");
    session.job.sheetLength = 2440;
    session.job.sheetWidth = 1830;
  }

  // Seeding repeats the catalogue's records until four full sheets are filled, so two records give
  // A, B, A, B. A half sheet has its long side halved and the larger result comes first: 3302 x
  // 2134 gives 2134 x 1651, and 3302 x 1500 gives 1651 x 1500.
  void openingSeedsTheStandardSheetsAndChecksTheChoice() {
    writeFile("material.db", catalogRecord("A", "T1", 3302, 2134) + catalogRecord("B", "T2", 3302, 1500));
    NewMaterialDialog newMaterial(ctx);
    CatalogDialog catalog(ctx, newMaterial);
    SheetSourceDialog dlg(ctx, catalog);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Seleccionar Residuo"));
    QCOMPARE(control<QGroupBox>(&dlg, "sheetGroup")->title(), QString::fromUtf8("Material y Tamaño"));
    for (int slot = 1; slot <= 4; ++slot) {
      QCOMPARE(changeButton(dlg, slot)->toolTip(), QStringLiteral("Cambiar Material "));
      QCOMPARE(changeButton(dlg, slot)->property("tag").toInt(), slot);
    }

    // The initial choice is set before show(), because opening is what checks the button and
    // writes the session.
    dlg.setInitialChoice(10);
    dlg.show();
    QCOMPARE(captions(dlg), (QStringList{"A T1 3302mm x 2134mm", "B T2 3302mm x 1500mm", "A T1 3302mm x 2134mm",
                                         "B T2 3302mm x 1500mm", "A T1 2134mm x 1651mm", "B T2 1651mm x 1500mm",
                                         "A T1 2134mm x 1651mm", "B T2 1651mm x 1500mm", "Utilizar Residuos",
                                         "Melamina Blanco 2440mm x 1830mm"}));
    QCOMPARE(checkedChoice(dlg), 10);
    QCOMPARE(session.sheetSource, uint16_t(10));
    // Nine records of 56 bytes for eight sheets: choice n is record n, counted from 0, so record 0
    // belongs to none of the radio buttons.
    QCOMPARE(readFile("MoreUsed.db").size(), 9 * 56);
    QVERIFY(dialogs.messages.empty());

    // Every radio button sets its choice.
    for (int choice : {5, 9, 1, 8, 10}) {
      // The order jumps between full, half and job sheets, so a button left checked in another
      // group would make checkedChoice() return -1.
      radio(dlg, choice)->click();
      QCOMPARE(session.sheetSource, uint16_t(choice));
      QCOMPARE(checkedChoice(dlg), choice);
    }
    radio(dlg, 6)->click();
    dlg.close();  // the close box keeps what is checked
    QCOMPARE(session.sheetSource, uint16_t(6));

    // The viewer opens it with 10 again: 10 wins whatever was chosen, even when 10 was checked before.
    dlg.setInitialChoice(10);
    dlg.show();
    QCOMPARE(checkedChoice(dlg), 10);
    QCOMPARE(session.sheetSource, uint16_t(10));
    dlg.hide();
    // Button 10 is still checked from the last opening, and checking it again emits no toggled
    // signal. The dialog must therefore write the session itself on opening, or the 4 would
    // remain.
    session.sheetSource = 4;
    dlg.show();
    QCOMPARE(session.sheetSource, uint16_t(10));
  }

  // An empty catalogue is a normal state, reported as information and not as an error. Choices 1
  // to 8 and the change buttons are disabled, while 9 and 10 need no standard sheets and stay
  // available.
  void withoutCatalogueItSaysSoOnceAndOffersRemaindersAndTheJobSheet() {
    NewMaterialDialog newMaterial(ctx);
    CatalogDialog catalog(ctx, newMaterial);
    SheetSourceDialog dlg(ctx, catalog);
    dlg.setInitialChoice(3);
    dlg.show();
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QCOMPARE(dialogs.messages[0].text, std::string(kNoStandardSheetsMessage));
    QCOMPARE(dialogs.messages[0].icon, MsgIcon::Information);
    QVERIFY(QString::fromStdString(dialogs.messages[0].text).contains("first four records"));
    for (int choice = 1; choice <= 8; ++choice) QVERIFY(!radio(dlg, choice)->isEnabled());
    for (int slot = 1; slot <= 4; ++slot) QVERIFY(!changeButton(dlg, slot)->isEnabled());
    QVERIFY(radio(dlg, 9)->isEnabled() && radio(dlg, 10)->isEnabled());
    QCOMPARE(checkedChoice(dlg), 10);  // a standard choice that cannot be offered falls back to the job's sheet
    QCOMPARE(session.sheetSource, uint16_t(10));
    radio(dlg, 9)->click();
    QCOMPARE(session.sheetSource, uint16_t(9));
    // No file is written when there is nothing to seed from, which leaves the next opening free to
    // seed.
    QVERIFY(!QFile::exists(file("MoreUsed.db")));

    // Once the catalogue has a record, the next opening seeds and offers the standard sheets.
    dlg.hide();
    writeFile("material.db", catalogRecord("A", "T1", 3302, 2134));
    dlg.show();
    // Still the one message from the first opening.
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(radio(dlg, 1)->isEnabled());
    // A single record fills all four full sheets, so even the last half, choice 8, comes from A.
    QCOMPARE(radio(dlg, 8)->text(), QStringLiteral("A T1 2134mm x 1651mm"));
  }

  void greyedOutStandardSheetsSayWhy_data() {
    QTest::addColumn<QByteArray>("catalogue");       // material.db
    QTest::addColumn<QByteArray>("standardSheets");  // MoreUsed.db, none when empty
    QTest::addColumn<QString>("toolTipOfSheet");     // of the radio button of full sheet 1
    QTest::addColumn<QString>("toolTipOfChange");    // of the button that changes it
    const QString none = QStringLiteral(
        "There are no standard sheets: the material catalogue holds none (Change Sheet... in the main window adds "
        "one)");
    const QString unread =
        QStringLiteral("The standard sheets (MoreUsed.db) could not be read: the message on opening says why");
    const QString hint = QStringLiteral("Cambiar Material ");
    // The change button keeps its usual hint and gets the reason on a second line, whereas the
    // radio button shows the reason alone.
    QTest::newRow("no catalogue") << QByteArray() << QByteArray() << none << hint + "\n" + none;
    // Three zeroed records, 168 bytes where a seeded file has 504. The catalogue does hold a sheet
    // here, so the tip must blame the file and not the catalogue.
    QTest::newRow("a damaged file") << catalogRecord("A", "T1", 3302, 2134) << QByteArray(56 * 3, '\0') << unread
                                    << hint + "\n" + unread;
    // Without MoreUsed.db the sheets are seeded from the catalogue on opening, so nothing is
    // disabled and only the hint remains.
    QTest::newRow("standard sheets") << catalogRecord("A", "T1", 3302, 2134) << QByteArray() << QString() << hint;
  }
  void greyedOutStandardSheetsSayWhy() {
    QFETCH(QByteArray, catalogue);
    QFETCH(QByteArray, standardSheets);
    QFETCH(QString, toolTipOfSheet);
    QFETCH(QString, toolTipOfChange);
    // An empty column means that the file does not exist, not that it is empty.
    if (!catalogue.isEmpty()) writeFile("material.db", catalogue);
    if (!standardSheets.isEmpty()) writeFile("MoreUsed.db", standardSheets);
    NewMaterialDialog newMaterial(ctx);
    CatalogDialog catalog(ctx, newMaterial);
    SheetSourceDialog dlg(ctx, catalog);
    dlg.show();
    // As the reason is shown only on a disabled button, an empty expected tip also means enabled.
    QCOMPARE(radio(dlg, 1)->isEnabled(), toolTipOfSheet.isEmpty());
    QCOMPARE(shownToolTip(radio(dlg, 1)), toolTipOfSheet);
    QCOMPARE(shownToolTip(changeButton(dlg, 1)), toolTipOfChange);
    QCOMPARE(shownToolTip(radio(dlg, 10)), QString());  // the job's sheet is always there
  }

  void aDamagedStandardFileIsReportedOnceAndTheRestStillWorks() {
    writeFile("material.db", catalogRecord("A", "T1", 3302, 2134));
    writeFile("MoreUsed.db", QByteArray(56 * 3, '\0'));
    NewMaterialDialog newMaterial(ctx);
    CatalogDialog catalog(ctx, newMaterial);
    SheetSourceDialog dlg(ctx, catalog);
    dlg.setInitialChoice(9);
    dlg.show();
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
    QVERIFY(QString::fromStdString(dialogs.messages[0].text).contains("MoreUsed.db"));
    QVERIFY(!radio(dlg, 1)->isEnabled());
    // Choice 9 does not depend on the standard sheets, so it is kept and does not fall back to 10.
    QCOMPARE(session.sheetSource, uint16_t(9));
    // The unreadable file is left as it was. Seeding must not overwrite it, even though the
    // catalogue could supply new sheets.
    QCOMPARE(readFile("MoreUsed.db"), QByteArray(56 * 3, '\0'));
  }

  // A new full sheet in slot n rewrites records n and n + 4 and leaves the others alone. It also
  // becomes the checked choice, the session's source and the dialog's initial choice.
  void changingAFullSheetRewritesItAndItsHalfAndChoosesIt() {
    writeFile("material.db", catalogRecord("A", "T1", 3302, 2134) + catalogRecord("C", "T3", 3210, 2400));
    NewMaterialDialog newMaterial(ctx);
    CatalogDialog catalog(ctx, newMaterial);
    SheetSourceDialog dlg(ctx, catalog);
    dlg.setInitialChoice(10);
    dlg.show();  // seeds: A, C, A, C and their halves
    const QByteArray before = readFile("MoreUsed.db");
    bool pickOnly = false;
    whenModal(&catalog, [&] {
      // Kept for a check after the click, since a failing QVERIFY here would return before the
      // catalogue is closed.
      pickOnly = !button(catalog, "addMaterialButton")->isEnabled() && !button(catalog, "cancelButton")->isEnabled();
      grid(catalog, "materialGrid")->setCurrentCell(1, 1);  // C 3210 x 2400
      button(catalog, "selectButton")->click();
    });
    changeButton(dlg, 3)->click();
    QVERIFY(pickOnly);
    QByteArray want = before;
    // Slot 3 is at byte 168 and its half, record 7, at byte 392. Half of 3210 is 1605, less than
    // the width of 2400, so the half is stored as 2400 x 1605.
    want.replace(3 * 56, 56, catalogRecord("C", "T3", 3210, 2400));
    want.replace(7 * 56, 56, catalogRecord("C", "T3", 2400, 1605));
    QCOMPARE(readFile("MoreUsed.db"), want);
    QCOMPARE(dlg.initialChoice(), uint16_t(3));
    QCOMPARE(checkedChoice(dlg), 3);
    QCOMPARE(session.sheetSource, uint16_t(3));
    QCOMPARE(radio(dlg, 3)->text(), QStringLiteral("C T3 3210mm x 2400mm"));
    QCOMPARE(radio(dlg, 7)->text(), QStringLiteral("C T3 2400mm x 1605mm"));

    // Slot 1 changed to the first catalogue record again: the file holds exactly what it held.
    whenModal(&catalog, [&] {
      grid(catalog, "materialGrid")->setCurrentCell(0, 1);
      button(catalog, "selectButton")->click();
    });
    // Slot 1 was seeded from that same record, so its bytes and those of its half come out
    // unchanged, and slot 3 keeps C. The choice still moves from 3 to 1, so picking an identical
    // sheet counts as choosing it.
    changeButton(dlg, 1)->click();
    QCOMPARE(readFile("MoreUsed.db"), want);
    QCOMPARE(session.sheetSource, uint16_t(1));
    QVERIFY(dialogs.messages.empty());
  }
};

QTEST_MAIN(SheetSourceDialogTest)
#include "sheetsource_dialog_test.moc"
