// The real message boxes of the dialogs layer, answered from the keyboard: a Yes/No question cannot
// be dismissed by Escape or by closing its window, a box with Cancel can.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "gui/common/dialogs.h"

using namespace qv;
using namespace qv::gui;

Q_DECLARE_METATYPE(qv::MsgButtons)
Q_DECLARE_METATYPE(qv::MsgResult)

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void escapeAndCloseAnswerOnlyBoxesThatCanBeDismissed_data() {
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<bool>("byClosing");  // the window's close button instead of Escape
    QTest::addColumn<bool>("stillOpen");
    QTest::addColumn<MsgResult>("result");  // with stillOpen: the answer given by clicking "No" afterwards
    QTest::newRow("Yes/No, Escape") << MsgButtons::YesNo << false << true << MsgResult::No;
    QTest::newRow("Yes/No, close") << MsgButtons::YesNo << true << true << MsgResult::No;
    QTest::newRow("Yes/No/Cancel, Escape") << MsgButtons::YesNoCancel << false << false << MsgResult::Cancel;
    QTest::newRow("OK/Cancel, Escape") << MsgButtons::OkCancel << false << false << MsgResult::Cancel;
    QTest::newRow("OK, Escape") << MsgButtons::Ok << false << false << MsgResult::Ok;
  }
  void escapeAndCloseAnswerOnlyBoxesThatCanBeDismissed() {
    QFETCH(MsgButtons, buttons);
    QFETCH(bool, byClosing);
    QFETCH(bool, stillOpen);
    QFETCH(MsgResult, result);
    QtDialogs dialogs;
    bool openAfterKey = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      if (byClosing)
        box->close();
      else
        QTest::keyClick(box, Qt::Key_Escape);
      QCoreApplication::processEvents();
      openAfterKey = box->isVisible();
      if (openAfterKey) box->button(QMessageBox::No)->click();
    });
    const MsgResult answer = dialogs.message("¿Grabar esta Cotización antes de Salir?", MsgIcon::Confirmation, buttons);
    QCOMPARE(openAfterKey, stillOpen);
    QCOMPARE(answer, result);
  }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
