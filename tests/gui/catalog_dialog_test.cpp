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

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

class CatalogDialogTest : public DialogTestBase {
  Q_OBJECT
  void sampleCatalogue() {
    writeFile("material.db", catalogRecord("A", "T1", 3302, 2134) + catalogRecord("A", "T2", 3302, 2134) +
                                 catalogRecord("A", "T1", 2440, 1830) + catalogRecord("B", "X", 2440, 1830));
  }

 private slots:
  void init() {
    for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
      QDir(file(f)).exists() ? (void)QDir(file(f)).removeRecursively() : (void)QFile::remove(file(f));
    session.workDir = dir.path().toStdString();
    dialogs.messages.clear();
    dialogs.answers.clear();
  }

  void listsGroupMaterialRowsAndTheirTypes() {
    sampleCatalogue();
    CatalogDialog dlg(ctx);
    dlg.Editable = true;
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Change Sheet"));
    QCOMPARE(column(dlg.Grid, 0), (QStringList{"  1.", "  2.", "  3."}));
    QCOMPARE(column(dlg.Grid, 1), (QStringList{"A", "A", "B"}));
    QCOMPARE(column(dlg.Grid, 2), (QStringList{"3302", "2440", "2440"}));
    QCOMPARE(column(dlg.Grid, 3), (QStringList{"2134", "1830", "1830"}));
    QCOMPARE(dlg.Grid->currentRow(), 0);
    QCOMPARE(column(dlg.TipoGrid, 0), (QStringList{"  1", "  2"}));
    QCOMPARE(column(dlg.TipoGrid, 1), (QStringList{"T1", "T2"}));
    QCOMPARE(dlg.Grid->horizontalHeaderItem(1)->text(), QStringLiteral(" Material"));
    QCOMPARE(dlg.Grid->columnWidth(0), 28);
    QCOMPARE(dlg.Grid->columnWidth(1), 250);

    // Moving in the material list rebuilds the type list.
    dlg.Grid->setCurrentCell(1, 1);
    QCOMPARE(column(dlg.TipoGrid, 1), (QStringList{"T1"}));
    QTest::keyClick(dlg.Grid, Qt::Key_Down);
    QCOMPARE(column(dlg.TipoGrid, 1), (QStringList{"X"}));

    // Select returns the selected row and type.
    dlg.Grid->setCurrentCell(0, 1);
    dlg.TipoGrid->setCurrentCell(1, 1);
    dlg.BitBtn1->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.Material, QStringLiteral("A"));
    QCOMPARE(dlg.Tipo, QStringLiteral("T2"));
    QCOMPARE(dlg.Largo, uint16_t(3302));
    QCOMPARE(dlg.Ancho, uint16_t(2134));

