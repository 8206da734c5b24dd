#include "gui/app/application.h"

#include <QApplication>
#include <QPrinter>

#include "gui/app/aboutbox.h"
#include "core/base/recordfile.h"
#include "gui/catalog/newmate.h"
#include "gui/catalog/selelami.h"
#include "gui/catalog/selresid.h"
#include "gui/labels/etiqueta.h"
#include "gui/mainwindow/main.h"
#include "core/model/jobfiles.h"
#include "gui/optimizer/doproces.h"
#include "gui/remainders/addresid.h"
#include "gui/remainders/listresi.h"
#include "gui/viewer/printing.h"
#include "gui/viewer/selpieza.h"
#include "gui/viewer/show.h"

namespace qv::gui {

Program::Program(const QString& settingsFile) : session_(dialogs_), ctx_{session_, dialogs_} {
  QApplication::setApplicationName(QStringLiteral("Tarvessa"));
  // Named for the platform's help support; no command opens it.
  qApp->setProperty("helpFile", QStringLiteral("C:\\KORVO\\TELMARE.HLP"));

  MainForm = std::make_unique<TMainForm>(ctx_, settingsFile);
  dialogs_.setDefaultParent(MainForm.get());
  DoProcess = std::make_unique<TDoProcess>(ctx_, MainForm.get());
  FormShow = std::make_unique<TFormShow>(ctx_, MainForm.get());
  AboutBox = std::make_unique<TAboutBox>(ctx_, MainForm.get());
  PrintingForm = std::make_unique<TPrintingForm>(ctx_, MainForm.get());
  SelectLamina = std::make_unique<TSelectLamina>(ctx_, MainForm.get());
  AddResiduo = std::make_unique<TAddResiduo>(ctx_, MainForm.get());
  SelectResiduo = std::make_unique<TSelectResiduo>(ctx_, MainForm.get());
  SelectPiezas = std::make_unique<TSelectPiezas>(ctx_, MainForm.get());
  ListResiduos = std::make_unique<TListResiduos>(ctx_, MainForm.get());
  NewMaterialForm = std::make_unique<TNewMaterialForm>(ctx_, MainForm.get());
  EtiquetaForm = std::make_unique<TEtiquetaForm>(ctx_, MainForm.get());

  // One catalogue, one new-material dialog and one add-remainder dialog serve every caller, so that
  // each keeps its fields between showings whoever opens it.
  SelectLamina->NewMaterialForm = NewMaterialForm.get();
  AddResiduo->SelectLamina = SelectLamina.get();
  SelectResiduo->SelectLamina = SelectLamina.get();
  ListResiduos->AddResiduo = AddResiduo.get();

  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  FormShow->setPrinter(printer_.get());
  FormShow->setPrintingForm(PrintingForm.get());
  FormShow->setSelectResiduo(SelectResiduo.get());
  FormShow->setSelectPiezas(SelectPiezas.get());
  ConnectToViewer(*FormShow, *DoProcess);
  EtiquetaForm->setPrinter(printer_.get());

  MainForm->links.optimizeAndShow = [this](const QString& programDir, uint16_t targetYield) {
    FormShow->ProgramDir = programDir.toStdString();
    FormShow->TargetYield = targetYield;
    FormShow->OptimizeAndShow();
  };
  MainForm->links.showViewer = [this](const QString& programDir, uint16_t targetYield) {
    FormShow->ProgramDir = programDir.toStdString();
    FormShow->TargetYield = targetYield;
    FormShow->exec();
  };
  // The layouts are printed with the job as it was saved with them, whatever is typed meanwhile.
  MainForm->links.printLayouts = [this] {
    Session& s = session_;
    const Job typed = s.job;
    const std::string quote = s.path(s.quoteFileName);
    if (fileExists(quote)) s.job = readQuoteFile(quote);
    struct Restore {
      Session& s;
      const Job& job;
      ~Restore() { s.job = job; }
    } restore{s, typed};
    FormShow->PrintCotizacion();
  };
  // The piece list and the labels are those of the job as typed.
  MainForm->links.printPieceList = [this] {
    MainForm->StoreJob();
    FormShow->PrintResumen();
  };
  MainForm->links.printLabels = [this] {
    MainForm->StoreJob();
    EtiquetaForm->exec();
  };
  MainForm->links.setupPrinter = [this] { SetupPrinter(*printer_, MainForm.get()); };
  MainForm->links.showAbout = [this] { AboutBox->exec(); };
  MainForm->links.showRemainders = [this] { ListResiduos->exec(); };
  MainForm->links.chooseSheet = [this](SheetChoice& sheet) {
    SelectLamina->Editable = true;
    SelectLamina->Largo = sheet.Largo;
    SelectLamina->Ancho = sheet.Ancho;
    SelectLamina->Material = QString::fromStdString(sheet.Material);
    SelectLamina->Tipo = QString::fromStdString(sheet.Tipo);
    if (SelectLamina->exec() == QDialog::Rejected) return false;
    sheet = SheetChoice{SelectLamina->Largo, SelectLamina->Ancho, SelectLamina->Material.toStdString(),
                        SelectLamina->Tipo.toStdString()};
    return true;
  };
}

Program::~Program() = default;

int Program::run() {
  MainForm->show();
  return QApplication::exec();
}

}  // namespace qv::gui
