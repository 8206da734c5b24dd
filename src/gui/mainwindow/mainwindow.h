#pragma once

// The main window: the job's description, date, sheet and piece list, the totals of its last
// optimization, the yield and cut-width settings, and the commands of the File, Optimization,
// remainder and about menus and the toolbar.

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/model/jobdates.h"
#include "gui/app/settings.h"

class QAction;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QFrame;

namespace qv::gui {

struct AppContext;
class PieceGrid;

// A sheet as the catalogue dialog hands it over.
struct SheetChoice {
  uint16_t length = 0;
  uint16_t width = 0;
  std::string material;
  std::string type;
};

// What the main window asks of the windows it opens. The program wires these to its dialogs once
// they are created; a command whose window is missing says that it is not available.
struct MainWindowLinks {
  // The catalogue in full mode, preset with the job's sheet; false when the user cancelled.
  std::function<bool(SheetChoice&)> chooseSheet;
  std::function<void()> showRemainders;
  std::function<void()> showAbout;
  // The viewer after a successful preparation: runs the optimization in the progress window, then
  // shows the layouts (ProgramDir and TargetYield are the main window's).
  std::function<void(const QString& programDir, uint16_t targetYield)> optimizeAndShow;
  // The viewer on the existing layouts (Modify).
  std::function<void(const QString& programDir, uint16_t targetYield)> showViewer;
  std::function<void()> printLayouts;    // "&Print Optimization"
  std::function<void()> printPieceList;  // "Print &List of pieces"
  std::function<void()> printLabels;     // "Print L&abels"
  std::function<void()> setupPrinter;    // "&Setup Printer..."
};

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Builds the window and runs its set-up: settings from settingsFile, the empty job, then
  // "prueba.kpz" from the working folder.
  MainWindow(AppContext& ctx, const QString& settingsFile, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Fields of the form.
  bool Modified = false;
  QString ProgramDir;
  uint16_t TargetYield = 99;

  MainWindowLinks links;

  // Job operations.
  void ClearJob();
  void SetJobFile(const std::string& name);
  void StoreJob();
  void ShowJob();
  void SaveJob(const std::string& name);
  void LoadJob(const std::string& name);

  // Command handlers (each shows its own errors and stops).
  void Nuevo1Click();
  void Abrir1Click();
  void SpeedButton11Click();
  void Grabar1Click();
  void RecentFileClick(int slot);  // Fileuno .. FileCinco, slots 1..5
  void Salida1Click();
  void SpeedButton10Click();
  void MostrarPieza1Click();
  void Calcular1Click();
  void Mostrar1Click();
  void Imprimir1Click();
  void Resumen1Click();
  void Etiquetas1Click();
  void Impresora1Click();
  void Residuos1Click();
  void About1Click();

  // The date form the window uses (the locale's short form with a four-digit year).
  const DateStyle& dateStyle() const { return dateStyle_; }
  void setDateStyle(const DateStyle& style);
  // The Optimize and Modify commands' state (toolbar button and menu item together).
  bool optimizeEnabled() const;
  bool modifyEnabled() const;
  void setOptimizeEnabled(bool on);
  void setModifyEnabled(bool on);
  // The save-file dialog preset with the job's file; empty when cancelled.
  QString askSaveFileName();

  // Controls, under their form names.
  QFrame* Panel1 = nullptr;  // toolbar panel
  QFrame* Panel2 = nullptr;  // client panel
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit4 = nullptr;
  std::array<QLineEdit*, 7> Ed{};  // Ed1..Ed7
  PieceGrid* Grid = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QSpinBox* SpinEdit2 = nullptr;
  QLabel* LabelFileName = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* SpeedButton11 = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  QToolButton* SpeedButton5 = nullptr;
  QToolButton* SpeedButton8 = nullptr;
  QToolButton* SpeedButton9 = nullptr;
  QToolButton* SpeedButton6 = nullptr;
  QToolButton* SpeedButton7 = nullptr;
  QToolButton* SpeedButton10 = nullptr;
  QAction* Nuevo1 = nullptr;
  QAction* Abrir1 = nullptr;
  QAction* Grabar1 = nullptr;
  QAction* Grabar2 = nullptr;
  QAction* Imprimir1 = nullptr;
  QAction* Resumen1 = nullptr;
  QAction* Etiquetas1 = nullptr;
  QAction* Impresora1 = nullptr;
  std::array<QAction*, 5> RecentEntries{};  // Fileuno, filedos, FileTres, filecuatro, FileCinco
  QAction* linea = nullptr;
  QAction* Salida1 = nullptr;
  QAction* Mostrar1 = nullptr;
  QAction* Calcular1 = nullptr;
  QAction* MostrarPieza1 = nullptr;
  QAction* Residuos1 = nullptr;
  QAction* About1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;                // FormClose
  bool event(QEvent* e) override;                          // FormActivate
  bool eventFilter(QObject* watched, QEvent* e) override;  // FormKeyDown
  void showEvent(QShowEvent* e) override;

 private:
  void buildWindow();
  void setUp();
  void showRecentFiles();
  // Puts a job's file at the top of the File menu's recent entries (and in the settings file).
  void rememberRecentFile(const std::string& name);
  void GridKeyDown(bool shift);  // the F5 movement
  void GridExit();
  void Edit2Exit();
  void Edit1Change() { Modified = true; }
  void SpinEdit1Change(int value);
  void SpinEdit2Change(int value);
  void focusChanged(QWidget* old, QWidget* now);
  bool askSaveFirst();  // the New/Open question; false when the command must stop
  template <typename F>
  void command(F&& f);
  void notAvailable(const char* what);
  int currentYear() const;
  char decimalSeparator() const;

  AppContext& ctx_;
  ProgramSettings settings_;
  DateStyle dateStyle_;
  bool centred_ = false;
};

}  // namespace qv::gui
