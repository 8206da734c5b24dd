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
#include "gui/common/context.h"
#include "gui/common/dialogs.h"
#include "gui/remainders/addremainderdialog.h"
#include "gui/remainders/remainderlistdialog.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {

// One residuo.db record written out by hand (date bytes zero).
QByteArray residuo(uint16_t largo, uint16_t ancho, const QByteArray& codigo, uint8_t usado, const QByteArray& tipo,
                   const QByteArray& material) {
  QByteArray b(69, '\0');
  b[0] = char(largo & 0xFF);
  b[1] = char(largo >> 8);
  b[2] = char(ancho & 0xFF);
  b[3] = char(ancho >> 8);
  b[4] = char(codigo.size());
  b.replace(5, codigo.size(), codigo);
  b[20] = char(usado);
  b[27] = char(tipo.size());
  b.replace(28, tipo.size(), tipo);
  b[48] = char(material.size());
  b.replace(49, material.size(), material);
  return b;
}

}  // namespace

class RemaindersDialogsTest : public DialogTestBase {
  Q_OBJECT

 private slots:
  void init() {
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
      QDir(file(f)).exists() ? (void)QDir(file(f)).removeRecursively() : (void)QFile::remove(file(f));
    session.workDir = dir.path().toStdString();
    dialogs.messages.clear();
    dialogs.answers.clear();
  }

