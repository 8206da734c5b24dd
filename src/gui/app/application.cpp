#include "app/application.h"

#include <QApplication>

#include "app/aboutbox.h"
#include "mainwindow/main.h"

namespace qv::gui {

Program::Program(const QString& settingsFile) : session_(dialogs_), ctx_{session_, dialogs_} {
  QApplication::setApplicationName(QStringLiteral("Tarvessa"));
  // Named for the platform's help support; no command opens it.
  qApp->setProperty("helpFile", QStringLiteral("C:\\KORVO\\TELMARE.HLP"));

  MainForm = std::make_unique<TMainForm>(ctx_, settingsFile);
  dialogs_.setDefaultParent(MainForm.get());
  AboutBox = std::make_unique<TAboutBox>(ctx_, MainForm.get());

  MainForm->links.showAbout = [this] { AboutBox->exec(); };
}

Program::~Program() = default;

int Program::run() {
  MainForm->show();
  return QApplication::exec();
}

}  // namespace qv::gui
