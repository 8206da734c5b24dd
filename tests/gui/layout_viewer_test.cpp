// The layout viewer on a job with three layouts: paging and the beep, erasing with its question,
// printing to a PDF file, the add-sheets hook and the drawing in the window.

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/model/session.h"
#include "core/optimizer/prepare.h"
#include "core/viewer/viewercommands.h"
#include "gui/catalog/sheetsourcedialog.h"
#include "gui/common/context.h"
#include "gui/viewer/layoutviewer.h"
#include "gui/viewer/pieceselectiondialog.h"
#include "gui/viewer/printingnotice.h"

using namespace qv;
using namespace qv::gui;

namespace {

int pdfPages(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray data = f.readAll();
  return static_cast<int>(data.count("/Type /Page\n"));
}

Placement layoutRecord(uint16_t lamina, uint16_t repetir, uint16_t hasta, uint16_t medida, uint16_t largo,
                       uint16_t ancho, uint16_t porFila, uint16_t filas) {
  Placement r;
  r.layout = lamina;
  r.repeat = repetir;
  r.sheetsUpToHere = hasta;
  r.pieceType = medida;
  r.pieceLength = largo;
  r.pieceWidth = ancho;
  r.piecesPerRow = porFila;
  r.fullRows = filas;
  r.sheetLength = 1000;
  r.sheetWidth = 600;
  return r;
}

}  // namespace

class LayoutViewerTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::unique_ptr<ScriptedDialogs> dialogs;
  std::unique_ptr<Session> session;
  std::unique_ptr<AppContext> ctx;
  std::unique_ptr<LayoutViewer> viewer;
  int beeps = 0;

  // A job of two rows (500 x 300 x 8 that may turn, 400 x 200 x 6) on 1000 x 600 sheets, no cut
  // width; three layouts repeated 1, 2 and 1 times hold 4 x 1 + 2 x 2 + 3 x 1 = 11 of the 14 pieces.
  void makeJob() {
    Job job = Job::empty();
    job.stampSignature();
    job.description.set("Cocina");
    job.material.set("MDF");
    job.sheetType.set("Blanco");
    job.sheetLength = 1000;
    job.sheetWidth = 600;
    job.row(1).length = 500;
    job.row(1).width = 300;
    job.row(1).quantity = 8;
    job.row(1).mayTurn = 1;
    job.row(2).length = 400;
    job.row(2).width = 200;
    job.row(2).quantity = 6;
    job.totalPieces = 14;
    // Table: 1 = 500x300 (row 1), 2 = 400x200 (row 2), 3 = 300x500 (row 1 turned).
    const PieceTypeTable table = buildPieceTypeTable(job);
    QCOMPARE(table[1], (PieceType{500, 300, 1}));
    QCOMPARE(table[2], (PieceType{400, 200, 2}));
    QCOMPARE(table[3], (PieceType{300, 500, 1}));
    const std::vector<Placement> records{layoutRecord(1, 1, 1, 1, 500, 300, 2, 2),
                                         layoutRecord(2, 2, 3, 3, 300, 500, 2, 1),
                                         layoutRecord(3, 1, 4, 2, 400, 200, 1, 3)};
    job.layouts = 3;
    job.totalSheets = 4;
    RecalcTotals(job, records);
    session->job = job;
    writeQuoteFile(session->path(session->quoteFileName), job);
    writeLayoutFile(session->path(session->layoutFileName), records);
  }

 private slots:
  void init() {
    dialogs = std::make_unique<ScriptedDialogs>();
    session = std::make_unique<Session>(*dialogs);
    session->workDir = dir.path().toStdString();
    setJobFileNames(*session, "COCINA.KPZ");
    ctx = std::make_unique<AppContext>(AppContext{*session, *dialogs});
    makeJob();
    viewer = std::make_unique<LayoutViewer>(*ctx);
    beeps = 0;
    viewer->Beep = [this] { ++beeps; };
    viewer->resize(1021, 697);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
  }
  void cleanup() { viewer.reset(); }

  void createdWithItsCaptionsAndHints() {
    LayoutViewer fresh(*ctx);
    QCOMPARE(fresh.windowTitle(), QString::fromUtf8("Distribuición de las piezas en la lámina"));
    QCOMPARE(fresh.BitBtn1->text(), QStringLiteral("&Exit"));
    QCOMPARE(fresh.BitBtn2->text(), QStringLiteral("&Print"));
    QCOMPARE(fresh.BitBtn6->text(), QStringLiteral("&Erase"));
    QCOMPARE(fresh.BitBtn7->text(), QStringLiteral("&Optimize"));
    QCOMPARE(fresh.BitBtnFirst->toolTip(), QStringLiteral("First Sheet"));
    QCOMPARE(fresh.BitBtnPrior->toolTip(), QStringLiteral("Previous Sheet"));
    QCOMPARE(fresh.BitBtnNext->toolTip(), QStringLiteral("Next Sheet"));
    QCOMPARE(fresh.BitBtnLast->toolTip(), QStringLiteral("Last Sheet"));
    QCOMPARE(fresh.Edit7->geometry(), QRect(492, 26, 143, 23));
    QCOMPARE(fresh.BitBtn7->geometry(), QRect(395, 25, 94, 26));
    QVERIFY(fresh.findChild<QLineEdit*>(QStringLiteral("Edit4")) == fresh.Edit4);
    QVERIFY(fresh.Panel1->isHidden());
  }

  void activationShowsLayoutOneWithItsStatistics() {
    QCOMPARE(viewer->Drawing.CurrentSheet, 1);
    QVERIFY(viewer->PaintEnabled);
    QVERIFY(viewer->Panel1->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Layout: Sheet MDF Blanco 1000x600 mm"));
    QCOMPARE(viewer->Edit1->text(), QStringLiteral("Sheet 1/4"));
    QCOMPARE(viewer->Edit6->text(), QStringLiteral("Repeat 1 Sths."));
    QCOMPARE(viewer->Edit2->text(), QStringLiteral("Pieces 4 c."));
    QCOMPARE(viewer->Edit3->text(), QStringLiteral("Yield 100.00%"));
    QCOMPARE(viewer->Edit5->text(), QStringLiteral("Waste 0.00%"));
    QCOMPARE(viewer->Edit4->text(), QStringLiteral("Surf. Sheet 0.60m2"));
    QCOMPARE(viewer->Edit7->text(), QStringLiteral("Surf. Used  0.60m2"));
    QVERIFY(!viewer->BitBtnFirst->isEnabled());
    QVERIFY(!viewer->BitBtnPrior->isEnabled());
    QVERIFY(viewer->BitBtnNext->isEnabled());
    QVERIFY(viewer->BitBtnLast->isEnabled());
    QVERIFY(viewer->BitBtn7->isEnabled());  // 11 of 14 pieces placed
  }

  void pagingByKeysBeepsAtTheEnds() {
    struct Step {
      Qt::Key key;
      int sheet;
      int beeps;
      const char* edit1;
    };
    const Step steps[] = {
        {Qt::Key_PageUp, 1, 1, "Sheet 1/4"},   {Qt::Key_Home, 1, 2, "Sheet 1/4"},
        {Qt::Key_PageDown, 2, 2, "Sheet 3/4"}, {Qt::Key_End, 3, 2, "Sheet 4/4"},
        {Qt::Key_PageDown, 3, 3, "Sheet 4/4"}, {Qt::Key_End, 3, 4, "Sheet 4/4"},
        {Qt::Key_PageUp, 2, 4, "Sheet 3/4"},   {Qt::Key_Home, 1, 4, "Sheet 1/4"},
        {Qt::Key_A, 1, 4, "Sheet 1/4"},
    };
    for (const Step& s : steps) {
      QTest::keyClick(viewer.get(), s.key);
      QCOMPARE(viewer->Drawing.CurrentSheet, s.sheet);
      QCOMPARE(beeps, s.beeps);
      QCOMPARE(viewer->Edit1->text(), QString::fromLatin1(s.edit1));
    }
    QTest::keyClick(viewer.get(), Qt::Key_Escape);
    QVERIFY(viewer->isVisible());  // left through Exit only
  }

  void theProgramMayCloseTheViewerWhenItQuits() {
    QVERIFY(viewer->close());
    QVERIFY(!viewer->isVisible());
  }

  void pagingByButtons() {
    QTest::mouseClick(viewer->BitBtnLast, Qt::LeftButton);
    QCOMPARE(viewer->Drawing.CurrentSheet, 3);
    QCOMPARE(viewer->Edit2->text(), QStringLiteral("Pieces 3 c."));
    QCOMPARE(viewer->Edit3->text(), QStringLiteral("Yield 40.00%"));
    QCOMPARE(viewer->Edit5->text(), QStringLiteral("Waste 60.00%"));
    QVERIFY(!viewer->BitBtnNext->isEnabled());
    QTest::mouseClick(viewer->BitBtnPrior, Qt::LeftButton);
    QCOMPARE(viewer->Drawing.CurrentSheet, 2);
    QCOMPARE(viewer->Edit6->text(), QStringLiteral("Repeat 2 Sths."));
    QTest::mouseClick(viewer->BitBtnFirst, Qt::LeftButton);
    QCOMPARE(viewer->Drawing.CurrentSheet, 1);
    QTest::mouseClick(viewer->BitBtnNext, Qt::LeftButton);
    QCOMPARE(viewer->Drawing.CurrentSheet, 2);
    QTest::mouseClick(viewer->BitBtn1, Qt::LeftButton);
    QVERIFY(!viewer->isVisible());
  }

  void windowShowsPiecesOnTheSilverSheet() {
    // Layout 3: three 400 x 200 pieces in a column; the rest of the sheet is waste.
    QTest::keyClick(viewer.get(), Qt::Key_End);
    const QImage img = viewer->grab().toImage();
    const double sx = viewer->Drawing.ScaleX, sy = viewer->Drawing.ScaleY;
    QVERIFY(sx > 0 && sy > 0);
    const QPoint insidePiece(7 + int(sx * 300), 55 + int(sy * 100));
    const QPoint waste(7 + int(sx * 700), 55 + int(sy * 300));
    QCOMPARE(img.pixelColor(insidePiece), QColor(Qt::white));
    QCOMPARE(img.pixelColor(waste), QColor(192, 192, 192));
    QCOMPARE(img.pixelColor(6 + 1, 54 + 1), QColor(Qt::black));  // the frame's 3-pixel border
    QVERIFY(img.pixelColor(300, 52) != QColor(192, 192, 192));   // nothing drawn above the frame
  }

  void eraseCancelledChangesNothing() {
    const auto layoutBefore = readAllRecords(session->path(session->layoutFileName), 30);
    dialogs->answers.push_back(MsgResult::Cancel);
    QTest::mouseClick(viewer->BitBtn6, Qt::LeftButton);
    QCOMPARE(dialogs->messages.size(), size_t(1));
    QCOMPARE(dialogs->messages[0].text,
             std::string("¿Borrar esta Lámina?\r\r!Todos los cortes serán marcados como \"No Utilizados\" !"));
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Warning);
    QCOMPARE(dialogs->messages[0].buttons, MsgButtons::OkCancel);
    QCOMPARE(readAllRecords(session->path(session->layoutFileName), 30), layoutBefore);
  }

  void eraseRewritesTheFilesAndShowsThePreviousLayout() {
    QTest::keyClick(viewer.get(), Qt::Key_PageDown);
    dialogs->answers.push_back(MsgResult::Ok);
    QTest::mouseClick(viewer->BitBtn6, Qt::LeftButton);
    QCOMPARE(viewer->Drawing.CurrentSheet, 1);
    const std::vector<Placement> after = readLayoutFile(session->path(session->layoutFileName));
    QCOMPARE(after.size(), size_t(2));
    QCOMPARE(after[1].layout, uint16_t(2));
    QCOMPARE(after[1].sheetsUpToHere, uint16_t(2));
    const Job job = readQuoteFile(session->path(session->quoteFileName));
    QCOMPARE(job.layouts, uint16_t(2));
    QCOMPARE(job.totalSheets, 2);
    QCOMPARE(job.piecesUsed, uint16_t(7));
    QCOMPARE(viewer->Edit1->text(), QStringLiteral("Sheet 1/2"));
    QTest::keyClick(viewer.get(), Qt::Key_End);
    QCOMPARE(viewer->Drawing.CurrentSheet, 2);
    QCOMPARE(viewer->Edit2->text(), QStringLiteral("Pieces 3 c."));
  }

  void eraseThatFailsShowsOneErrorBox() {
    removeFile(session->path(session->layoutFileName));
    dialogs->answers.push_back(MsgResult::Ok);
    QTest::mouseClick(viewer->BitBtn6, Qt::LeftButton);
    // The question, then one error box; the window says why it is empty.
    QCOMPARE(dialogs->messages.size(), size_t(2));
    QCOMPARE(dialogs->messages[1].icon, MsgIcon::Error);
    QVERIFY(dialogs->messages[1].text.find("COCINA.OPT") != std::string::npos);
    QVERIFY(viewer->isVisible());
  }

  void printWritesOnePagePerLayoutAndComesBackToTheLayoutShown() {
    if (!noPrinterInstalled()) QSKIP("a printer is installed; printing would not go to a PDF file");
    const QString pdf = dir.filePath(QStringLiteral("cocina.pdf"));
    dialogs->fileNames.push_back(pdf);
    QTest::keyClick(viewer.get(), Qt::Key_PageDown);
    QTest::mouseClick(viewer->BitBtn2, Qt::LeftButton);
    QCOMPARE(dialogs->fileDialogCaptions, QStringList{QStringLiteral("Print to PDF file")});
    QCOMPARE(pdfPages(pdf), 3);
    QCOMPARE(viewer->Drawing.CurrentSheet, 2);
    QVERIFY(!viewer->Drawing.ToPrinter);
    QCOMPARE(viewer->Edit1->text(), QStringLiteral("Sheet 3/4"));
    QVERIFY(dialogs->messages.empty());

    // Cancelling the file dialog prints nothing.
    QFile::remove(pdf);
    QTest::mouseClick(viewer->BitBtn2, Qt::LeftButton);
    QVERIFY(!QFile::exists(pdf));

    const QString list = dir.filePath(QStringLiteral("piezas.pdf"));
    dialogs->fileNames.push_back(list);
    viewer->PrintResumen();
    QCOMPARE(pdfPages(list), 1);
  }

  void printWithoutLayoutsSaysSo() {
    session->job.layouts = 0;
    viewer->PrintCotizacion();
    QCOMPARE(dialogs->messages.size(), size_t(1));
    QCOMPARE(dialogs->messages[0].icon, MsgIcon::Information);
    QVERIFY(dialogs->fileDialogCaptions.isEmpty());
  }

  void addSheetsGoesThroughItsHookAndIsOffWhenAllIsPlaced() {
    QTest::mouseClick(viewer->BitBtn7, Qt::LeftButton);
    QCOMPARE(dialogs->messages.size(), size_t(1));  // not connected yet: one clear message
    int calls = 0;
    viewer->AddSheets = [&](LayoutViewer& v) {
      ++calls;
      QCOMPARE(&v, viewer.get());
    };
    QTest::mouseClick(viewer->BitBtn7, Qt::LeftButton);
    QCOMPARE(calls, 1);

    session->job.piecesUsed = session->job.totalPieces;
    for (Qt::Key k : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown}) {
      QTest::keyClick(viewer.get(), k);
      QVERIFY(!viewer->BitBtn7->isEnabled());
    }
  }

  void addSheetsRunsTheDialogsAndAppendsTheNewLayouts() {
    // Answers the two dialogs as they open: the job's own sheet, then row 2 (3 pieces left).
    QTimer answer;
    int sources = 0, selections = 0;
    connect(&answer, &QTimer::timeout, this, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (auto* source = qobject_cast<SheetSourceDialog*>(w)) {
        ++sources;
        QCOMPARE(session->sheetSource, kSourceJobSheet);
        source->accept();
      } else if (auto* pieces = qobject_cast<PieceSelectionDialog*>(w)) {
        ++selections;
        QVERIFY(!viewer->PaintEnabled);
        QCOMPARE(pieces->Label1->text(), QStringLiteral("Pzas. 0 de 3"));
        pieces->GridSelectCell(4, 2);
        pieces->GridMouseUp();
        QTest::mouseClick(pieces->BitBtn1, Qt::LeftButton);
      }
    });
    answer.start(20);
    int runs = 0;
    viewer->RunOptimization = [&](LayoutViewer&) {
      ++runs;
      QCOMPARE(session->layoutFileName, std::string("opt.tmp"));
      Placement r = layoutRecord(1, 1, 1, 1, 400, 200, 2, 1);
      r.piecesInPartialRow = 1;
      writeLayoutFile(session->path(session->layoutFileName), {r});
      session->job.layouts = 1;
      session->job.totalSheets = 1;
      session->job.piecesUsed = 3;
    };
    QTest::keyClick(viewer.get(), Qt::Key_End);
    QTest::mouseClick(viewer->BitBtn7, Qt::LeftButton);
    answer.stop();
    QCOMPARE(sources, 1);
    QCOMPARE(selections, 1);
    QCOMPARE(runs, 1);
    QCOMPARE(dialogs->messages.back().text, std::string("Optimización Completa\r\nSe añadieron 1 láminas "));
    const std::vector<Placement> after = readLayoutFile(session->path("COCINA.OPT"));
    QCOMPARE(after.size(), size_t(4));
    QCOMPARE(after[3].layout, uint16_t(4));
    QCOMPARE(after[3].sheetsUpToHere, uint16_t(5));
    QCOMPARE(after[3].pieceType, uint16_t(2));
    const Job job = readQuoteFile(session->path("COCINA.KPZ"));
    QCOMPARE(job.layouts, uint16_t(4));
    QCOMPARE(job.totalSheets, 5);
    QCOMPARE(job.piecesUsed, uint16_t(14));
    QCOMPARE(job.row(2).quantity, uint16_t(6));
    QCOMPARE(viewer->Drawing.CurrentSheet, 1);
    QVERIFY(viewer->PaintEnabled);
    QVERIFY(!viewer->BitBtn7->isEnabled());
    QCOMPARE(viewer->Edit1->text(), QStringLiteral("Sheet 1/5"));
  }

  void optimizeAndShowRunsTheHookBeforeShowing() {
    viewer->hide();
    std::vector<std::string> order;
    viewer->RunOptimization = [&](LayoutViewer& v) { order.push_back(v.isVisible() ? "run while shown" : "run"); };
    QTimer::singleShot(50, this, [&] {
      order.push_back(viewer->isVisible() ? "shown" : "hidden");
      viewer->BitBtn1Click();
    });
    viewer->OptimizeAndShow();
    QCOMPARE(order, (std::vector<std::string>{"run", "shown"}));
  }
};

QTEST_MAIN(LayoutViewerTest)
#include "layout_viewer_test.moc"
