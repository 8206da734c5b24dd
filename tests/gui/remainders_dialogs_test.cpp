// The remainder list and the add-remainder dialog.

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "core/base/real48.h"
#include "core/model/session.h"
#include "core/remainders/store.h"
#include "dialog_test_support.h"
#include "gui/catalog/catalogdialog.h"
#include "gui/catalog/newmaterialdialog.h"
#include "gui/common/context.h"
#include "gui/common/dialogs.h"
#include "gui/remainders/addremainderdialog.h"
#include "gui/remainders/remainderlistdialog.h"
#include "tooltip_support.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {

// One residuo.db record written out by hand (date bytes zero).
QByteArray remainderRecord(uint16_t length, uint16_t width, const QByteArray& code, uint8_t used,
                           const QByteArray& type, const QByteArray& material) {
  // One record is 69 bytes, numbers low byte first: 1200 is 0x04B0, stored as B0 04. Each text is
  // a length byte followed by a fixed field: code at 5 to 19, type at 28 to 47, material at 49 to
  // 68. Each replace() removes as many bytes as it inserts, so the record keeps its size. A text
  // longer than its field would run into the next one, so callers must pass short enough strings.
  QByteArray b(69, '\0');
  b[0] = char(length & 0xFF);
  b[1] = char(length >> 8);
  b[2] = char(width & 0xFF);
  b[3] = char(width >> 8);
  b[4] = char(code.size());
  b.replace(5, code.size(), code);
  b[20] = char(used);
  b[27] = char(type.size());
  b.replace(28, type.size(), type);
  b[48] = char(material.size());
  b.replace(49, material.size(), material);
  return b;
}

// The remainder windows wired as the program wires them.
struct RemainderWindows {
  // The windows hold references to one another, and C++ initialises members in declaration order,
  // not in the order of this list. Keep each dialog declared before the one that receives it.
  explicit RemainderWindows(AppContext& ctx)
      : newMaterial(ctx), catalog(ctx, newMaterial), add(ctx, catalog), list(ctx, add) {}
  NewMaterialDialog newMaterial;
  CatalogDialog catalog;
  AddRemainderDialog add;
  RemainderListDialog list;
};

}  // namespace

class RemaindersDialogsTest : public DialogTestBase {
  Q_OBJECT

 private slots:
  void init() { startInEmptyFolder(); }

