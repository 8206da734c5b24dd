#include "gui/app/application.h"

#include <QApplication>
#include <QPrinter>

#include "core/base/recordfile.h"
#include "core/model/jobfiles.h"
#include "core/setup/datafolder.h"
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

Program::Program(const QString& settingsFile, const QString& jobFile, const Language& language)
    : Program(std::make_unique<QtDialogs>(), nullptr, settingsFile, jobFile, language) {}

Program::Program(UiDialogs& dialogs, const QString& settingsFile, const QString& jobFile, const Language& language)
    : Program(nullptr, &dialogs, settingsFile, jobFile, language) {}

Program::Program(std::unique_ptr<QtDialogs> ownDialogs, UiDialogs* givenDialogs, const QString& settingsFile,
                 const QString& jobFile, const Language& language)
    : ownDialogs_(std::move(ownDialogs)),
      dialogs_(givenDialogs ? *givenDialogs : *ownDialogs_),
      session_(dialogs_),
      ctx_{session_, dialogs_} {
  session_.language = &language;
  QApplication::setApplicationName(QStringLiteral("Tarvessa"));
  // Named for the platform's help support; no command opens it.
  qApp->setProperty("helpFile", QStringLiteral("C:\\KORVO\\TELMARE.HLP"));

  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // A file named on the command line is opened once every window is there; until then the main
  // window holds the empty job.
  const std::string startupJob =
      jobFile.isEmpty() ? startupJobFile(SettingsFile(settingsFile.toStdString()).recentFiles(), session_.workDir)
                        : std::string();
  createMainWindow(settingsFile, startupJob);
  createDialogs();
  layoutViewer_->setSettingsFile(settingsFile.toStdString());
  progressDialog_->setSettingsFile(settingsFile);
  linkMainWindow();
  if (!jobFile.isEmpty()) mainWindow_->openJobFile(jobFile);
}

Program::~Program() = default;

int Program::run() {
  mainWindow_->show();
  return QApplication::exec();
}

// The main window comes first: it loads the start-up job while it is created, and every other
// window opens over it.
void Program::createMainWindow(const QString& settingsFile, const std::string& startupJob) {
  mainWindow_ = std::make_unique<MainWindow>(ctx_, settingsFile, startupJob);
  if (ownDialogs_) ownDialogs_->setDefaultParent(mainWindow_.get());
}

// Each dialog is created after the dialogs it uses and is handed them at once. One catalogue, one
// new-material dialog and one add-remainder dialog serve every caller, so that each keeps its
// fields between showings whoever opens it.
void Program::createDialogs() {
  QWidget* parent = mainWindow_.get();

  newMaterialDialog_ = std::make_unique<NewMaterialDialog>(ctx_, parent);
  catalogDialog_ = std::make_unique<CatalogDialog>(ctx_, *newMaterialDialog_, parent);
  addRemainderDialog_ = std::make_unique<AddRemainderDialog>(ctx_, *catalogDialog_, parent);
  remainderListDialog_ = std::make_unique<RemainderListDialog>(ctx_, *addRemainderDialog_, parent);
  sheetSourceDialog_ = std::make_unique<SheetSourceDialog>(ctx_, *catalogDialog_, parent);
  pieceSelectionDialog_ = std::make_unique<PieceSelectionDialog>(ctx_, parent);
  printingNotice_ = std::make_unique<PrintingNotice>(parent);
  progressDialog_ = std::make_unique<ProgressDialog>(ctx_, parent);

  LayoutViewer::Collaborators viewerCollaborators{
      *printer_,
      *printingNotice_,
      *sheetSourceDialog_,
      *pieceSelectionDialog_,
      viewerRunThrough(*progressDialog_),
      {},
      viewerPlanThrough(*progressDialog_, [this] { return mainWindow_->planOptions(); })};
  layoutViewer_ = std::make_unique<LayoutViewer>(ctx_, std::move(viewerCollaborators), parent);

  labelDialog_ = std::make_unique<LabelDialog>(ctx_, *printer_, parent);

  aboutBox_ = std::make_unique<AboutBox>(parent);
}

// What the main window's commands open.
void Program::linkMainWindow() {
  MainWindowLinks& links = mainWindow_->links;

  links.chooseSheet = [this](SheetChoice& sheet) {
    catalogDialog_->setEditable(true);
    if (catalogDialog_->exec() == QDialog::Rejected) return false;
    const CatalogSelection& chosen = catalogDialog_->selection();
    sheet = SheetChoice{chosen.length, chosen.width, chosen.material.toStdString(), chosen.type.toStdString()};
    return true;
  };
  links.showRemainders = [this] { remainderListDialog_->exec(); };
  links.showAbout = [this] { aboutBox_->exec(); };

  links.optimizeAndShow = [this](const QString& programDir, uint16_t targetYield) {
    layoutViewer_->setProgramDir(programDir.toStdString());
    layoutViewer_->setTargetYield(targetYield);
    layoutViewer_->optimizeAndShow();
  };
  links.planAndShow = [this](const QString& programDir, uint16_t targetYield, const PlanOptions& options) {
    progressDialog_->setPlanOptions(options);
    layoutViewer_->setProgramDir(programDir.toStdString());
    layoutViewer_->setTargetYield(targetYield);
    layoutViewer_->planAndShow();
  };
  links.showViewer = [this](const QString& programDir, uint16_t targetYield) {
    layoutViewer_->setProgramDir(programDir.toStdString());
    layoutViewer_->setTargetYield(targetYield);
    layoutViewer_->exec();
  };

  // The layouts are printed with the job as it was saved with them, whatever is typed meanwhile.
  links.printLayouts = [this] {
    const Job typed = session_.job;
    const std::string quoteFile = session_.path(session_.quoteFileName);
    if (fileExists(quoteFile)) session_.job = readQuoteFile(quoteFile);
    struct RestoreTypedJob {
      Session& session;
      const Job& typed;
      ~RestoreTypedJob() { session.job = typed; }
    } restore{session_, typed};
    layoutViewer_->printLayouts();
  };
  // The piece list and the labels are those of the job as typed.
  links.printPieceList = [this] {
    mainWindow_->storeJob();
    layoutViewer_->printPieceList();
  };
  links.printLabels = [this] {
    mainWindow_->storeJob();
    labelDialog_->exec();
  };
  links.setupPrinter = [this] { setupPrinter(*printer_, mainWindow_.get()); };
}

}  // namespace qv::gui