  void listShowsTheAvailableRemainders() {
    writeFile("residuo.db", residuo(1200, 800, "R1", 0, "18", "Melamina") + residuo(1000, 500, "R2", 1, "18", "MDF") +
                                residuo(900, 400, "R3", 0, "3", "Aglomerado Enchapado"));
    RemainderListDialog dlg(ctx);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("&List of Remainders"));
    QCOMPARE(dlg.BitBtn2->text(), QStringLiteral("&Add Remainder"));
    QCOMPARE(dlg.BitBtn1->text(), QStringLiteral("&Erase Remainder"));
    QCOMPARE(dlg.BitBtn4->text(), QStringLiteral("&Cancel"));
    dlg.show();
    QStringList headers;
    for (int c = 0; c < 5; ++c) headers << dlg.Grid->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{" #", "Code", "Material", "Length", "Width"}));
    QCOMPARE(dlg.Grid->columnWidth(0), 25);
    QCOMPARE(dlg.Grid->columnWidth(2), 250);
    QCOMPARE(dlg.Grid->rowCount(), 2);
    QCOMPARE(row(dlg.Grid, 0), (QStringList{"1.", "R1", "Melamina 18", "1200", "800"}));
    QCOMPARE(row(dlg.Grid, 1), (QStringList{"2.", "R3", "Aglomerado Enchapado 3", "900", "400"}));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QVERIFY(dialogs.messages.empty());
  }

  void eraseMarksTheFirstMatchingRemainderAndTheListFollows() {
    const QByteArray twin = residuo(1200, 800, "R", 0, "18", "Melamina");
    writeFile("Residuo.db", twin + twin + residuo(600, 300, "S", 0, "18", "Melamina"));
    RemainderListDialog dlg(ctx);
    dlg.show();
    QCOMPARE(dlg.Grid->rowCount(), 3);
    dlg.Grid->setCurrentCell(1, 0);  // the second of the two identical ones
    dlg.BitBtn1->click();
    QByteArray marked = twin;
    marked[20] = 1;
    QCOMPARE(readFile("Residuo.db"), marked + twin + residuo(600, 300, "S", 0, "18", "Melamina"));
    QCOMPARE(dlg.Grid->rowCount(), 2);
    QCOMPARE(row(dlg.Grid, 0), (QStringList{"1.", "R", "Melamina 18", "1200", "800"}));
    QVERIFY(!QFile::exists(file("residuo.db")));  // the same file, whatever its spelling

    dlg.Grid->setCurrentCell(1, 0);
    dlg.BitBtn1->click();
    dlg.BitBtn1->click();
    QCOMPARE(dlg.Grid->rowCount(), 1);
    QCOMPARE(row(dlg.Grid, 0), (QStringList{"", "", "", "", ""}));  // one blank row
    const QByteArray allUsed = readFile("Residuo.db");
    dlg.BitBtn1->click();  // erasing the blank row does nothing
    QCOMPARE(readFile("Residuo.db"), allUsed);
    QCOMPARE(allUsed.size(), 3 * 69);  // erasing never shortens the store
    QVERIFY(dialogs.messages.empty());
  }

  void addRemainderWithASheetPickedFromTheCatalogue() {
    writeFile("material.db", catalogRecord("Melamina", "Blanco", 3302, 2134) +
                                 catalogRecord("Aglomerado Enchapado Roble", "Roble 18mm", 2440, 1830));
    RemainderListDialog dlg(ctx);
    dlg.show();
    QCOMPARE(dlg.Grid->rowCount(), 1);
    QVERIFY(QFile::exists(file("residuo.db")));  // created empty by the list
    AddRemainderDialog* add = dlg.AddResiduo;
    CatalogDialog* cat = add->SelectLamina;
    bool pickOnly = false;
    whenModal(add, [&] {
      QCOMPARE(add->windowTitle(), QStringLiteral("Add Remainders"));
      QCOMPARE(add->Edit1->text(), QString());
      QCOMPARE(add->Edit2->text(), QStringLiteral("0 mm"));
      QCOMPARE(add->Edit3->text(), QStringLiteral("0 mm"));
      QCOMPARE(add->focusWidget(), add->Edit1);
      QVERIFY(add->Edit4->isReadOnly());
      QCOMPARE(add->Edit4->focusPolicy(), Qt::NoFocus);
      QVERIFY(!add->BitBtn1->isEnabled());
      typeText(add->Edit1, QString::fromUtf8("Retazo ~{1}ñ"));
      QCOMPARE(add->Edit1->text(), QStringLiteral("Retazo 1"));
      add->Edit2->clear();
      typeText(add->Edit2, "15x00");
      QCOMPARE(add->Edit2->text(), QStringLiteral("1500"));
      QVERIFY(!add->BitBtn1->isEnabled());  // width still "0 mm", no sheet yet
      add->Edit3->setText("750");
      QVERIFY(!add->BitBtn1->isEnabled());  // no sheet yet

      whenModal(cat, [&] {
        pickOnly = !cat->BitBtn2->isEnabled() && !cat->BitBtn4->isEnabled();
        cat->Grid->setCurrentCell(1, 1);
        cat->BitBtn1->click();
      });
      add->SpeedButton10->click();
      QCOMPARE(add->Edit4->text(), QStringLiteral("Aglomerado Enchapado Roble Roble 18mm"));
      QCOMPARE(QString::fromStdString(add->LaminaElegida.material.str()), QStringLiteral("Aglomerado Enchapado Roble"));
      QVERIFY(add->BitBtn1->isEnabled());
      add->Edit3->setText("5000");
      QVERIFY(!add->BitBtn1->isEnabled());
      add->Edit3->setText("750");
      add->BitBtn1->click();
    });
    const double before = CurrentDateTime();
    dlg.BitBtn2->click();
    const double after = CurrentDateTime();
    QVERIFY(pickOnly);

    const QByteArray stored = readFile("residuo.db");
    QCOMPARE(stored.size(), 69);
    QByteArray withoutDate = stored;
    withoutDate.replace(21, 6, QByteArray(6, '\0'));
    QCOMPARE(withoutDate, residuo(1500, 750, "Retazo 1", 0, "Roble 18mm", "Aglomerado Enchapado"));
    Real48 fecha;
    fecha.read(reinterpret_cast<const uint8_t*>(stored.constData()) + 21);
    QVERIFY(fecha.value() >= before - 1.0 / 86400 && fecha.value() <= after + 1.0 / 86400);
    QCOMPARE(row(dlg.Grid, 0), (QStringList{"1.", "Retazo 1", "Aglomerado Enchapado Roble 18mm", "1500", "750"}));

    // The next entry starts anew but keeps the sheet; Cancel adds nothing.
    whenModal(add, [&] {
      QCOMPARE(add->Edit1->text(), QString());
      QCOMPARE(add->Edit2->text(), QStringLiteral("0 mm"));
      QCOMPARE(add->Edit4->text(), QStringLiteral("Aglomerado Enchapado Roble Roble 18mm"));
      QVERIFY(!add->BitBtn1->isEnabled());
      add->BitBtn2->click();
    });
    dlg.BitBtn2->click();
    QCOMPARE(readFile("residuo.db").size(), 69);
    QVERIFY(dialogs.messages.empty());
  }

  void aSheetFromAnEmptyCatalogueIsNoSheet() {
    AddRemainderDialog add(ctx);
    add.show();
    CatalogDialog* cat = add.SelectLamina;
    whenModal(cat, [&] { cat->BitBtn1->click(); });
    add.SpeedButton10->click();
    add.Edit1->setText("R");
    add.Edit2->setText("1000");
    add.Edit3->setText("1000");
    QCOMPARE(add.Edit4->text(), QString());
    QVERIFY(!add.BitBtn1->isEnabled());
  }

  void aStoreThatCannotBeOpenedIsReportedOnce() {
    QVERIFY(QDir(dir.path()).mkdir("residuo.db"));
    RemainderListDialog dlg(ctx);
    dlg.show();
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
    QVERIFY(QString::fromStdString(dialogs.messages[0].text).contains("residuo.db"));
    QCOMPARE(dlg.Grid->rowCount(), 1);
    QVERIFY(dlg.isVisible());

    // Saving fails the same way: one box, the add dialog stays open with its entry.
    AddRemainderDialog* add = dlg.AddResiduo;
    add->LaminaElegida.material.set("M");
    add->LaminaElegida.type.set("T");
    add->Edit4->setText("M T");
    add->show();
    add->Edit1->setText("R");
    add->Edit2->setText("1000");
    add->Edit3->setText("1000");
    add->BitBtn1->click();
    QCOMPARE(dialogs.messages.size(), size_t(2));
    QVERIFY(add->isVisible());
    QCOMPARE(add->Edit1->text(), QStringLiteral("R"));
  }
};

QTEST_MAIN(RemaindersDialogsTest)
#include "remainders_dialogs_test.moc"
