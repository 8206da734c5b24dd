// The main window's greyed-out commands say why, on the toolbar and in the Optimization menu, and
// say what they said before once they are enabled.

#include <QMenu>
#include <QTest>

#include "mainwindow_fixture.h"
#include "tooltip_support.h"

using namespace qv;
using namespace qv::gui;
using namespace qv::gui::test;

namespace {
const char* const kNoSheet = "Choose the job's sheet first (Change Sheet...)";
const char* const kNoLayouts = "The job has no layouts yet: optimize it first";
}  // namespace

class MainWindowDisabledCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void greyedOutCommandsSayWhy_data() {
    QTest::addColumn<QString>("name");          // a toolbar button, or an action of the Optimization menu
    QTest::addColumn<bool>("sheetAndLayouts");  // the job has its sheet and its layouts, else neither
    QTest::addColumn<QString>("toolTip");       // as the user sees it
    QTest::addColumn<QString>("statusTip");
    const QString noSheet = QString::fromUtf8(kNoSheet), noLayouts = QString::fromUtf8(kNoLayouts), none;
    auto row = [](const char* row, const char* name, bool sheetAndLayouts, const QString& toolTip,
                  const QString& statusTip) {
      QTest::newRow(row) << QString::fromLatin1(name) << sheetAndLayouts << toolTip << statusTip;
    };
    row("Optimize button, no sheet", "optimizeButton", false, "Cutting Optimization\n" + noSheet, noSheet);
    row("Optimize button, a sheet", "optimizeButton", true, QStringLiteral("Cutting Optimization"), none);
    row("Modify button, no layouts", "modifyButton", false, "Modify Optimization\n" + noLayouts, noLayouts);
    row("Modify button, layouts", "modifyButton", true, QStringLiteral("Modify Optimization"), none);
    row("Optimization, no sheet", "optimizeAction", false, noSheet, noSheet);
    row("Optimization, a sheet", "optimizeAction", true, none, none);
    row("Fewest Sheets, no sheet", "fewestSheetsAction", false, noSheet, noSheet);
    row("Fewest Sheets, a sheet", "fewestSheetsAction", true, none, none);
    row("Modify, no layouts", "modifyAction", false, noLayouts, noLayouts);
    row("Modify, layouts", "modifyAction", true, none, none);
    // A command that is never greyed out keeps its hint.
    row("Save button", "saveButton", false, QStringLiteral("Save Optimization"), none);
  }
  void greyedOutCommandsSayWhy() {
    QFETCH(QString, name);
    QFETCH(bool, sheetAndLayouts);
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);
    MainWindowFixture f;
    MainWindow& w = f.openShown();
    if (sheetAndLayouts) {
      w.links.chooseSheet = [](SheetChoice& c) {
        c = SheetChoice{2440, 1830, "MDF", "18 mm"};
        return true;
      };
      f.button("changeSheetButton").click();
      w.setModifyEnabled(true);  // as after a visit to the viewer
    }
    const QByteArray objectName = name.toLatin1();
    if (name.endsWith(QLatin1String("Action"))) {
      QAction& a = f.action(objectName.constData());
      QCOMPARE(a.isEnabled(), sheetAndLayouts);
      QCOMPARE(shownToolTip(w.menuBar()->findChild<QMenu*>(QStringLiteral("optimizationMenu")), &a), toolTip);
      QCOMPARE(a.statusTip(), statusTip);
    } else {
      QToolButton& b = f.button(objectName.constData());
      QCOMPARE(shownToolTip(&b), toolTip);
      QCOMPARE(b.statusTip(), statusTip);
    }
  }
};

QTEST_MAIN(MainWindowDisabledCommandsTest)
#include "mainwindow_disabled_commands_test.moc"
