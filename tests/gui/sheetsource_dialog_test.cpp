// The sheet-source dialog: standard sheets from MoreUsed.db, the radio buttons and OrigenLamina.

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
#include "gui/catalog/sheetsourcedialog.h"
#include "gui/common/context.h"
#include "gui/common/dialogs.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

class SheetSourceDialogTest : public DialogTestBase {
  Q_OBJECT
  QStringList captions(const SheetSourceDialog& dlg) {
    QStringList out;
    for (int tag = 1; tag <= 10; ++tag) out << dlg.radioButton(tag)->text();
    return out;
  }
  int checkedTag(const SheetSourceDialog& dlg) {
    int found = 0;
    for (int tag = 1; tag <= 10; ++tag)
      if (dlg.radioButton(tag)->isChecked()) found = found ? -1 : tag;
    return found;
  }

 private slots:
  void init() {
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
      QDir(file(f)).exists() ? (void)QDir(file(f)).removeRecursively() : (void)QFile::remove(file(f));
    session.workDir = dir.path().toStdString();
    session.sheetSource = 0;
    session.job.material.set("Melamina");
    session.job.sheetType.set("Blanco");
    session.job.sheetLength = 2440;
    session.job.sheetWidth = 1830;
    dialogs.messages.clear();
    dialogs.answers.clear();
  }

  void openingSeedsTheStandardSheetsAndChecksTheChoice() {
    writeFile("material.db", catalogRecord("A", "T1", 3302, 2134) + catalogRecord("B", "T2", 3302, 1500));
    SheetSourceDialog dlg(ctx);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Seleccionar Residuo"));
    QCOMPARE(dlg.GroupBox1->title(), QString::fromUtf8("Material y Tamaño"));
    for (QToolButton* b : {dlg.SpeedButton8, dlg.SpeedButton1, dlg.SpeedButton2, dlg.SpeedButton3})
      QCOMPARE(b->toolTip(), QStringLiteral("Cambiar Material "));
    QCOMPARE(dlg.SpeedButton2->property("tag").toInt(), 3);

    dlg.Opcion = 10;
    dlg.show();
    QCOMPARE(captions(dlg), (QStringList{"A T1 3302mm x 2134mm", "B T2 3302mm x 1500mm", "A T1 3302mm x 2134mm",
                                         "B T2 3302mm x 1500mm", "A T1 2134mm x 1651mm", "B T2 1651mm x 1500mm",
                                         "A T1 2134mm x 1651mm", "B T2 1651mm x 1500mm", "Utilizar Residuos",
                                         "Melamina Blanco 2440mm x 1830mm"}));
    QCOMPARE(checkedTag(dlg), 10);
    QCOMPARE(session.sheetSource, uint16_t(10));
    QCOMPARE(readFile("MoreUsed.db").size(), 9 * 56);
    QVERIFY(dialogs.messages.empty());

    // Every radio button sets the choice to its tag.
    for (int tag : {5, 9, 1, 8, 10}) {
      dlg.radioButton(tag)->click();
      QCOMPARE(session.sheetSource, uint16_t(tag));
      QCOMPARE(checkedTag(dlg), tag);
    }
    dlg.radioButton(6)->click();
    dlg.close();  // the close box keeps what is checked
    QCOMPARE(session.sheetSource, uint16_t(6));

    // The viewer opens it with 10 again: 10 wins whatever was chosen, even when 10 was checked before.
    dlg.Opcion = 10;
    dlg.show();
    QCOMPARE(checkedTag(dlg), 10);
    QCOMPARE(session.sheetSource, uint16_t(10));
    dlg.hide();
    session.sheetSource = 4;
    dlg.show();
    QCOMPARE(session.sheetSource, uint16_t(10));
  }

