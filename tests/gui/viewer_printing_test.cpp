// The printing notice: borderless, its texts and its size.

#include <QFrame>
#include <QLabel>
#include <QtTest>

#include "gui/viewer/printingnotice.h"
#include "viewer_test_support.h"

using namespace qv::gui;

// Builds the notice on its own, without a viewer, and pins its look to exact pixels.
class ViewerPrintingTest : public QObject {
  Q_OBJECT
 private slots:
  void noticeTexts() {
    PrintingNotice f;
    QCOMPARE(f.windowTitle(), QStringLiteral("Brendolin"));
    QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(f.size(), QSize(221, 65));
    const QLabel* label = qv::gui::test::named<QLabel>(f, "printingLabel");
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Printing"));
    QCOMPARE(label->geometry(), QRect(24, 16, 170, 32));
    // pixelSize gives -1 for a font set in points, so this also proves that the size is set in
    // pixels.
    QCOMPARE(label->font().pixelSize(), 27);
    QVERIFY(label->font().bold());
    QCOMPARE(qv::gui::test::named<QFrame>(f, "noticeFrame")->lineWidth(), 3);
    f.showNotice();
    // No event loop runs in between, so showNotice itself must make the window visible.
    QVERIFY(f.isVisible());
  }
};

QTEST_MAIN(ViewerPrintingTest)
#include "viewer_printing_test.moc"
