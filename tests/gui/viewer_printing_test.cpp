// The printing notice: borderless, its texts and its size.

#include <QFrame>
#include <QLabel>
#include <QtTest>

#include "core/model/session.h"
#include "gui/common/context.h"
#include "gui/viewer/printingnotice.h"

using namespace qv;
using namespace qv::gui;

class ViewerPrintingTest : public QObject {
  Q_OBJECT
 private slots:
  void noticeTexts() {
    ScriptedDialogs dialogs;
    Session session(dialogs);
    AppContext ctx{session, dialogs};
    PrintingNotice f(ctx);
    QCOMPARE(f.windowTitle(), QStringLiteral("Brendolin"));
    QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(f.size(), QSize(221, 65));
    QCOMPARE(f.Label1->text(), QStringLiteral("Printing"));
    QCOMPARE(f.Label1->geometry(), QRect(24, 16, 170, 32));
    QCOMPARE(f.Label1->font().pixelSize(), 27);
    QVERIFY(f.Label1->font().bold());
    QCOMPARE(f.Panel1->lineWidth(), 3);
    f.showNotice();
    QVERIFY(f.isVisible());
  }
};

QTEST_MAIN(ViewerPrintingTest)
#include "viewer_printing_test.moc"
