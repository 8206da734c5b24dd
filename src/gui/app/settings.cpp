#include "gui/app/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

#include "core/base/errors.h"

namespace qv::gui {

namespace {

const QString kShowPieceNumbersKey = QStringLiteral("Brendolin/Mostrar Numero de Pieza");
const QString kTargetYieldKey = QStringLiteral("Brendolin/Porcentaje de Optimizacion");
QString recentFileKey(int slot) { return QStringLiteral("Recent Files/%1").arg(slot); }

// Writes what was set to the file at once.
void flush(QSettings& ini, const QString& fileName) {
  ini.sync();
  if (ini.status() != QSettings::NoError) throw IoError(fileName.toStdString(), "the settings file cannot be written");
}

}  // namespace

QString settingsFilePath() {
  QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
    folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  QDir().mkpath(folder);
  return QDir(folder).filePath(QStringLiteral("KORVO.ini"));
}

bool ProgramSettings::showPieceNumbers() const {
  QSettings ini(fileName_, QSettings::IniFormat);
  bool ok = false;
  const int value = ini.value(kShowPieceNumbersKey).toString().trimmed().toInt(&ok);
  return ok ? value != 0 : true;
}

int ProgramSettings::targetYield() const {
  QSettings ini(fileName_, QSettings::IniFormat);
  bool ok = false;
  const int value = ini.value(kTargetYieldKey, QStringLiteral("99")).toString().trimmed().toInt(&ok);
  return ok ? std::clamp(value, kMinTargetYield, kMaxTargetYield) : kMaxTargetYield;
}

std::array<std::string, kRecentFileSlots> ProgramSettings::recentFiles() const {
  QSettings ini(fileName_, QSettings::IniFormat);
  std::array<std::string, kRecentFileSlots> names;
  for (int slot = 1; slot <= kRecentFileSlots; ++slot)
    names[static_cast<std::size_t>(slot - 1)] =
        ini.value(recentFileKey(slot)).toString().left(kRecentFileNameLength).toStdString();
  return names;
}

void ProgramSettings::write(const QString& key, const QString& value) const {
  QSettings ini(fileName_, QSettings::IniFormat);
  ini.setValue(key, value);
  flush(ini, fileName_);
}

void ProgramSettings::writeShowPieceNumbers(bool show) const {
  write(kShowPieceNumbersKey, show ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProgramSettings::writeTargetYield(int percent) const { write(kTargetYieldKey, QString::number(percent)); }

void ProgramSettings::writeRecentFiles(const std::array<std::string, kRecentFileSlots>& names) const {
  QSettings ini(fileName_, QSettings::IniFormat);
  for (int slot = 1; slot <= kRecentFileSlots; ++slot)
    ini.setValue(recentFileKey(slot), QString::fromStdString(names[static_cast<std::size_t>(slot - 1)]));
  flush(ini, fileName_);
}

}  // namespace qv::gui
