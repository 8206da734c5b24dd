// The label dialog: its Spanish texts, ranges and defaults, the typed values brought into range, the
// preview box and printing to a PDF file.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/model/session.h"
#include "gui/common/context.h"
#include "gui/labels/labeldialog.h"
#include "gui/viewer/printingnotice.h"

using namespace qv;
using namespace qv::gui;

namespace {
int pdfPages(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return static_cast<int>(f.readAll().count("/Type /Page\n"));
}
}  // namespace

class LabelDialogTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> ctx;

  void fillRows(int n) {
    for (int r = 1; r <= n; ++r) {
      session->job.row(r).length = static_cast<uint16_t>(100 + r);
      session->job.row(r).width = 50;
      session->job.row(r).quantity = 2;
      session->job.row(r).description.set("Estante");
    }
  }
  // Types a text into a spin edit and leaves the field.
  void type(RangeSpinEdit* s, const QString& text) {
    QLineEdit* edit = s->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    s->interpretText();
  }

 private slots:
  void init() {
    dialogs = std::make_unique<ScriptedDialogs>();
    session = std::make_unique<Session>(*dialogs);
    ctx = std::make_unique<AppContext>(AppContext{*session, *dialogs});
  }

  void textsRangesAndDefaults() {
    LabelDialog d(*ctx);
    QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
    QStringList labels;
    for (QLabel* l : d.findChildren<QLabel*>()) labels << l->text();
    for (const char* t : {"Largo", "Ancho", "Espacio entre columnas", "Espacio entre filas"})
      QVERIFY2(labels.contains(QString::fromUtf8(t)), t);
    QCOMPARE(labels.count(QStringLiteral("mm.")), 4);
    QCOMPARE(d.CheckBox1->text(), QStringLiteral("Mostrar Borde de la etiqueta"));
    QCOMPARE(d.CheckBox2->text(), QString::fromUtf8("Repetir piezas según cantidad"));
    QVERIFY(!d.CheckBox1->isChecked());
    QVERIFY(!d.CheckBox2->isChecked());
    QCOMPARE(d.BitBtn2->text(), QStringLiteral("&Imprimir"));
    QCOMPARE(d.BitBtn1->text(), QStringLiteral("&Salir"));
    struct Range {
      RangeSpinEdit* s;
      int min, max, value;
    };
    for (const Range& r : {Range{d.SpinEdit1, 50, 200, 55}, Range{d.SpinEdit2, 30, 100, 30},
                           Range{d.SpinEdit3, 0, 30, 10}, Range{d.SpinEdit4, 0, 30, 10}}) {
      QCOMPARE(r.s->minimum(), r.min);
      QCOMPARE(r.s->maximum(), r.max);
      QCOMPARE(r.s->value(), r.value);
    }
  }

  void typedValuesAreBroughtIntoRange() {
    LabelDialog d(*ctx);
    d.show();
    type(d.SpinEdit1, QStringLiteral("300"));
    QCOMPARE(d.SpinEdit1->value(), 200);
    type(d.SpinEdit1, QStringLiteral("7"));
    QCOMPARE(d.SpinEdit1->value(), 50);
    type(d.SpinEdit1, QStringLiteral("1234"));  // a fourth character is not taken
    QCOMPARE(d.SpinEdit1->value(), 123);
    type(d.SpinEdit3, QStringLiteral("x"));  // no number: the minimum
    QCOMPARE(d.SpinEdit3->value(), 0);
    type(d.SpinEdit2, QStringLiteral("100"));  // two characters only: 10, brought up to 30
    QCOMPARE(d.SpinEdit2->value(), 30);
    d.SpinEdit2->setValue(99);
    d.SpinEdit2->stepUp();  // 100 with the spin buttons
    QCOMPARE(d.SpinEdit2->value(), 100);
    QCOMPARE(d.SpinEdit2->text(), QStringLiteral("100"));
    // The escape key leaves without printing.
    QTest::keyClick(&d, Qt::Key_Escape);
    QCOMPARE(d.result(), int(QDialog::Rejected));
  }

  void previewShowsThePageAtHalfScale() {
    LabelDialog d(*ctx);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(d.AnchoPagina > 100);
    QVERIFY(d.AltoPagina > d.AnchoPagina);
    QCOMPARE(d.Paint->size(), QSize(d.AnchoPagina / 2, d.AltoPagina / 2));
    const QImage img = d.Paint->grab().toImage();
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::black));           // the box's outline
    QCOMPARE(img.pixelColor(55 / 2 - 1, 5), QColor(Qt::black));  // the first label's right edge
    QCOMPARE(img.pixelColor(55 / 2 + 2, 5), QColor(Qt::white));  // the gap between labels
    QCOMPARE(img.pixelColor(65 / 2, 5), QColor(Qt::black));      // the second label's left edge
    d.SpinEdit3->setValue(0);
    d.SpinEdit1->setValue(60);
    QCOMPARE(d.LargoEtiqueta, 55);  // fields are taken when the preview is drawn
    d.Paint->grab();
    QCOMPARE(d.LargoEtiqueta, 60);
    QCOMPARE(d.EspacioColumnas, 0);
  }

  void printingWritesEveryLabelAndCloses() {
    if (!noPrinterInstalled()) QSKIP("a printer is installed; printing would not go to a PDF file");
    fillRows(40);
    LabelDialog d(*ctx);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.CheckBox2->setChecked(true);  // 80 labels
    const LabelGrid g = labelGrid(d.settings(), d.AnchoPagina, d.AltoPagina);
    QVERIFY(g.fits());
    const QString pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
    dialogs->fileNames.push_back(pdf);
    QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
    QCOMPARE(pdfPages(pdf), (80 + g.perPage() - 1) / g.perPage());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!d.isVisible());
    QVERIFY(dialogs->messages.empty());
  }

  void aLabelWiderThanThePageIsRefusedWithAMessage() {
    fillRows(3);
    LabelDialog d(*ctx);
    d.show();
    d.AnchoPagina = 150;
    d.SpinEdit1->setValue(200);
    QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
    QCOMPARE(dialogs->messages.size(), size_t(1));
    QCOMPARE(dialogs->messages[0].text, std::string(kLabelDoesNotFit));
    QVERIFY(dialogs->fileDialogCaptions.isEmpty());
    QVERIFY(d.isVisible());
  }
};

QTEST_MAIN(LabelDialogTest)
#include "label_dialog_test.moc"