  void withoutCatalogueItSaysSoOnceAndOffersRemaindersAndTheJobSheet() {
    SheetSourceDialog dlg(ctx);
    dlg.Opcion = 3;
    dlg.show();
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QCOMPARE(dialogs.messages[0].text, std::string(kNoStandardSheetsMessage));
    QCOMPARE(dialogs.messages[0].icon, MsgIcon::Information);
    QVERIFY(QString::fromStdString(dialogs.messages[0].text).contains("first four records"));
    for (int tag = 1; tag <= 8; ++tag) QVERIFY(!dlg.radioButton(tag)->isEnabled());
    for (QToolButton* b : {dlg.SpeedButton8, dlg.SpeedButton1, dlg.SpeedButton2, dlg.SpeedButton3})
      QVERIFY(!b->isEnabled());
    QVERIFY(dlg.RadioButton9->isEnabled() && dlg.RadioButton10->isEnabled());
    QCOMPARE(checkedTag(dlg), 10);  // a standard choice that cannot be offered falls back to the job's sheet
    QCOMPARE(session.sheetSource, uint16_t(10));
    dlg.RadioButton9->click();
    QCOMPARE(session.sheetSource, uint16_t(9));
    QVERIFY(!QFile::exists(file("MoreUsed.db")));

    // Once the catalogue has a record, the next opening seeds and offers the standard sheets.
    dlg.hide();
    writeFile("material.db", catalogRecord("A", "T1", 3302, 2134));
    dlg.show();
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QVERIFY(dlg.RadioButton1->isEnabled());
    QCOMPARE(dlg.RadioButton8->text(), QStringLiteral("A T1 2134mm x 1651mm"));
  }

  void aDamagedStandardFileIsReportedOnceAndTheRestStillWorks() {
    writeFile("material.db", catalogRecord("A", "T1", 3302, 2134));
    writeFile("MoreUsed.db", QByteArray(56 * 3, '\0'));
    SheetSourceDialog dlg(ctx);
    dlg.Opcion = 9;
    dlg.show();
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
    QVERIFY(QString::fromStdString(dialogs.messages[0].text).contains("MoreUsed.db"));
    QVERIFY(!dlg.RadioButton1->isEnabled());
    QCOMPARE(session.sheetSource, uint16_t(9));
    QCOMPARE(readFile("MoreUsed.db"), QByteArray(56 * 3, '\0'));
  }

  void changingAFullSheetRewritesItAndItsHalfAndChoosesIt() {
    writeFile("material.db", catalogRecord("A", "T1", 3302, 2134) + catalogRecord("C", "T3", 3210, 2400));
    SheetSourceDialog dlg(ctx);
    dlg.Opcion = 10;
    dlg.show();  // seeds: A, C, A, C and their halves
    const QByteArray before = readFile("MoreUsed.db");
    CatalogDialog* cat = dlg.SelectLamina;
    bool pickOnly = false;
    whenModal(cat, [&] {
      pickOnly = !cat->BitBtn2->isEnabled() && !cat->BitBtn4->isEnabled();
      cat->Grid->setCurrentCell(1, 1);  // C 3210 x 2400
      cat->BitBtn1->click();
    });
    dlg.SpeedButton2->click();  // full sheet 3
    QVERIFY(pickOnly);
    QByteArray want = before;
    want.replace(3 * 56, 56, catalogRecord("C", "T3", 3210, 2400));
    want.replace(7 * 56, 56, catalogRecord("C", "T3", 2400, 1605));
    QCOMPARE(readFile("MoreUsed.db"), want);
    QCOMPARE(dlg.Opcion, uint16_t(3));
    QCOMPARE(checkedTag(dlg), 3);
    QCOMPARE(session.sheetSource, uint16_t(3));
    QCOMPARE(dlg.RadioButton3->text(), QStringLiteral("C T3 3210mm x 2400mm"));
    QCOMPARE(dlg.RadioButton7->text(), QStringLiteral("C T3 2400mm x 1605mm"));

    // Slot 1 changed to the first catalogue record again: the file holds exactly what it held.
    whenModal(cat, [&] {
      cat->Grid->setCurrentCell(0, 1);
      cat->BitBtn1->click();
    });
    dlg.SpeedButton8->click();
    QCOMPARE(readFile("MoreUsed.db"), want);
    QCOMPARE(session.sheetSource, uint16_t(1));
    QVERIFY(dialogs.messages.empty());
  }
};

QTEST_MAIN(SheetSourceDialogTest)
#include "sheetsource_dialog_test.moc"
