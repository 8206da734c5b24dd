// The desktop program.

#include <QApplication>

#include "gui/app/application.h"
#include "gui/app/settings.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qv::gui::Program program(qv::gui::settingsFilePath());
  return program.run();
}
