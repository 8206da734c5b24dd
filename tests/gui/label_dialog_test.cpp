// The label dialog: its Spanish texts, ranges and defaults, the typed values brought into range, the
// preview box and printing to a PDF file.

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "dialog_test_support.h"
#include "gui/common/context.h"
#include "gui/labels/labeldialog.h"
#include "gui/viewer/printingnotice.h"
#include "pdf_pages.h"
#include "placements.h"

using namespace qv;
using namespace qv::gui;
using qv::gui::test::button;
using qv::gui::test::control;
using qv::gui::test::pdfPages;

namespace {
// A fresh lookup by object name at each use, so a test can read a control again after a change
// without keeping a pointer to it.
RangeSpinBox* spin(const LabelDialog& d, const char* name) { return control<RangeSpinBox>(&d, name); }
QCheckBox* checkBox(const LabelDialog& d, const char* name) { return control<QCheckBox>(&d, name); }
LabelPreview* preview(const LabelDialog& d) { return control<LabelPreview>(&d, "previewBox"); }
}  // namespace

// Qt Test runs the private slots on one object, so the temporary folder is shared by the tests and
// lives until the end. The tests that print therefore use different file names in it, and init()
// renews the other members.
class LabelDialogTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // Members are destroyed in the reverse of this order: the printer and the context go before the
  // session and the dialogs from which they were built. Keep a new member below the ones it
  // depends on.
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> ctx;
  std::unique_ptr<QPrinter> printer;

  // Rows count from 1. Row r gets the length 100 + r, so 40 rows run from 101 to 140 mm, and a
  // quantity of 2, so n rows ask for 2n labels when pieces are repeated by quantity. The job's
  // totals are not set here.
  void fillRows(int n) {
    for (int r = 1; r <= n; ++r) {
      session->job.row(r).length = static_cast<uint16_t>(100 + r);
      session->job.row(r).width = 50;
      session->job.row(r).quantity = 2;
      session->job.row(r).description.set("Estante");
    }
  }
  // Types a text into a spin box and leaves the field.
  void type(RangeSpinBox* s, const QString& text) {
    // The editor inside the spin box receives real key presses, so that its limit on characters
    // acts as it does for a user; setValue() would go round it. interpretText() then makes the
    // spin box read the text at once, without the focus having to move.
    QLineEdit* edit = s->findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    s->interpretText();
  }

 private slots:
  // Qt Test calls this before each test function, which therefore starts with a new session and an
  // empty list of recorded messages.
  void init() {
    dialogs = std::make_unique<ScriptedDialogs>();
    session = std::make_unique<Session>(*dialogs);
    ctx = std::make_unique<AppContext>(AppContext{*session, *dialogs});
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  }

  void textsRangesAndDefaults() {
    LabelDialog d(*ctx, *printer);
    QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
    QStringList labels;
    for (QLabel* l : d.findChildren<QLabel*>()) labels << l->text();
    for (const char* t : {"Largo", "Ancho", "Espacio entre columnas", "Espacio entre filas"})
      QVERIFY2(labels.contains(QString::fromUtf8(t)), t);
    // One unit for each of the four number fields, whose names are looked for above without regard
    // to their order.
    QCOMPARE(labels.count(QStringLiteral("mm.")), 4);
    QCOMPARE(checkBox(d, "borderCheckBox")->text(), QStringLiteral("Mostrar Borde de la etiqueta"));
    QCOMPARE(checkBox(d, "onePerPieceCheckBox")->text(), QString::fromUtf8("Repetir piezas según cantidad"));
    QVERIFY(!checkBox(d, "borderCheckBox")->isChecked());
    QVERIFY(!checkBox(d, "onePerPieceCheckBox")->isChecked());
    QCOMPARE(button(d, "printButton")->text(), QStringLiteral("&Imprimir"));
    QCOMPARE(button(d, "exitButton")->text(), QStringLiteral("&Salir"));
    struct Range {
      RangeSpinBox* s;
      int min, max, value;
    };
    // A failing comparison leaves the whole test function, so fields after the first wrong one are
    // not looked at.
    for (const Range& r :
         {Range{spin(d, "labelLengthEdit"), 50, 200, 55}, Range{spin(d, "labelWidthEdit"), 30, 100, 30},
          Range{spin(d, "columnGapEdit"), 0, 30, 10}, Range{spin(d, "rowGapEdit"), 0, 30, 10}}) {
      QCOMPARE(r.s->minimum(), r.min);
      QCOMPARE(r.s->maximum(), r.max);
      QCOMPARE(r.s->value(), r.value);
    }
  }

  void typedValuesAreBroughtIntoRange() {
    LabelDialog d(*ctx, *printer);
    d.show();
    type(spin(d, "labelLengthEdit"), QStringLiteral("300"));
    QCOMPARE(spin(d, "labelLengthEdit")->value(), 200);
    // The field holds 200 at this point. Getting 50 shows that a number too small is raised to the
    // minimum, and that the former value does not come back.
    type(spin(d, "labelLengthEdit"), QStringLiteral("7"));
    QCOMPARE(spin(d, "labelLengthEdit")->value(), 50);
    type(spin(d, "labelLengthEdit"), QStringLiteral("1234"));  // a fourth character is not taken
    QCOMPARE(spin(d, "labelLengthEdit")->value(), 123);
    type(spin(d, "columnGapEdit"), QStringLiteral("x"));  // no number: the minimum
    QCOMPARE(spin(d, "columnGapEdit")->value(), 0);
    type(spin(d, "labelWidthEdit"), QStringLiteral("100"));  // two characters only: 10, brought up to 30
    QCOMPARE(spin(d, "labelWidthEdit")->value(), 30);
    // The limit of two characters holds for typing alone: 99 plus one step gives 100, the maximum,
    // and the text is shown with its three digits.
    spin(d, "labelWidthEdit")->setValue(99);
    spin(d, "labelWidthEdit")->stepUp();  // 100 with the spin buttons
    QCOMPARE(spin(d, "labelWidthEdit")->value(), 100);
    QCOMPARE(spin(d, "labelWidthEdit")->text(), QStringLiteral("100"));
    // The escape key leaves without printing.
    QTest::keyClick(&d, Qt::Key_Escape);
    QCOMPARE(d.result(), int(QDialog::Rejected));
  }

  void previewShowsThePageAtHalfScale() {
    LabelDialog d(*ctx, *printer);
    d.show();
    // The pixels are read further down, so the window must have been exposed first.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(d.pageWidthMm() > 100);
    QVERIFY(d.pageHeightMm() > d.pageWidthMm());
    // One pixel stands for 2 mm, and the integer division drops the half: a page of 210 x 297 mm
    // would give a box of 105 x 148 pixels.
    QCOMPARE(preview(d)->size(), QSize(d.pageWidthMm() / 2, d.pageHeightMm() / 2));
    const QImage img = preview(d)->grab().toImage();
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::black));           // the box's outline
    QCOMPARE(img.pixelColor(55 / 2 - 1, 5), QColor(Qt::black));  // the first label's right edge
    QCOMPARE(img.pixelColor(55 / 2 + 2, 5), QColor(Qt::white));  // the gap between labels
    QCOMPARE(img.pixelColor(65 / 2, 5), QColor(Qt::black));      // the second label's left edge
    spin(d, "columnGapEdit")->setValue(0);
    spin(d, "labelLengthEdit")->setValue(60);
    // No events are processed between setValue() and this comparison, so a repaint that is waiting
    // cannot have run yet. grab() below paints at once and takes the new values.
    QCOMPARE(d.drawnSettings().labelLength, 55);  // fields are taken when the preview is drawn
    preview(d)->grab();
    QCOMPARE(d.drawnSettings().labelLength, 60);
    QCOMPARE(d.drawnSettings().columnGap, 0);
  }

  void printingWritesEveryLabelAndCloses() {
    if (!noPrinterInstalled()) QSKIP("a printer is installed; printing would not go to a PDF file");
    fillRows(40);
    LabelDialog d(*ctx, *printer);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    checkBox(d, "onePerPieceCheckBox")->setChecked(true);  // 80 labels
    // The number of labels on a page follows from the printer's page size, so the test works it
    // out from the dialog's own settings and page.
    const LabelGrid g = labelGrid(d.settings(), d.pageWidthMm(), d.pageHeightMm());
    QVERIFY(g.fits());
    const QString pdf = dir.filePath(QStringLiteral("etiquetas.pdf"));
    // The name must be queued before the click, because the printing asks for its file while the
    // click is being handled.
    dialogs->fileNames.push_back(pdf);
    QTest::mouseClick(button(d, "printButton"), Qt::LeftButton);
    // Division rounded up: with 24 labels to a page, (80 + 23) / 24 = 4, three full pages and one
    // with the last 8.
    QCOMPARE(pdfPages(pdf), (80 + g.perPage() - 1) / g.perPage());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!d.isVisible());
    QVERIFY(dialogs->messages.empty());
  }

  void jobDetailsAreOffByDefaultAndNeedTheLayoutFileWhenOn() {
    LabelDialog d(*ctx, *printer);
    QCheckBox* details = checkBox(d, "jobDetailsCheckBox");
    QVERIFY(details);
    QCOMPARE(details->text(), QString::fromUtf8("Añadir trabajo, material y distribución"));
    QVERIFY(!details->isChecked());
    QVERIFY(!d.settings().jobDetails);
    details->setChecked(true);
    QVERIFY(d.settings().jobDetails);
    d.show();
    // Below the buttons and inside the dialog, which keeps its other controls where they were.
    QVERIFY(details->geometry().top() >= button(d, "printButton")->geometry().bottom());
    QVERIFY(d.rect().contains(details->geometry()));
    QCOMPARE(checkBox(d, "onePerPieceCheckBox")->geometry(), QRect(16, 176, 260, 22));

    // The layout numbers come from the layout file: one that cannot be read stops the printing with
    // one error box, before the print dialog.
    session->workDir = dir.path().toStdString();
    setJobFileNames(*session, "COCINA.KPZ");
    fillRows(2);
    // The job now claims one layout while no COCINA.OPT has been written to the folder, which
    // makes the reading fail.
    session->job.layouts = 1;
    QTest::mouseClick(button(d, "printButton"), Qt::LeftButton);
    QCOMPARE(dialogs->messages.size(), size_t(1));
    QVERIFY2(dialogs->messages[0].text.find("COCINA.OPT") != std::string::npos, dialogs->messages[0].text.c_str());
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Error);
    // No caption recorded means that no file dialog was opened before the error stopped the
    // printing.
    QVERIFY(dialogs->fileDialogCaptions.isEmpty());
    QVERIFY(d.isVisible());

    // With the file the labels are printed.
    if (!noPrinterInstalled()) QSKIP("a printer is installed; printing would not go to a PDF file");
    // One record for layout 1, in agreement with the job's count of one layout set above.
    writeLayoutFile(session->path(session->layoutFileName), {qv::test::placement(1, 1, 1, 1, 103, 53, 2, 1)});
    // The same dialog is used again, and the error recorded by the first attempt would make the
    // check for no messages fail.
    dialogs->messages.clear();
    const QString pdf = dir.filePath(QStringLiteral("detalles.pdf"));
    dialogs->fileNames.push_back(pdf);
    QTest::mouseClick(button(d, "printButton"), Qt::LeftButton);
    QVERIFY(dialogs->messages.empty());
    QCOMPARE(pdfPages(pdf), 1);
    QCOMPARE(d.result(), int(QDialog::Accepted));
  }

  void aLabelWiderThanThePageIsRefusedWithAMessage() {
    fillRows(3);
    // The page size is set before the dialog is built on this printer. The width it reports is
    // below the 105 mm of the paper, so a label of 200 mm, the field's maximum, cannot fit.
    printer->setPageSize(QPageSize(QPageSize::A6));  // 105 mm wide
    LabelDialog d(*ctx, *printer);
    d.show();
    QVERIFY(d.pageWidthMm() < 105);
    spin(d, "labelLengthEdit")->setValue(200);
    QTest::mouseClick(button(d, "printButton"), Qt::LeftButton);
    QCOMPARE(dialogs->messages.size(), size_t(1));
    QCOMPARE(dialogs->messages[0].text, std::string(kLabelDoesNotFit));
    QVERIFY(dialogs->fileDialogCaptions.isEmpty());
    QVERIFY(d.isVisible());
  }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(LabelDialogTest)
#include "label_dialog_test.moc"
