#pragma once

// The program's settings file KORVO.ini, shared by the desktop program and the batch command:
// section "Brendolin" (piece numbers in the drawings, target yield) and section "Recent Files"
// (slots 1 to 5), in the plain INI form of existing installations (keys with their blanks). Every
// read falls back to its default, whatever the file holds; every write replaces the file safely,
// keeps the sections and keys it does not know, and raises IoError when the file cannot be written.

#include <array>
#include <string>

namespace qv {

inline constexpr const char* kSettingsFileName = "KORVO.ini";
inline constexpr int kMinTargetYield = 90;
inline constexpr int kMaxTargetYield = 99;
inline constexpr int kRecentFileSlots = 5;
inline constexpr int kRecentFileNameLength = 80;  // characters
inline constexpr int kDefaultPlanSeconds = 10;    // the fewest-sheets plan's time limit
inline constexpr int kMaxPlanSeconds = 3600;
inline constexpr int kDefaultOffcutSide = 300;  // mm: the smallest offcut offered for the store

// KORVO.ini in the user's configuration folder: $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config; empty when neither is known.
std::string defaultSettingsPath();

class SettingsFile {
 public:
  explicit SettingsFile(std::string fileName) : fileName_(std::move(fileName)) {}
  const std::string& fileName() const { return fileName_; }

  // "Mostrar Numero de Pieza": a whole number, non-zero is true; missing or not a number: true.
  bool showPieceNumbers() const;
  // "Porcentaje de Optimizacion" limited to 90..99; missing or not a whole number: 99.
  int targetYield() const;
  // Keys "1" to "5" of "Recent Files", each cut to its first 80 characters; missing: empty.
  std::array<std::string, kRecentFileSlots> recentFiles() const;

  // Section "Quorvane", the settings of the features the older installations do not have:
  // "Fewest Sheets Seconds" limited to 1..3600; missing or not a whole number: 10.
  int planSeconds() const;
  // "Search Threads": the workers of a sheet's search, 0 = one per processor core; limited to
  // 0..256; missing or not a whole number: 0.
  int searchThreads() const;
  // "Offcut Minimum Length" / "Offcut Minimum Width" in mm, limited to 1..65535; missing or not a
  // whole number: 300.
  int offcutMinimumLength() const;
  int offcutMinimumWidth() const;
  // "Use Stored Remainders" / "Also Half and Standard Sheets": what the fewest-sheets plan may cut
  // besides the job's own sheet; a whole number, non-zero is true; missing or not a number: false.
  bool planUsesRemainders() const;
  bool planUsesStandardSheets() const;
  // "Language": the translation the programs show their texts in, "en" or "es" (as translationCode
  // reads it); empty when missing, empty or anything else: the system's language.
  std::string language() const;

  void writeShowPieceNumbers(bool show) const;
  void writeTargetYield(int percent) const;
  void writeRecentFiles(const std::array<std::string, kRecentFileSlots>& names) const;
  void writePlanSeconds(int seconds) const;
  void writeSearchThreads(int threads) const;
  void writeOffcutMinimum(int length, int width) const;
  void writePlanUsesRemainders(bool use) const;      // written as 1 or 0
  void writePlanUsesStandardSheets(bool use) const;  // written as 1 or 0
  // "en", "es", or empty for the system's language (written as an empty value).
  void writeLanguage(const std::string& code) const;

 private:
  std::string fileName_;
};

}  // namespace qv
