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
  aboutBox_ = std::make_unique<AboutBox>(ctx_, mainWindow_.get());
  printingNotice_ = std::make_unique<PrintingNotice>(mainWindow_.get());
  catalogDialog_ = std::make_unique<CatalogDialog>(ctx_, mainWindow_.get());
  addRemainderDialog_ = std::make_unique<AddRemainderDialog>(ctx_, mainWindow_.get());
  sheetSourceDialog_ = std::make_unique<SheetSourceDialog>(ctx_, mainWindow_.get());
  pieceSelectionDialog_ = std::make_unique<PieceSelectionDialog>(ctx_, mainWindow_.get());
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  layoutViewer_ = std::make_unique<LayoutViewer>(ctx_,
                                                 LayoutViewer::Collaborators{*printer_,
                                                                             *printingNotice_,
                                                                             *sheetSourceDialog_,
                                                                             *pieceSelectionDialog_,
                                                                             viewerRunThrough(*progressDialog_),
                                                                             {}},
                                                 mainWindow_.get());
  remainderListDialog_ = std::make_unique<RemainderListDialog>(ctx_, mainWindow_.get());
  newMaterialDialog_ = std::make_unique<NewMaterialDialog>(ctx_, mainWindow_.get());
  labelDialog_ = std::make_unique<LabelDialog>(ctx_, mainWindow_.get());

  // One catalogue, one new-material dialog and one add-remainder dialog serve every caller, so that
  // each keeps its fields between showings whoever opens it.
  catalogDialog_->NewMaterialForm = newMaterialDialog_.get();
  addRemainderDialog_->SelectLamina = catalogDialog_.get();
  sheetSourceDialog_->SelectLamina = catalogDialog_.get();
  remainderListDialog_->AddResiduo = addRemainderDialog_.get();

  labelDialog_->setPrinter(printer_.get());

  mainWindow_->links.optimizeAndShow = [this](const QString& programDir, uint16_t targetYield) {
    layoutViewer_->setProgramDir(programDir.toStdString());
    layoutViewer_->setTargetYield(targetYield);
    layoutViewer_->optimizeAndShow();
  };
  mainWindow_->links.showViewer = [this](const QString& programDir, uint16_t targetYield) {
    layoutViewer_->setProgramDir(programDir.toStdString());
    layoutViewer_->setTargetYield(targetYield);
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
    layoutViewer_->printLayouts();
  };
  // The piece list and the labels are those of the job as typed.
  mainWindow_->links.printPieceList = [this] {
    mainWindow_->StoreJob();
    layoutViewer_->printPieceList();
  };
  mainWindow_->links.printLabels = [this] {
    mainWindow_->StoreJob();
    labelDialog_->exec();
  };
  mainWindow_->links.setupPrinter = [this] { setupPrinter(*printer_, mainWindow_.get()); };
  mainWindow_->links.showAbout = [this] { aboutBox_->exec(); };
  mainWindow_->links.showRemainders = [this] { remainderListDialog_->exec(); };
  mainWindow_->links.chooseSheet = [this](SheetChoice& sheet) {
    catalogDialog_->Editable = true;
    catalogDialog_->Largo = sheet.length;
    catalogDialog_->Ancho = sheet.width;
    catalogDialog_->Material = QString::fromStdString(sheet.material);
    catalogDialog_->Tipo = QString::fromStdString(sheet.type);
    if (catalogDialog_->exec() == QDialog::Rejected) return false;
    sheet = SheetChoice{catalogDialog_->Largo, catalogDialog_->Ancho, catalogDialog_->Material.toStdString(),
                        catalogDialog_->Tipo.toStdString()};
    return true;
  };
}

Program::~Program() = default;

int Program::run() {
  mainWindow_->show();
  return QApplication::exec();
}

}  // namespace qv::gui
