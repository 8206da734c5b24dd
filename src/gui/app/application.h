#pragma once

// The desktop program: its shared state, its dialogs layer, the printer and every window, each
// created once at start-up and kept until the program ends.

#include <QString>
#include <memory>

#include "core/model/session.h"
#include "gui/common/context.h"
#include "gui/common/dialogs.h"

class QPrinter;

namespace qv::gui {

class MainWindow;
class AboutBox;
class CatalogDialog;
class AddRemainderDialog;
class SheetSourceDialog;
class RemainderListDialog;
class NewMaterialDialog;
class LayoutViewer;
class ProgressDialog;
class PrintingNotice;
class PieceSelectionDialog;
class LabelDialog;

class Program {
 public:
  // Sets the application's title and creates and wires the windows; settingsFile is KORVO.ini.
  // The main window starts with jobFile, opened as File > Open does, when one is named; else with the
  // last job (the first recent file) while it exists; else with prueba.kpz. The core's texts and
  // numbers are in `language` (the program's start installs the translation it looks texts up in:
  // gui/common/language.h); it must outlive the program.
  explicit Program(const QString& settingsFile, const QString& jobFile = QString(),
                   const Language& language = programWords());
  // The same with another dialogs layer (a test's, that answers the boxes itself).
  Program(UiDialogs& dialogs, const QString& settingsFile, const QString& jobFile = QString(),
          const Language& language = programWords());
  ~Program();
  // Shows the main window and runs until it closes.
  int run();

  Session& session() { return session_; }
  MainWindow& mainWindow() { return *mainWindow_; }
  LayoutViewer& layoutViewer() { return *layoutViewer_; }
  ProgressDialog& progressDialog() { return *progressDialog_; }
  CatalogDialog& catalogDialog() { return *catalogDialog_; }
  SheetSourceDialog& sheetSourceDialog() { return *sheetSourceDialog_; }
  PieceSelectionDialog& pieceSelectionDialog() { return *pieceSelectionDialog_; }

 private:
  Program(std::unique_ptr<QtDialogs> ownDialogs, UiDialogs* givenDialogs, const QString& settingsFile,
          const QString& jobFile, const Language& language);
  void createMainWindow(const QString& settingsFile, const std::string& startupJob);
  void createDialogs();
  void linkMainWindow();

  std::unique_ptr<QtDialogs> ownDialogs_;  // the real boxes, unless another layer is given
  UiDialogs& dialogs_;
  Session session_;
  AppContext ctx_;
  // The printer chosen with "&Setup Printer...", used by all printing.
  std::unique_ptr<QPrinter> printer_;
  // The windows, in their order of creation. The program owns each of them; the dialogs have the
  // main window as their Qt parent only so that they open over it, and they are destroyed before it
  // (members are destroyed in the reverse order of these lines).
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<NewMaterialDialog> newMaterialDialog_;
  std::unique_ptr<CatalogDialog> catalogDialog_;
  std::unique_ptr<AddRemainderDialog> addRemainderDialog_;
  std::unique_ptr<RemainderListDialog> remainderListDialog_;
  std::unique_ptr<SheetSourceDialog> sheetSourceDialog_;
  std::unique_ptr<PieceSelectionDialog> pieceSelectionDialog_;
  std::unique_ptr<PrintingNotice> printingNotice_;
  std::unique_ptr<ProgressDialog> progressDialog_;
  std::unique_ptr<LayoutViewer> layoutViewer_;
  std::unique_ptr<LabelDialog> labelDialog_;
  std::unique_ptr<AboutBox> aboutBox_;
};

}  // namespace qv::gui
