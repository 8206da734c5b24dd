/*
 * Takes the configuration folder straight from the environment and falls back on Qt's standard
 * paths when the variable is empty or relative.
 */
#include "gui/app/settings.h"

#include <QDir>
#include <QStandardPaths>

namespace qv::gui {

QString settingsFilePath() {
  QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
    folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  QDir().mkpath(folder);
  return QDir(folder).filePath(QString::fromLatin1(kSettingsFileName));
}

}  // namespace qv::gui
