#pragma once

// The program's settings file KORVO.ini: section "Brendolin" (piece numbers in the drawings, target
// yield) and section "Recent Files" (slots 1 to 5). Every read falls back to its default; every
// write is flushed at once and raises IoError when the file cannot be written.

#include <QString>
#include <array>
#include <string>

namespace qv::gui {

inline constexpr int kMinTargetYield = 90;
inline constexpr int kMaxTargetYield = 99;
inline constexpr int kRecentFileSlots = 5;
inline constexpr int kRecentFileNameLength = 80;

// KORVO.ini in the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config); the folder is
// created when it is missing.
QString settingsFilePath();

class ProgramSettings {
 public:
  explicit ProgramSettings(QString fileName) : fileName_(std::move(fileName)) {}
  const QString& fileName() const { return fileName_; }

  // "Mostrar Numero de Pieza": a whole number, non-zero is true; missing or not a number: true.
  bool showPieceNumbers() const;
  // "Porcentaje de Optimizacion" limited to 90..99; missing or not a whole number: 99.
  int targetYield() const;
  // Keys "1" to "5" of "Recent Files", each cut to its first 80 characters; missing: empty.
  std::array<std::string, kRecentFileSlots> recentFiles() const;

  void writeShowPieceNumbers(bool show) const;
  void writeTargetYield(int percent) const;
  void writeRecentFiles(const std::array<std::string, kRecentFileSlots>& names) const;

 private:
  void write(const QString& key, const QString& value) const;
  QString fileName_;
};

}  // namespace qv::gui
