// The catalogue dialog and the new-material dialog, driven as the user drives them.

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "core/model/session.h"
#include "dialog_test_support.h"
#include "gui/catalog/catalogdialog.h"
#include "gui/catalog/newmaterialdialog.h"
#include "gui/common/context.h"
#include "gui/common/dialogs.h"
#include "tooltip_support.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {
// Stops the test program through qFatal if the grid has no such object name. The tests read its
// columns as row number, material, length and width.
QTableWidget* materialGrid(const CatalogDialog& d) { return grid(d, "materialGrid"); }
QTableWidget* typeGrid(const CatalogDialog& d) { return grid(d, "typeGrid"); }
}  // namespace

// Drives a CatalogDialog, and the NewMaterialDialog it opens, through their object names, then
// checks both the grids on screen and the bytes of material.db in a temporary folder. Qt Test runs
// each private slot as a test, apart from init() and the _data functions. sampleCatalogue() is an
// ordinary private method, so it does not run as a test and each test that needs records calls it
// itself. Messages go to the scripted dialogs of the base class, where a test can count them.
class CatalogDialogTest : public DialogTestBase {
  Q_OBJECT
  void sampleCatalogue() {
    // Four records give three material rows, because a row stands for one material in one size: A
    // 3302 x 2134 (types T1 and T2), A 2440 x 1830 (T1) and B 2440 x 1830 (X). The row and type
    // numbers used throughout the tests rest on this order.
    writeFile("material.db", catalogRecord("A", "T1", 3302, 2134) + catalogRecord("A", "T2", 3302, 2134) +
                                 catalogRecord("A", "T1", 2440, 1830) + catalogRecord("B", "X", 2440, 1830));
  }

 private slots:
  // Qt Test calls this before every test function and every data row, so no test sees the
  // material.db or the messages of another.
  void init() { startInEmptyFolder(); }

  void listsGroupMaterialRowsAndTheirTypes() {
    sampleCatalogue();
    // The form is declared before the catalogue dialog that uses it, so it is destroyed after it.
    NewMaterialDialog form(ctx);
    CatalogDialog dlg(ctx, form);
    dlg.setEditable(true);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Change Sheet"));
    QCOMPARE(column(materialGrid(dlg), 0), (QStringList{"  1.", "  2.", "  3."}));
    QCOMPARE(column(materialGrid(dlg), 1), (QStringList{"A", "A", "B"}));
    QCOMPARE(column(materialGrid(dlg), 2), (QStringList{"3302", "2440", "2440"}));
    QCOMPARE(column(materialGrid(dlg), 3), (QStringList{"2134", "1830", "1830"}));
    QCOMPARE(materialGrid(dlg)->currentRow(), 0);
    QCOMPARE(column(typeGrid(dlg), 0), (QStringList{"  1", "  2"}));
    QCOMPARE(column(typeGrid(dlg), 1), (QStringList{"T1", "T2"}));
    QCOMPARE(materialGrid(dlg)->horizontalHeaderItem(1)->text(), QStringLiteral(" Material"));
    QCOMPARE(materialGrid(dlg)->columnWidth(0), 28);
    QCOMPARE(materialGrid(dlg)->columnWidth(1), 250);

    // Moving in the material list rebuilds the type list.
    materialGrid(dlg)->setCurrentCell(1, 1);
    // Types belong to the material in one size: A also has T2, but only at 3302 x 2134, so the
    // 2440 x 1830 row lists T1 alone.
    QCOMPARE(column(typeGrid(dlg), 1), (QStringList{"T1"}));
    // The keyboard must rebuild the type list just as setCurrentCell does; Down goes from row 1 to
    // row 2, material B.
    QTest::keyClick(materialGrid(dlg), Qt::Key_Down);
    QCOMPARE(column(typeGrid(dlg), 1), (QStringList{"X"}));

    // Select returns the selected row and type.
    materialGrid(dlg)->setCurrentCell(0, 1);
    // The type is chosen after the material row, since moving in the material list rebuilds the
    // type list. Type row 1 of the first material row is T2.
    typeGrid(dlg)->setCurrentCell(1, 1);
    button(dlg, "selectButton")->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.selection().material, QStringLiteral("A"));
    QCOMPARE(dlg.selection().type, QStringLiteral("T2"));
    QCOMPARE(dlg.selection().length, uint16_t(3302));
    QCOMPARE(dlg.selection().width, uint16_t(2134));

