#include "app/application.h"

#include <QApplication>

#include "app/aboutbox.h"
#include "catalog/newmate.h"
#include "catalog/selelami.h"
#include "catalog/selresid.h"
#include "mainwindow/main.h"
#include "remainders/addresid.h"
#include "remainders/listresi.h"

namespace qv::gui {

Program::Program(const QString& settingsFile) : session_(dialogs_), ctx_{session_, dialogs_} {
  QApplication::setApplicationName(QStringLiteral("Tarvessa"));
  // Named for the platform's help support; no command opens it.
  qApp->setProperty("helpFile", QStringLiteral("C:\\KORVO\\TELMARE.HLP"));

  MainForm = std::make_unique<TMainForm>(ctx_, settingsFile);
  dialogs_.setDefaultParent(MainForm.get());
  // TDoProcess (the optimization window) and TFormShow (the layout viewer) are created here.
  AboutBox = std::make_unique<TAboutBox>(ctx_, MainForm.get());
  // TPrintingForm (the printing notice) is created here.
  SelectLamina = std::make_unique<TSelectLamina>(ctx_, MainForm.get());
  AddResiduo = std::make_unique<TAddResiduo>(ctx_, MainForm.get());
  SelectResiduo = std::make_unique<TSelectResiduo>(ctx_, MainForm.get());
  // TSelectPiezas (the piece selection) is created here.
  ListResiduos = std::make_unique<TListResiduos>(ctx_, MainForm.get());
  NewMaterialForm = std::make_unique<TNewMaterialForm>(ctx_, MainForm.get());
  // TEtiquetaForm (the label dialog) is created here.

  // One catalogue, one new-material dialog and one add-remainder dialog serve every caller, so that
  // each keeps its fields between showings whoever opens it.
  SelectLamina->NewMaterialForm = NewMaterialForm.get();
  AddResiduo->SelectLamina = SelectLamina.get();
  SelectResiduo->SelectLamina = SelectLamina.get();
  ListResiduos->AddResiduo = AddResiduo.get();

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
