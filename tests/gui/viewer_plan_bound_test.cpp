// The plan's bound in the layout viewer ("Proven fewest: 3 sheets", longer in Spanish) stands at the
// right end of the statistics' first row and never over them: a text wider than the room there is
// is cut short at the window's edge, with the whole of it in its tooltip.

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"
#include "core/optimizer/run.h"
#include "core/viewer/viewercommands.h"
#include "gui/common/context.h"
#include "gui/common/language.h"
#include "gui/viewer/layoutviewer.h"
#include "placements.h"
#include "translation_support.h"
#include "viewer_test_support.h"

using namespace qv;
using namespace qv::gui;
using qv::gui::test::LanguageScope;
using qv::gui::test::named;
using qv::gui::test::ViewerSetUp;

class ViewerPlanBoundTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> ctx;
  const QtLanguage installed;  // the core's texts through the translation installed

  // 500 x 300 pieces on 1000 x 600 sheets, one layout of four pieces on three sheets: a plan whose
  // three sheets are the proven fewest.
  void makeJob() {
    Job job = qv::test::kitchenJob();
    job.row(1).length = 500;
    job.row(1).width = 300;
    job.row(1).quantity = 12;
    job.totalPieces = 12;
    const std::vector<Placement> records{qv::test::placement(1, 3, 3, 1, 500, 300, 2, 2)};
    job.layouts = 1;
    job.totalSheets = 3;
    recomputeTotals(job, records);
    session->job = job;
    session->pieceTypes = buildPieceTypeTable(job);
    writeQuoteFile(session->path(session->quoteFileName), job);
    writeLayoutFile(session->path(session->layoutFileName), records);
    auto plan = std::make_shared<RunResult>();
    plan->fewestSheets = true;
    plan->sheets = 3;
    plan->lowerBound = 3;
    plan->job = session->job;
    session->lastRun = plan;
  }

 private slots:
  void init() {
    qv::gui::test::unloadLanguage();
    dialogs = std::make_unique<ScriptedDialogs>();
    session = std::make_unique<Session>(*dialogs);
    session->workDir = dir.path().toStdString();
    setJobFileNames(*session, "COCINA.KPZ");
    ctx = std::make_unique<AppContext>(AppContext{*session, *dialogs});
    session->language = &installed;
    makeJob();
  }
  void cleanup() { qv::gui::test::unloadLanguage(); }

  void theBoundNeverCoversTheStatistics_data() {
    QTest::addColumn<QString>("code");  // the language; empty: the texts as written
    QTest::addColumn<int>("width");     // the viewer's
    QTest::addColumn<QString>("bound");
    QTest::addColumn<bool>("wider");  // the text is wider than the room there is
    const QString spanish = QString::fromUtf8("Mínimo demostrado: 3 láminas");
    QTest::newRow("as written") << QString() << 800 << QStringLiteral("Proven fewest: 3 sheets") << false;
    QTest::newRow("Spanish") << QStringLiteral("es") << 800 << spanish << true;
    QTest::newRow("Spanish, wide window") << QStringLiteral("es") << 1400 << spanish << false;
    QTest::newRow("English") << QStringLiteral("en") << 800 << QStringLiteral("Proven fewest: 3 sheets") << false;
  }
  void theBoundNeverCoversTheStatistics() {
    QFETCH(QString, code);
    QFETCH(int, width);
    QFETCH(QString, bound);
    QFETCH(bool, wider);
    std::unique_ptr<LanguageScope> language;
    if (!code.isEmpty()) {
      language = std::make_unique<LanguageScope>(code.toStdString());
      QVERIFY(language->loaded());
    }
    ViewerSetUp setUp(*ctx);
    LayoutViewer& viewer = setUp.viewer;
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setWindowState(Qt::WindowNoState);
    viewer.resize(width, 697);
    QTRY_COMPARE(viewer.width(), width);
    QLineEdit* edit = named<QLineEdit>(viewer, "planBoundEdit");
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->text(), bound);
    QCOMPARE(edit->toolTip(), bound);
    const QRect place = edit->geometry();
    const QString where = QStringLiteral("bound %1..%2").arg(place.left()).arg(place.right());
    // Clear of every statistic, at the right end of the panel's fields.
    for (const char* statistic :
         {"sheetEdit", "repeatEdit", "piecesEdit", "yieldEdit", "wasteEdit", "sheetSurfaceEdit", "usedSurfaceEdit"}) {
      const QRect s = named<QLineEdit>(viewer, statistic)->geometry();
      QVERIFY2(!place.intersects(s), qPrintable(where + QStringLiteral(" over ") + QLatin1String(statistic)));
    }
    QVERIFY2(place.left() >= 639, qPrintable(where));
    QCOMPARE(place.right() + 1, std::max(797, viewer.width() - 4));
    // Whole where the room is enough for it, its beginning shown where it is not.
    const int wanted = edit->fontMetrics().horizontalAdvance(bound) + 16;
    const int room = std::max(797, viewer.width() - 4) - 639;
    if (wider) QVERIFY2(wanted > room, qPrintable(QStringLiteral("%1 in %2").arg(wanted).arg(room)));
    QCOMPARE(place.width(), std::min(wanted, room));
    QCOMPARE(edit->cursorPosition(), 0);
  }
};

QTEST_MAIN(ViewerPlanBoundTest)
#include "viewer_plan_bound_test.moc"
