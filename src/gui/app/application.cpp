#include "gui/app/application.h"

#include <QApplication>
#include <QPrinter>

#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "gui/app/aboutbox.h"
#include "gui/catalog/catalogdialog.h"
#include "gui/catalog/newmaterialdialog.h"
#include "gui/catalog/sheetsourcedialog.h"
#include "gui/labels/labeldialog.h"
#include "gui/mainwindow/mainwindow.h"
#include "gui/optimizer/progressdialog.h"
#include "gui/remainders/addremainderdialog.h"
#include "gui/remainders/remainderlistdialog.h"
#include "gui/viewer/layoutviewer.h"
#include "gui/viewer/pieceselectiondialog.h"
#include "gui/viewer/printingnotice.h"

namespace qv::gui {

Program::Program(const QString& settingsFile) : session_(dialogs_), ctx_{session_, dialogs_} {
  QApplication::setApplicationName(QStringLiteral("Tarvessa"));
  // Named for the platform's help support; no command opens it.
  qApp->setProperty("helpFile", QStringLiteral("C:\\KORVO\\TELMARE.HLP"));

  mainWindow_ = std::make_unique<MainWindow>(ctx_, settingsFile);
  dialogs_.setDefaultParent(mainWindow_.get());
  progressDialog_ = std::make_unique<ProgressDialog>(ctx_, mainWindow_.get());
  layoutViewer_ = std::make_unique<LayoutViewer>(ctx_, mainWindow_.get());
  aboutBox_ = std::make_unique<AboutBox>(ctx_, mainWindow_.get());
  printingNotice_ = std::make_unique<PrintingNotice>(ctx_, mainWindow_.get());
  // One catalogue, one new-material dialog and one add-remainder dialog serve every caller, so that
  // each keeps its fields between showings whoever opens it.
  newMaterialDialog_ = std::make_unique<NewMaterialDialog>(ctx_, mainWindow_.get());
  catalogDialog_ = std::make_unique<CatalogDialog>(ctx_, *newMaterialDialog_, mainWindow_.get());
  addRemainderDialog_ = std::make_unique<AddRemainderDialog>(ctx_, *catalogDialog_, mainWindow_.get());
  sheetSourceDialog_ = std::make_unique<SheetSourceDialog>(ctx_, *catalogDialog_, mainWindow_.get());
  pieceSelectionDialog_ = std::make_unique<PieceSelectionDialog>(ctx_, mainWindow_.get());
  remainderListDialog_ = std::make_unique<RemainderListDialog>(ctx_, *addRemainderDialog_, mainWindow_.get());
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  labelDialog_ = std::make_unique<LabelDialog>(ctx_, *printer_, mainWindow_.get());

  layoutViewer_->setPrinter(printer_.get());
  layoutViewer_->setPrintingForm(printingNotice_.get());
  layoutViewer_->setSelectResiduo(sheetSourceDialog_.get());
  layoutViewer_->setSelectPiezas(pieceSelectionDialog_.get());
  ConnectToViewer(*layoutViewer_, *progressDialog_);

  mainWindow_->links.optimizeAndShow = [this](const QString& programDir, uint16_t targetYield) {
    layoutViewer_->ProgramDir = programDir.toStdString();
    layoutViewer_->TargetYield = targetYield;
    layoutViewer_->OptimizeAndShow();
  };
  mainWindow_->links.showViewer = [this](const QString& programDir, uint16_t targetYield) {
    layoutViewer_->ProgramDir = programDir.toStdString();
    layoutViewer_->TargetYield = targetYield;
    layoutViewer_->exec();
  };
  // The layouts are printed with the job as it was saved with them, whatever is typed meanwhile.
  mainWindow_->links.printLayouts = [this] {
    Session& s = session_;
    const Job typed = s.job;
    const std::string quote = s.path(s.quoteFileName);
    if (fileExists(quote)) s.job = readQuoteFile(quote);
    struct Restore {
      Session& s;
      const Job& job;
      ~Restore() { s.job = job; }
    } restore{s, typed};
    layoutViewer_->PrintCotizacion();
  };
  // The piece list and the labels are those of the job as typed.
  mainWindow_->links.printPieceList = [this] {
    mainWindow_->StoreJob();
    layoutViewer_->PrintResumen();
  };
  mainWindow_->links.printLabels = [this] {
    mainWindow_->StoreJob();
    labelDialog_->exec();
  };
  mainWindow_->links.setupPrinter = [this] { SetupPrinter(*printer_, mainWindow_.get()); };
  mainWindow_->links.showAbout = [this] { aboutBox_->exec(); };
  mainWindow_->links.showRemainders = [this] { remainderListDialog_->exec(); };
  mainWindow_->links.chooseSheet = [this](SheetChoice& sheet) {
    catalogDialog_->setEditable(true);
    if (catalogDialog_->exec() == QDialog::Rejected) return false;
    const CatalogSelection& chosen = catalogDialog_->selection();
    sheet = SheetChoice{chosen.length, chosen.width, chosen.material.toStdString(), chosen.type.toStdString()};
    return true;
  };
}

Program::~Program() = default;

int Program::run() {
  mainWindow_->show();
  return QApplication::exec();
}

}  // namespace qv::gui
