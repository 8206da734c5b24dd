#include "gui/app/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

#include "core/base/errors.h"

namespace qv::gui {

namespace {
const QString kShowPieceKey = QStringLiteral("Brendolin/Mostrar Numero de Pieza");
const QString kYieldKey = QStringLiteral("Brendolin/Porcentaje de Optimizacion");
QString recentKey(int slot) { return QStringLiteral("Recent Files/%1").arg(slot); }
}  // namespace

QString settingsFilePath() {
  QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
    folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  QDir().mkpath(folder);
  return QDir(folder).filePath(QStringLiteral("KORVO.ini"));
}

bool ProgramSettings::showPieceNumber() const {
  QSettings s(fileName_, QSettings::IniFormat);
  bool ok = false;
  const int v = s.value(kShowPieceKey).toString().trimmed().toInt(&ok);
  return ok ? v != 0 : true;
}

int ProgramSettings::targetYield() const {
  QSettings s(fileName_, QSettings::IniFormat);
  bool ok = false;
  const int v = s.value(kYieldKey, QStringLiteral("99")).toString().trimmed().toInt(&ok);
  return ok ? std::clamp(v, kMinTargetYield, kMaxTargetYield) : kMaxTargetYield;
}

std::array<std::string, 5> ProgramSettings::recentFiles() const {
  QSettings s(fileName_, QSettings::IniFormat);
  std::array<std::string, 5> out;
  for (int slot = 1; slot <= 5; ++slot)
    out[static_cast<std::size_t>(slot - 1)] = s.value(recentKey(slot)).toString().left(80).toStdString();
  return out;
}

void ProgramSettings::write(const QString& key, const QString& value) const {
  QSettings s(fileName_, QSettings::IniFormat);
  s.setValue(key, value);
  s.sync();
  if (s.status() != QSettings::NoError) throw IoError(fileName_.toStdString(), "the settings file cannot be written");
}

void ProgramSettings::writeShowPieceNumber(bool show) const {
  write(kShowPieceKey, show ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProgramSettings::writeTargetYield(int percent) const { write(kYieldKey, QString::number(percent)); }

void ProgramSettings::writeRecentFiles(const std::array<std::string, 5>& names) const {
  QSettings s(fileName_, QSettings::IniFormat);
  for (int slot = 1; slot <= 5; ++slot)
    s.setValue(recentKey(slot), QString::fromStdString(names[static_cast<std::size_t>(slot - 1)]));
  s.sync();
  if (s.status() != QSettings::NoError) throw IoError(fileName_.toStdString(), "the settings file cannot be written");
}

}  // namespace qv::gui
