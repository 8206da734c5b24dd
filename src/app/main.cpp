// The desktop program.

#include <QApplication>

#include "app/application.h"
#include "app/settings.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qv::gui::Program program(qv::gui::settingsFilePath());
  return program.run();
}