    // The next showing starts at the first row again, whatever the caller preset.
    dlg.Material = "B";
    dlg.Largo = 2440;
    dlg.show();
    QCOMPARE(dlg.Grid->currentRow(), 0);
    QCOMPARE(dlg.TipoGrid->currentRow(), 0);
    QVERIFY(dialogs.messages.empty());
  }

  void pickOnlyModeLeavesOnlySelect() {
    sampleCatalogue();
    CatalogDialog dlg(ctx);
    dlg.Editable = false;
    dlg.show();
    QVERIFY(dlg.BitBtn1->isEnabled());
    for (QPushButton* b : {dlg.BitBtn2, dlg.BitBtn3, dlg.BitBtn4, dlg.BitBtn5}) QVERIFY(!b->isEnabled());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(dlg.isVisible());  // Esc does not close in pick-only mode
    dlg.reject();
    QVERIFY(dlg.isVisible());

    // Full mode: Cancel and Esc close with Cancel, and still report the selection.
    dlg.hide();
    dlg.Editable = true;
    dlg.show();
    QVERIFY(dlg.BitBtn4->isEnabled());
    dlg.Grid->setCurrentCell(2, 1);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(dlg.Material, QStringLiteral("B"));
    QCOMPARE(dlg.Tipo, QStringLiteral("X"));
  }

  void emptyOrMissingCatalogueGivesOneBlankRowAndAnEmptyChoice() {
    CatalogDialog dlg(ctx);
    dlg.Editable = false;
    dlg.Material = "Preset";
    dlg.Largo = 1234;
    dlg.show();
    QVERIFY(QFile::exists(file("material.db")));  // created empty
    QCOMPARE(dlg.Grid->rowCount(), 1);
    QCOMPARE(dlg.TipoGrid->rowCount(), 1);
    dlg.BitBtn1->click();
    QCOMPARE(dlg.Material, QString());
    QCOMPARE(dlg.Tipo, QString());
    QCOMPARE(dlg.Largo, uint16_t(0));
    QCOMPARE(dlg.Ancho, uint16_t(0));
    QVERIFY(dialogs.messages.empty());
  }

  void addMaterialAppendsTheEntryAndSelectsTheFirstRowAgain() {
    sampleCatalogue();
    const QByteArray before = readFile("material.db");
    CatalogDialog dlg(ctx);
    dlg.Editable = true;
    dlg.show();
    dlg.Grid->setCurrentCell(2, 0);
    NewMaterialDialog* form = dlg.NewMaterialForm;
    bool seen = false;
    whenModal(form, [&] {
      seen = form->isVisible();
      QCOMPARE(form->windowTitle(), QStringLiteral("New Material"));
      QVERIFY(form->Edit1->isEnabled() && form->Edit2->isEnabled() && form->Edit3->isEnabled());
      QCOMPARE(form->Edit1->text(), QString());
      QCOMPARE(form->Edit2->text(), QStringLiteral("3302"));
      QCOMPARE(form->Edit3->text(), QStringLiteral("2134"));
      QVERIFY(!form->BitBtn1->isEnabled());
      QTest::keyClicks(form->Edit1, "Melamina");
      QVERIFY(!form->BitBtn1->isEnabled());                          // no type yet
      QTest::keyClicks(form->Edit4, "Blanco 18mm extra largo 123");  // 27 characters typed, 20 kept
      QVERIFY(form->BitBtn1->isEnabled());
      form->BitBtn1->click();
    });
    dlg.BitBtn2->click();
    QVERIFY(seen);
    QCOMPARE(readFile("material.db"), before + catalogRecord("Melamina", "Blanco 18mm extra la", 3302, 2134));
    QCOMPARE(column(dlg.Grid, 1), (QStringList{"A", "A", "B", "Melamina"}));
    QCOMPARE(dlg.Grid->currentRow(), 0);

    // Cancel adds nothing.
    whenModal(form, [&] { form->BitBtn2->click(); });
    dlg.BitBtn2->click();
    QCOMPARE(readFile("material.db").size(), before.size() + 56);
  }

  void addTypeKeepsTheRowsMaterialAndSize() {
    sampleCatalogue();
    const QByteArray before = readFile("material.db");
    CatalogDialog dlg(ctx);
    dlg.Editable = true;
    dlg.show();
    dlg.Grid->setCurrentCell(1, 0);  // A 2440 x 1830
    NewMaterialDialog* form = dlg.NewMaterialForm;
    whenModal(form, [&] {
      QVERIFY(!form->Edit1->isEnabled() && !form->Edit2->isEnabled() && !form->Edit3->isEnabled());
      QVERIFY(form->Edit4->isEnabled());
      QCOMPARE(form->Edit1->text(), QStringLiteral("A"));
      QCOMPARE(form->Edit2->text(), QStringLiteral("2440"));
      QCOMPARE(form->Edit3->text(), QStringLiteral("1830"));
      QCOMPARE(form->focusWidget(), form->Edit4);
      QTest::keyClicks(form->Edit4, "T9");
      form->BitBtn1->click();
    });
    dlg.BitBtn3->click();
    QCOMPARE(readFile("material.db"), before + catalogRecord("A", "T9", 2440, 1830));
    dlg.Grid->setCurrentCell(1, 0);
    QCOMPARE(column(dlg.TipoGrid, 1), (QStringList{"T1", "T9"}));
  }

  void eraseRemovesTheMaterialInEverySize() {
    sampleCatalogue();
    CatalogDialog dlg(ctx);
    dlg.Editable = true;
    dlg.show();
    dlg.Grid->setCurrentCell(1, 0);  // A on its 2440 x 1830 row
    dlg.BitBtn5->click();
    QCOMPARE(readFile("material.db"), catalogRecord("B", "X", 2440, 1830));
    QCOMPARE(column(dlg.Grid, 1), (QStringList{"B"}));
    QVERIFY(!QFile::exists(file("temp.$$$")));
    QVERIFY(dialogs.messages.empty());
  }

  void aFailedEraseIsReportedOnceAndTheDialogKeepsWorking() {
    sampleCatalogue();
    const QByteArray before = readFile("material.db");
    QVERIFY(QDir(dir.path()).mkdir("temp.$$$"));  // the scratch name is taken
    CatalogDialog dlg(ctx);
    dlg.Editable = true;
    dlg.show();
    dlg.BitBtn5->click();
    QCOMPARE(dialogs.messages.size(), size_t(1));
    QCOMPARE(dialogs.messages[0].icon, MsgIcon::Error);
    QVERIFY(QString::fromStdString(dialogs.messages[0].text).contains("temp.$$$"));
    QCOMPARE(readFile("material.db"), before);
    QVERIFY(dlg.isVisible());
    QCOMPARE(column(dlg.Grid, 1), (QStringList{"A", "A", "B"}));
  }

  void newMaterialKeyRulesAndValidation() {
    NewMaterialDialog form(ctx);
    form.SoloTipo = false;
    form.show();
    QCOMPARE(form.focusWidget(), form.Edit1);
    typeText(form.Edit1, QString::fromUtf8("Ab{|}~z é_1"));
    QCOMPARE(form.Edit1->text(), QStringLiteral("Abz _1"));
    typeText(form.Edit4, QString::fromUtf8("ñT~"));
    QCOMPARE(form.Edit4->text(), QStringLiteral("T"));
    QTest::keyClicks(form.Edit2, "1a2 -34");
    QCOMPARE(form.Edit2->text(), QStringLiteral("1234"));
    QTest::keyClick(form.Edit2, Qt::Key_Backspace);
    QCOMPARE(form.Edit2->text(), QStringLiteral("123"));
    QCOMPARE(form.Edit1->maxLength(), 30);
    QCOMPARE(form.Edit4->maxLength(), 30);
    QCOMPARE(form.Edit2->maxLength(), 4);
    QCOMPARE(form.Edit3->maxLength(), 4);

    // A paste keeps only what could have been typed.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("9x8"));
    form.Edit3->clear();
    QTest::keyClick(form.Edit3, Qt::Key_V, Qt::ControlModifier);
    if (QGuiApplication::clipboard()->text() == QStringLiteral("9x8"))
      QCOMPARE(form.Edit3->text(), QStringLiteral("98"));

    struct Case {
      const char *largo, *ancho;
      bool enabled;
    };
    const Case cases[] = {{"99", "2134", false},   {"100", "2134", true}, {"4999", "100", true},
                          {"5000", "2134", false}, {"3302", "", false},   {"3302", "99", false}};
    for (const auto& c : cases) {
      form.Edit2->setText(c.largo);
      form.Edit3->setText(c.ancho);
      QVERIFY2(form.BitBtn1->isEnabled() == c.enabled, c.largo);
    }
    form.Edit1->clear();
    QVERIFY(!form.BitBtn1->isEnabled());
  }
};

QTEST_MAIN(CatalogDialogTest)
#include "catalog_dialog_test.moc"
