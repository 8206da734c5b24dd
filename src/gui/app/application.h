#pragma once

// The desktop program: its shared state, its dialogs layer and every window, each created once at
// start-up in a fixed order and kept until the program ends.

#include <QString>
#include <memory>

#include "common/context.h"
#include "common/dialogs.h"
#include "model/session.h"

namespace qv::gui {

class TMainForm;
class TAboutBox;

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
  // TDoProcess (the optimization window) comes here.
  // TFormShow (the layout viewer) comes here.
  std::unique_ptr<TAboutBox> AboutBox;
  // TPrintingForm (the printing notice) comes here.
  // TSelectLamina (the material catalogue), TAddResiduo, TSelectResiduo come here.
  // TSelectPiezas (the piece selection) comes here.
  // TListResiduos, TNewMaterialForm come here.
  // TEtiquetaForm (the label dialog) comes here.
};

}  // namespace qv::gui