    // The next showing starts at the first row again, whatever was selected before.
    dlg.show();
    // The type list was left on row 1, so its return to row 0 shows that a new showing resets the
    // selection.
    QCOMPARE(materialGrid(dlg)->currentRow(), 0);
    QCOMPARE(typeGrid(dlg)->currentRow(), 0);
    QVERIFY(dialogs.messages.empty());
  }

  // In pick-only mode the user can leave only by selecting a sheet; the second half shows the same
  // dialog again in full mode, where cancelling works.
  void pickOnlyModeLeavesOnlySelect() {
    sampleCatalogue();
    NewMaterialDialog form(ctx);
    CatalogDialog dlg(ctx, form);
    dlg.setEditable(false);
    dlg.show();
    QVERIFY(button(dlg, "selectButton")->isEnabled());
    for (const char* name : {"addMaterialButton", "addTypeButton", "eraseMaterialButton", "cancelButton"})
      QVERIFY2(!button(dlg, name)->isEnabled(), name);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(dlg.isVisible());  // Esc does not close in pick-only mode
    // QDialog turns Esc into reject(), and a direct call has to be refused as well, or other ways
    // of cancelling would close the dialog.
    dlg.reject();
    QVERIFY(dlg.isVisible());
    materialGrid(dlg)->setCurrentCell(1, 1);
    // Return is sent to the grid, not to the button, so the grid's own key handling has to lead to
    // the selection. Row 1 is A at 2440 x 1830, hence the length checked below.
    QTest::keyClick(materialGrid(dlg), Qt::Key_Return);  // Enter selects
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.selection().length, uint16_t(2440));

    // Full mode: Cancel and Esc close with Cancel, and still report the selection.
    dlg.setEditable(true);
    dlg.show();
    QVERIFY(button(dlg, "cancelButton")->isEnabled());
    materialGrid(dlg)->setCurrentCell(2, 1);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    // A caller has to look at result() to tell a cancel from a choice, because selection() is
    // filled in both cases: here with B and X from row 2.
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(dlg.selection().material, QStringLiteral("B"));
    QCOMPARE(dlg.selection().type, QStringLiteral("X"));
  }

  // The same dialog is shown twice with the file removed in between, so the second showing must
  // read the folder again and drop the choice kept from the first.
  void emptyOrMissingCatalogueGivesOneBlankRowAndAnEmptyChoice() {
    // A choice made earlier does not survive a showing on an empty catalogue.
    sampleCatalogue();
    NewMaterialDialog form(ctx);
    CatalogDialog dlg(ctx, form);
    dlg.setEditable(false);
    dlg.show();
    button(dlg, "selectButton")->click();
    QCOMPARE(dlg.selection().material, QStringLiteral("A"));
    QVERIFY(QFile::remove(file("material.db")));

    dlg.show();
    QVERIFY(QFile::exists(file("material.db")));  // created empty
    // An empty catalogue still has one row in each grid, and selecting that blank row is accepted:
    // it yields empty texts and a size of 0 x 0.
    QCOMPARE(materialGrid(dlg)->rowCount(), 1);
    QCOMPARE(typeGrid(dlg)->rowCount(), 1);
    button(dlg, "selectButton")->click();
    QCOMPARE(dlg.selection().material, QString());
    QCOMPARE(dlg.selection().type, QString());
    QCOMPARE(dlg.selection().length, uint16_t(0));
    QCOMPARE(dlg.selection().width, uint16_t(0));
    QVERIFY(dialogs.messages.empty());
  }

  void addMaterialAppendsTheEntryAndSelectsTheFirstRowAgain() {
    sampleCatalogue();
    const QByteArray before = readFile("material.db");
    NewMaterialDialog form(ctx);
    CatalogDialog dlg(ctx, form);
    dlg.setEditable(true);
    dlg.show();
    // Row 2 is B at 2440 x 1830, yet the form is expected to open with 3302 x 2134: the size
    // offered for a new material does not come from the selected row.
    materialGrid(dlg)->setCurrentCell(2, 0);
    // Set inside the callback, so that the test fails if the form never opened. A failed check in
    // the callback returns only from the callback, not from the test.
    bool seen = false;
    // The callback is queued before the click, because the click does not return until the form is
    // closed; the timer fires in the form's own event loop.
    whenModal(&form, [&] {
      seen = form.isVisible();
      QCOMPARE(form.windowTitle(), QStringLiteral("New Material"));
      for (const char* name : {"materialEdit", "typeEdit", "lengthEdit", "widthEdit"})
        QVERIFY2(edit(form, name)->isEnabled(), name);
      QCOMPARE(edit(form, "materialEdit")->text(), QString());
      QCOMPARE(edit(form, "lengthEdit")->text(), QStringLiteral("3302"));
      QCOMPARE(edit(form, "widthEdit")->text(), QStringLiteral("2134"));
      QVERIFY(!button(form, "saveButton")->isEnabled());
      QTest::keyClicks(edit(form, "materialEdit"), "Melamina");
      QVERIFY(!button(form, "saveButton")->isEnabled());                        // no type yet
      QTest::keyClicks(edit(form, "typeEdit"), "Blanco 18mm extra largo 123");  // 27 characters typed, 20 kept
      QVERIFY(button(form, "saveButton")->isEnabled());
      button(form, "saveButton")->click();
    });
    button(dlg, "addMaterialButton")->click();
    QVERIFY(seen);
    // The old records stay as they were and the new one goes at the end. The type edit takes up to
    // 30 characters, so all 27 fit there, but the record has room for 20, which cuts "largo 123"
    // to "la".
    QCOMPARE(readFile("material.db"), before + catalogRecord("Melamina", "Blanco 18mm extra la", 3302, 2134));
    QCOMPARE(column(materialGrid(dlg), 1), (QStringList{"A", "A", "B", "Melamina"}));
    QCOMPARE(materialGrid(dlg)->currentRow(), 0);

    // Cancel adds nothing.
    whenModal(&form, [&] { button(form, "cancelButton")->click(); });
    button(dlg, "addMaterialButton")->click();
    // The size before the first addition plus one 56-byte record: 4 x 56 = 224 becomes 280 with
    // Melamina, and the cancelled form leaves it at that.
    QCOMPARE(readFile("material.db").size(), before.size() + 56);
  }

  // Rows for the test of the same name below. An empty tool tip stands for a button that has
  // nothing to explain in that mode.
  void greyedOutCatalogueButtonsSayWhy_data() {
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("toolTip");
    const QString pickOnly =
        QStringLiteral("Here a sheet is only picked: the catalogue is changed with Change Sheet... in the main window");
    const QString mustPick = QStringLiteral("A sheet must be picked here: choose one and Select it");
    const QString none;
    for (const char* name : {"addMaterialButton", "addTypeButton", "eraseMaterialButton"}) {
      QTest::addRow("%s, pick-only", name) << false << QString::fromLatin1(name) << pickOnly;
      QTest::addRow("%s, full", name) << true << QString::fromLatin1(name) << none;
    }
    QTest::newRow("cancel, pick-only") << false << QStringLiteral("cancelButton") << mustPick;
    QTest::newRow("cancel, full") << true << QStringLiteral("cancelButton") << none;
    QTest::newRow("select, pick-only") << false << QStringLiteral("selectButton") << none;
  }
  void greyedOutCatalogueButtonsSayWhy() {
    QFETCH(bool, editable);
    QFETCH(QString, button);
    QFETCH(QString, toolTip);
    sampleCatalogue();
    NewMaterialDialog form(ctx);
    CatalogDialog dlg(ctx, form);
    // Showing the opposite mode first makes sure that the tips follow the mode: one set earlier
    // has to be cleared or replaced when the mode changes.
    dlg.setEditable(!editable);  // a showing in the other mode first
    dlg.show();
    dlg.hide();
    dlg.setEditable(editable);
    dlg.show();
    // The fetched QString named button hides the helper function of that name, hence the full
    // qualification.
    QPushButton* b = qv::gui::test::button(dlg, button.toLatin1().constData());
    QCOMPARE(shownToolTip(b), toolTip);
    QCOMPARE(b->statusTip(), toolTip);
  }

  // Each row gives the form's starting entry, the control looked at and the tip expected; an empty
  // tip also means that the control must be enabled.
  void greyedOutNewMaterialControlsSayWhy_data() {
    QTest::addColumn<bool>("typeOnly");      // a type added to an existing material
    QTest::addColumn<QStringList>("entry");  // material, type, length, width
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("toolTip");
    const char* const kept = "A type is added to this material: its name and size stay";
    // This lambda hides the row() helper for grids within this function. The texts go through
    // fromLatin1, so they must stay within Latin-1.
    auto row = [](const char* name, bool typeOnly, const QStringList& entry, const char* control, const char* toolTip) {
      QTest::newRow(name) << typeOnly << entry << QString::fromLatin1(control) << QString::fromLatin1(toolTip);
    };
    row("a new material", false, {"", "", "3302", "2134"}, "saveButton", "Enter the material and the type first");
    // 99 is one below the smallest length allowed. With material and type filled in, the tip names
    // the length, range included, as what is missing.
    row("too short", false, {"A", "T", "99", "2134"}, "saveButton", "Enter the length (100 to 4999 mm) first");
    row("complete", false, {"A", "T", "3302", "2134"}, "saveButton", "");
    row("a new type", true, {"A", "", "3302", "2134"}, "saveButton", "Enter the type first");
    row("material of a new type", true, {"A", "", "3302", "2134"}, "materialEdit", kept);
    row("width of a new type", true, {"A", "", "3302", "2134"}, "widthEdit", kept);
    row("material of a new material", false, {"", "", "3302", "2134"}, "materialEdit", "");
  }
  void greyedOutNewMaterialControlsSayWhy() {
    QFETCH(bool, typeOnly);
    QFETCH(QStringList, entry);
    QFETCH(QString, control);
    QFETCH(QString, toolTip);
    NewMaterialDialog form(ctx);
    // The entry is passed in the order material, type, length, width, the same order as the lists
    // in the data rows.
    form.setEntry({entry[0], entry[1], entry[2], entry[3]}, typeOnly);
    form.show();
    // Looked up as a plain QWidget because the rows name both a button and line edits.
    auto* w = form.findChild<QWidget*>(control);
    QVERIFY(w);
    QCOMPARE(w->isEnabled(), toolTip.isEmpty());
    QCOMPARE(shownToolTip(w), toolTip);
  }

  // Adding a type locks material, length and width to those of the selected row and leaves only
  // the type to enter, so the focus starts there.
  void addTypeKeepsTheRowsMaterialAndSize() {
    sampleCatalogue();
    const QByteArray before = readFile("material.db");
    NewMaterialDialog form(ctx);
    CatalogDialog dlg(ctx, form);
    dlg.setEditable(true);
    dlg.show();
    materialGrid(dlg)->setCurrentCell(1, 0);  // A 2440 x 1830
    whenModal(&form, [&] {
      for (const char* name : {"materialEdit", "lengthEdit", "widthEdit"})
        QVERIFY2(!edit(form, name)->isEnabled(), name);
      QVERIFY(edit(form, "typeEdit")->isEnabled());
      QCOMPARE(edit(form, "materialEdit")->text(), QStringLiteral("A"));
      QCOMPARE(edit(form, "lengthEdit")->text(), QStringLiteral("2440"));
      QCOMPARE(edit(form, "widthEdit")->text(), QStringLiteral("1830"));
      QCOMPARE(form.focusWidget(), edit(form, "typeEdit"));
      QTest::keyClicks(edit(form, "typeEdit"), "T9");
      button(form, "saveButton")->click();
    });
    button(dlg, "addTypeButton")->click();
    QCOMPARE(readFile("material.db"), before + catalogRecord("A", "T9", 2440, 1830));
    // The row is selected again because the type list shows the types of the current row only. T9
    // follows T1, in the order of the records.
    materialGrid(dlg)->setCurrentCell(1, 0);
    QCOMPARE(column(typeGrid(dlg), 1), (QStringList{"T1", "T9"}));
  }

  void eraseRemovesTheMaterialInEverySize() {
    sampleCatalogue();
    NewMaterialDialog form(ctx);
    CatalogDialog dlg(ctx, form);
    dlg.setEditable(true);
    dlg.show();
    // The selected row covers one size, but erasing goes by material name: the two A records at
    // 3302 x 2134 go as well, which leaves one record of four.
    materialGrid(dlg)->setCurrentCell(1, 0);  // A on its 2440 x 1830 row
    button(dlg, "eraseMaterialButton")->click();
    QCOMPARE(readFile("material.db"), catalogRecord("B", "X", 2440, 1830));
    QCOMPARE(column(materialGrid(dlg), 1), (QStringList{"B"}));
    // The erase works through a scratch file of this name, which must not remain once it has
    // succeeded.
    QVERIFY(!QFile::exists(file("temp.$$$")));
    QVERIFY(dialogs.messages.empty());
  }

  void aFailedEraseIsReportedOnceAndTheDialogKeepsWorking() {
    sampleCatalogue();
    const QByteArray before = readFile("material.db");
    // A folder of that name keeps the erase from creating its scratch file, which forces the
    // failure without touching material.db.
    QVERIFY(QDir(dir.path()).mkdir("temp.$$$"));  // the scratch name is taken
    NewMaterialDialog form(ctx);
    CatalogDialog dlg(ctx, form);
    dlg.setEditable(true);
    dlg.show();
    button(dlg, "eraseMaterialButton")->click();
    // One failure gives one message, naming the file that could not be used; the catalogue and the
    // list shown stay as they were.
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
    QVERIFY(QString::fromStdString(dialogs.messages[0].text).contains("temp.$$$"));
    QCOMPARE(readFile("material.db"), before);
    QVERIFY(dlg.isVisible());
    QCOMPARE(column(materialGrid(dlg), 1), (QStringList{"A", "A", "B"}));
  }

  void newMaterialKeyRulesAndValidation() {
    NewMaterialDialog form(ctx);
    QLineEdit* material = edit(form, "materialEdit");
    QLineEdit* type = edit(form, "typeEdit");
    QLineEdit* length = edit(form, "lengthEdit");
    QLineEdit* width = edit(form, "widthEdit");
    QPushButton* save = button(form, "saveButton");
    form.show();
    QCOMPARE(form.focusWidget(), material);
    // Braces, bar, tilde and the accented letter are dropped, while letters, digits, space and
    // underscore stay. typeText sends the keys one by one, since the text goes beyond ASCII.
    typeText(material, QString::fromUtf8("Ab{|}~z é_1"));
    QCOMPARE(material->text(), QStringLiteral("Abz _1"));
    typeText(type, QString::fromUtf8("ñT~"));
    QCOMPARE(type->text(), QStringLiteral("T"));
    // The size edits take digits only, so the letter, the space and the minus sign vanish: "1a2
    // -34" leaves 1234.
    QTest::keyClicks(length, "1a2 -34");
    QCOMPARE(length->text(), QStringLiteral("1234"));
    QTest::keyClick(length, Qt::Key_Backspace);
    QCOMPARE(length->text(), QStringLiteral("123"));
    QCOMPARE(material->maxLength(), 30);
    QCOMPARE(type->maxLength(), 30);
    QCOMPARE(length->maxLength(), 4);
    QCOMPARE(width->maxLength(), 4);

    // A paste keeps only what could have been typed.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("9x8"));
    width->clear();
    QTest::keyClick(width, Qt::Key_V, Qt::ControlModifier);
    // Some platforms do not give a test program a working clipboard, so the paste is checked only
    // if the text can be read back.
    if (QGuiApplication::clipboard()->text() == QStringLiteral("9x8")) QCOMPARE(width->text(), QStringLiteral("98"));

    struct Case {
      const char *length, *width;
      bool enabled;
    };
    // Material and type are still filled from above, so only the size decides. The length is tried
    // on both sides of its limits: 99 and 5000 fail, 100 and 4999 pass. A width of 100 passes; 99
    // or an empty one does not.
    const Case cases[] = {{"99", "2134", false},   {"100", "2134", true}, {"4999", "100", true},
                          {"5000", "2134", false}, {"3302", "", false},   {"3302", "99", false}};
    for (const auto& c : cases) {
      length->setText(c.length);
      width->setText(c.width);
      QVERIFY2(save->isEnabled() == c.enabled, c.length);
    }
    material->clear();
    QVERIFY(!save->isEnabled());
  }
};

// Supplies main() with a QApplication, which widgets need, and runs the test class. The moc output
// is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(CatalogDialogTest)
#include "catalog_dialog_test.moc"
