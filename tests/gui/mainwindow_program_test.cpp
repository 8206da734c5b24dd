// The whole program as it starts: the windows are created and wired, the main window seeds the
// standard sheets when it is activated, and Change Sheet goes through the real catalogue.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/aboutbox.h"
#include "app/application.h"
#include "base/recordfile.h"
#include "catalog/lamina.h"
#include "catalog/selelami.h"
#include "mainwindow/main.h"
#include "remainders/listresi.h"

using namespace qv;
using namespace qv::gui;

namespace {
// Runs `answer` on the next modal dialog that opens.
template <typename F>
void whenModal(F answer) {
  QTimer::singleShot(0, [answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal) answer(modal);
  });
}
}  // namespace

class MainWindowProgramTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void startsSeedsAndChangesTheSheetThroughTheCatalogue();
  void aboutBoxAndRemainderList();

 private:
  QTemporaryDir dir_;
  QString previous_;
};

void MainWindowProgramTest::init() {
  previous_ = QDir::currentPath();
  QVERIFY(dir_.isValid());
  QDir::setCurrent(dir_.path());
  TLamina sheet;
  sheet.Material.set("Melamina Blanca");
  sheet.Tipo.set("18 mm");
  sheet.Largo = 2440;
  sheet.Ancho = 1830;
  writeLaminaFile(kMaterialFile, {sheet});
}

void MainWindowProgramTest::cleanup() { QDir::setCurrent(previous_); }

void MainWindowProgramTest::startsSeedsAndChangesTheSheetThroughTheCatalogue() {
  Program program(dir_.filePath("KORVO.ini"));
  QCOMPARE(QApplication::applicationName(), QStringLiteral("Tarvessa"));
  TMainForm& w = program.mainForm();
  QCOMPARE(w.windowTitle(), QStringLiteral("Quorvane - "));
  QVERIFY(!fileExists(kMoreUsedFile));
  w.show();
  QApplication::setActiveWindow(&w);
  QVERIFY(QTest::qWaitForWindowActive(&w));
  QTRY_VERIFY(fileExists(kMoreUsedFile));  // seeded on activation
  QCOMPARE(fileSizeBytes(kMoreUsedFile), std::size_t{9 * 56});

  bool fullMode = false;
  whenModal([&](QWidget* modal) {
    auto* catalogue = qobject_cast<TSelectLamina*>(modal);
    if (!catalogue) {
      modal->close();
      return;
    }
    fullMode = catalogue->Editable;
    catalogue->done(QDialog::Accepted);
  });
  w.SpeedButton10->click();
  QVERIFY(fullMode);
  QCOMPARE(w.Edit4->text(), QStringLiteral("Melamina Blanca 18 mm 2440mm x 1830mm"));
  QVERIFY(w.optimizeEnabled());
  QVERIFY(w.Modified);

  // Cancelled: nothing changes.
  w.Modified = false;
  whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  w.SpeedButton10->click();
  QCOMPARE(w.Edit4->text(), QStringLiteral("Melamina Blanca 18 mm 2440mm x 1830mm"));
  QVERIFY(!w.Modified);
  w.hide();
}

void MainWindowProgramTest::aboutBoxAndRemainderList() {
  Program program(dir_.filePath("KORVO.ini"));
  TMainForm& w = program.mainForm();
  QString product, version;
  bool icon = false;
  whenModal([&](QWidget* modal) {
    if (auto* about = qobject_cast<TAboutBox*>(modal)) {
      product = about->ProductName->text();
      version = about->Version->text();
      icon = !about->ProgramIcon->pixmap().isNull();
    }
    qobject_cast<QDialog*>(modal)->accept();
  });
  w.SpeedButton7->click();
  QCOMPARE(product, QStringLiteral("Quorvane"));
  QVERIFY(version.startsWith("Version "));
  QVERIFY(!version.contains("unknown"));
  QVERIFY(icon);

  bool listed = false;
  whenModal([&](QWidget* modal) {
    listed = qobject_cast<TListResiduos*>(modal) != nullptr;
    qobject_cast<QDialog*>(modal)->reject();
  });
  w.Residuos1->trigger();
  QVERIFY(listed);
}

QTEST_MAIN(MainWindowProgramTest)
#include "mainwindow_program_test.moc"
