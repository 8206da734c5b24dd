#pragma once

// The desktop program: its shared state, its dialogs layer and every window, each created once at
// start-up in a fixed order and kept until the program ends.

#include <QString>
#include <memory>

class QPrinter;

#include "gui/common/context.h"
#include "gui/common/dialogs.h"
#include "core/model/session.h"

namespace qv::gui {

class TMainForm;
class TAboutBox;
class TSelectLamina;
class TAddResiduo;
class TSelectResiduo;
class TListResiduos;
class TNewMaterialForm;
class TFormShow;
class TDoProcess;
class TPrintingForm;
class TSelectPiezas;
class TEtiquetaForm;

class Program {
 public:
  // Sets the application's title and creates the windows; settingsFile is KORVO.ini.
  explicit Program(const QString& settingsFile);
  ~Program();
  // Shows the main window and runs until it closes.
  int run();

  TMainForm& mainForm() { return *MainForm; }

 private:
  QtDialogs dialogs_;
  Session session_;
  AppContext ctx_;
  // The windows, in their order of creation.
  std::unique_ptr<TMainForm> MainForm;
  std::unique_ptr<TDoProcess> DoProcess;
  std::unique_ptr<TFormShow> FormShow;
  std::unique_ptr<TAboutBox> AboutBox;
  std::unique_ptr<TPrintingForm> PrintingForm;
  std::unique_ptr<TSelectLamina> SelectLamina;
  std::unique_ptr<TAddResiduo> AddResiduo;
  std::unique_ptr<TSelectResiduo> SelectResiduo;
  std::unique_ptr<TSelectPiezas> SelectPiezas;
  std::unique_ptr<TListResiduos> ListResiduos;
  std::unique_ptr<TNewMaterialForm> NewMaterialForm;
  std::unique_ptr<TEtiquetaForm> EtiquetaForm;
  // The printer chosen with "&Setup Printer...", used by all printing.
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace qv::gui