  // A remainder with the used byte set stays in the file but is left out of the list. Row numbers
  // count the rows shown, not the records, so R3, the third record, appears as "2.".
  void listShowsTheAvailableRemainders() {
    writeFile("residuo.db", remainderRecord(1200, 800, "R1", 0, "18", "Melamina") +
                                remainderRecord(1000, 500, "R2", 1, "18", "MDF") +
                                remainderRecord(900, 400, "R3", 0, "3", "Aglomerado Enchapado"));
    RemainderWindows w(ctx);
    RemainderListDialog& dlg = w.list;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("&List of Remainders"));
    QCOMPARE(button(dlg, "addRemainderButton")->text(), QStringLiteral("&Add Remainder"));
    QCOMPARE(button(dlg, "eraseRemainderButton")->text(), QStringLiteral("&Erase Remainder"));
    QCOMPARE(button(dlg, "cancelButton")->text(), QStringLiteral("&Cancel"));
    dlg.show();
    QTableWidget* list = grid(dlg, "remainderGrid");
    QStringList headers;
    for (int c = 0; c < 5; ++c) headers << list->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{" #", "Code", "Material", "Length", "Width"}));
    QCOMPARE(list->columnWidth(0), 25);
    QCOMPARE(list->columnWidth(2), 250);
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(row(list, 0), (QStringList{"1.", "R1", "Melamina 18", "1200", "800"}));
    QCOMPARE(row(list, 1), (QStringList{"2.", "R3", "Aglomerado Enchapado 3", "900", "400"}));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QVERIFY(dialogs.messages.empty());
  }

  // Identical remainders cannot be told apart, so erasing either of them marks the first matching
  // record. Erasing sets the used byte at offset 20 and leaves the other bytes as they were.
  void eraseMarksTheFirstMatchingRemainderAndTheListFollows() {
    const QByteArray twin = remainderRecord(1200, 800, "R", 0, "18", "Melamina");
    writeFile("Residuo.db", twin + twin + remainderRecord(600, 300, "S", 0, "18", "Melamina"));
    RemainderWindows w(ctx);
    RemainderListDialog& dlg = w.list;
    QTableWidget* list = grid(dlg, "remainderGrid");
    QPushButton* erase = button(dlg, "eraseRemainderButton");
    dlg.show();
    QCOMPARE(list->rowCount(), 3);
    list->setCurrentCell(1, 0);  // the second of the two identical ones
    erase->click();
    QByteArray marked = twin;
    marked[20] = 1;
    QCOMPARE(readFile("Residuo.db"), marked + twin + remainderRecord(600, 300, "S", 0, "18", "Melamina"));
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(row(list, 0), (QStringList{"1.", "R", "Melamina 18", "1200", "800"}));
    QVERIFY(!QFile::exists(file("residuo.db")));  // the same file, whatever its spelling

    // Row 1 is now S, as the first twin has gone. The second click follows without a new
    // selection, so after S disappears the refilled list must have the remaining R as its current
    // row for both records to end up erased.
    list->setCurrentCell(1, 0);
    erase->click();
    erase->click();
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(row(list, 0), (QStringList{"", "", "", "", ""}));  // one blank row
    const QByteArray allUsed = readFile("Residuo.db");
    erase->click();  // erasing the blank row does nothing
    QCOMPARE(readFile("Residuo.db"), allUsed);
    // 207 bytes, the same three records as at the start.
    QCOMPARE(allUsed.size(), 3 * 69);  // erasing never shortens the store
    QVERIFY(dialogs.messages.empty());
  }

  // Follows one entry from the list through the add dialog and the catalogue into the file and
  // back to the list. Each handler is set up before the click that opens its dialog, because that
  // click returns only when the modal dialog has closed. The catalogue's handler is therefore
  // nested in that of the add dialog.
  void addRemainderWithASheetPickedFromTheCatalogue() {
    writeFile("material.db", catalogRecord("Melamina", "Blanco", 3302, 2134) +
                                 catalogRecord("Aglomerado Enchapado Roble", "Roble 18mm", 2440, 1830));
    RemainderWindows w(ctx);
    RemainderListDialog& dlg = w.list;
    AddRemainderDialog& add = w.add;
    CatalogDialog& cat = w.catalog;
    QLineEdit* code = edit(add, "codeEdit");
    QLineEdit* length = edit(add, "lengthEdit");
    QLineEdit* width = edit(add, "widthEdit");
    QLineEdit* sheet = edit(add, "sheetEdit");
    QPushButton* save = button(add, "saveButton");
    dlg.show();
    // An empty store still gives one row, the blank one.
    QCOMPARE(grid(dlg, "remainderGrid")->rowCount(), 1);
    QVERIFY(QFile::exists(file("residuo.db")));  // created empty by the list
    bool pickOnly = false;
    whenModal(&add, [&] {
      QCOMPARE(add.windowTitle(), QStringLiteral("Add Remainders"));
      QCOMPARE(code->text(), QString());
      QCOMPARE(length->text(), QStringLiteral("0 mm"));
      QCOMPARE(width->text(), QStringLiteral("0 mm"));
      QCOMPARE(add.focusWidget(), code);
      QVERIFY(sheet->isReadOnly());
      QCOMPARE(sheet->focusPolicy(), Qt::NoFocus);
      QVERIFY(!save->isEnabled());
      // The characters ~, {, } and ñ are dropped while typing, and the rest of the code is kept.
      typeText(code, QString::fromUtf8("Retazo ~{1}ñ"));
      QCOMPARE(code->text(), QStringLiteral("Retazo 1"));
      // The field starts as "0 mm", so it is emptied first. Of the typed "15x00" the letter is
      // refused and 1500 remains.
      length->clear();
      typeText(length, "15x00");
      QCOMPARE(length->text(), QStringLiteral("1500"));
      QVERIFY(!save->isEnabled());  // width still "0 mm", no sheet yet
      width->setText("750");
      QVERIFY(!save->isEnabled());  // no sheet yet

      whenModal(&cat, [&] {
        // The result is kept in a flag instead of being checked here. A failing QVERIFY returns
        // from the lambda at once, which would skip the select click and leave the catalogue open.
        pickOnly = !button(cat, "addMaterialButton")->isEnabled() && !button(cat, "cancelButton")->isEnabled();
        // Row 1 is the second catalogue record, whose 26-character material name is longer than
        // the 20 bytes the store has for it.
        grid(cat, "materialGrid")->setCurrentCell(1, 1);
        button(cat, "selectButton")->click();
      });
      button(add, "changeSheetButton")->click();
      QCOMPARE(sheet->text(), QStringLiteral("Aglomerado Enchapado Roble Roble 18mm"));
      QVERIFY(save->isEnabled());
      // 5000 is one above the highest size accepted, 4999, so a complete entry becomes invalid
      // again through its width alone.
      width->setText("5000");
      QVERIFY(!save->isEnabled());
      width->setText("750");
      save->click();
    });
    // The two times bracket the save, since the click on the add button covers the whole modal
    // entry.
    const double before = currentDateTime();
    button(dlg, "addRemainderButton")->click();
    const double after = currentDateTime();
    QVERIFY(pickOnly);

    const QByteArray stored = readFile("residuo.db");
    QCOMPARE(stored.size(), 69);
    QByteArray withoutDate = stored;
    // Bytes 21 to 26 hold the date, which differs from run to run. Zeroing them makes the record
    // comparable with remainderRecord(), which leaves them zero too.
    withoutDate.replace(21, 6, QByteArray(6, '\0'));
    // The material is cut to its 20-byte field: "Aglomerado Enchapado Roble" is stored as
    // "Aglomerado Enchapado". The dialog showed the full name, but the list below reads the
    // shortened one.
    QCOMPARE(withoutDate, remainderRecord(1500, 750, "Retazo 1", 0, "Roble 18mm", "Aglomerado Enchapado"));
    Real48 date;
    date.read(reinterpret_cast<const uint8_t*>(stored.constData()) + 21);
    // Dates count in days, so 1.0 / 86400 is one second of slack on either side, for precision
    // lost in the six-byte number.
    QVERIFY(date.value() >= before - 1.0 / 86400 && date.value() <= after + 1.0 / 86400);
    QCOMPARE(row(grid(dlg, "remainderGrid"), 0),
             (QStringList{"1.", "Retazo 1", "Aglomerado Enchapado Roble 18mm", "1500", "750"}));

    // The next entry starts anew but keeps the sheet; Cancel adds nothing.
    whenModal(&add, [&] {
      QCOMPARE(code->text(), QString());
      QCOMPARE(length->text(), QStringLiteral("0 mm"));
      QCOMPARE(sheet->text(), QStringLiteral("Aglomerado Enchapado Roble Roble 18mm"));
      // The sheet is already there, but the empty code and the two zero sizes still block saving.
      QVERIFY(!save->isEnabled());
      button(add, "cancelButton")->click();
    });
    button(dlg, "addRemainderButton")->click();
    QCOMPARE(readFile("residuo.db").size(), 69);
    QVERIFY(dialogs.messages.empty());
  }

  // With no material.db the catalogue has nothing to pick, and its select button then leaves the
  // sheet empty. Code and sizes are filled in validly, so the sheet is the only thing that can
  // keep the save button disabled.
  void aSheetFromAnEmptyCatalogueIsNoSheet() {
    RemainderWindows w(ctx);
    AddRemainderDialog& add = w.add;
    add.show();
    whenModal(&w.catalog, [&] { button(w.catalog, "selectButton")->click(); });
    button(add, "changeSheetButton")->click();
    edit(add, "codeEdit")->setText("R");
    edit(add, "lengthEdit")->setText("1000");
    edit(add, "widthEdit")->setText("1000");
    QCOMPARE(edit(add, "sheetEdit")->text(), QString());
    QVERIFY(!button(add, "saveButton")->isEnabled());
  }

  void greyedOutGrabarSaysWhatIsLacking_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("width");
    QTest::addColumn<bool>("sheet");  // a sheet picked in the catalogue
    QTest::addColumn<QString>("toolTip");
    // Inside this function the lambda hides the row() helper that the other tests use to read a
    // grid row.
    auto row = [](const char* name, const char* code, const char* length, const char* width, bool sheet,
                  const char* toolTip) {
      QTest::newRow(name) << QString::fromLatin1(code) << QString::fromLatin1(length) << QString::fromLatin1(width)
                          << sheet << QString::fromLatin1(toolTip);
    };
    // All that is lacking goes into one sentence. Length and width share a single mention of the
    // range when both are wrong, while the "too wide" case names the width alone.
    row("a new entry", "", "0 mm", "0 mm", false,
        "Enter the code, the length and width (100 to 4999 mm), and choose the material first");
    row("no code", "", "1500", "750", true, "Enter the code first");
    row("no sheet", "R1", "1500", "750", false, "Choose the material first");
    row("too wide", "R1", "1500", "5000", true, "Enter the width (100 to 4999 mm) first");
    // An empty tool tip also stands for an enabled button, so the table needs no column for that.
    row("complete", "R1", "1500", "750", true, "");
  }
  void greyedOutGrabarSaysWhatIsLacking() {
    QFETCH(QString, code);
    QFETCH(QString, length);
    QFETCH(QString, width);
    QFETCH(bool, sheet);
    QFETCH(QString, toolTip);
    writeFile("material.db", catalogRecord("Melamina", "Blanco", 3302, 2134));
    RemainderWindows w(ctx);
    AddRemainderDialog& add = w.add;
    add.show();
    if (sheet) {
      // No cell is chosen first, so the button takes the catalogue's current row, here its only
      // record.
      whenModal(&w.catalog, [&] { button(w.catalog, "selectButton")->click(); });
      button(add, "changeSheetButton")->click();
    }
    edit(add, "codeEdit")->setText(code);
    edit(add, "lengthEdit")->setText(length);
    edit(add, "widthEdit")->setText(width);
    QPushButton* save = button(add, "saveButton");
    QCOMPARE(save->isEnabled(), toolTip.isEmpty());
    // The reason must appear both as the tool tip and as the status tip, with the same text.
    QCOMPARE(shownToolTip(save), toolTip);
    QCOMPARE(save->statusTip(), toolTip);
  }

  void aStoreThatCannotBeOpenedIsReportedOnce() {
    writeFile("material.db", catalogRecord("M", "T", 3302, 2134));
    // A folder with the store's name makes opening the file fail for reading and for writing.
    QVERIFY(QDir(dir.path()).mkdir("residuo.db"));
    RemainderWindows w(ctx);
    RemainderListDialog& dlg = w.list;
    dlg.show();
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
    QVERIFY(QString::fromStdString(dialogs.messages[0].text).contains("residuo.db"));
    // The failed list looks like an empty one, with its single blank row, and the window stays
    // usable.
    QCOMPARE(grid(dlg, "remainderGrid")->rowCount(), 1);
    QVERIFY(dlg.isVisible());

    // Saving fails the same way: one box, the add dialog stays open with its entry.
    AddRemainderDialog& add = w.add;
    add.show();
    whenModal(&w.catalog, [&] { button(w.catalog, "selectButton")->click(); });
    button(add, "changeSheetButton")->click();
    QCOMPARE(edit(add, "sheetEdit")->text(), QStringLiteral("M T"));
    edit(add, "codeEdit")->setText("R");
    edit(add, "lengthEdit")->setText("1000");
    edit(add, "widthEdit")->setText("1000");
    button(add, "saveButton")->click();
    // One message from opening the list and one from this save.
    QCOMPARE(dialogs.messages.size(), size_t(2));
    QVERIFY(add.isVisible());
    QCOMPARE(edit(add, "codeEdit")->text(), QStringLiteral("R"));
  }
};

// QTEST_MAIN supplies main() with the application object that widgets need. The class uses
// Q_OBJECT in a .cpp file, so the .moc file has to be included after the class for its slots to be
// found and linked.
QTEST_MAIN(RemaindersDialogsTest)
#include "remainders_dialogs_test.moc"
