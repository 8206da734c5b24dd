/*
 * Reads and writes single settings in an INI file, with no copy kept between calls: each getter
 * reads the file afresh, so it returns what the file holds at that moment. Getters replace a
 * missing value by a default and bring numbers into their range. Setters read the whole file,
 * change their own keys and write everything back, which carries the other sections and keys
 * along. Numbers are stored as given, so their limits are applied on the way in from the file, not
 * on the way out.
 */
#include "core/model/settingsfile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/base/inifile.h"
#include "core/base/language.h"

namespace qv {

namespace {

// These section and key texts are the file's format. Changing one makes existing files read as if
// the setting were missing, and the default takes over.
constexpr const char* kMainSection = "Brendolin";
constexpr const char* kShowPieceNumbersKey = "Mostrar Numero de Pieza";
constexpr const char* kTargetYieldKey = "Porcentaje de Optimizacion";
constexpr const char* kRecentSection = "Recent Files";
constexpr const char* kNewSection = "Quorvane";
constexpr const char* kPlanSecondsKey = "Fewest Sheets Seconds";
constexpr const char* kSearchThreadsKey = "Search Threads";
constexpr const char* kOffcutLengthKey = "Offcut Minimum Length";
constexpr const char* kOffcutWidthKey = "Offcut Minimum Width";
constexpr const char* kUseRemaindersKey = "Use Stored Remainders";
constexpr const char* kStandardSheetsKey = "Also Half and Standard Sheets";
constexpr const char* kLanguageKey = "Language";

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(const std::string& text, int count) {
  // i counts bytes, n characters. Bytes of the form 10xxxxxx continue a character, so the inner
  // loop takes them along and the cut never splits one: "año" cut to 2 characters gives "añ", 3
  // bytes.
  std::size_t i = 0;
  for (int n = 0; i < text.size() && n < count; ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return text.substr(0, i);
}

// The fallback that marks a missing number. It is the lowest int, outside the range of every
// setting here, so a stored 0 stays distinct from no value. It is written as a subtraction because
// 2147483648 does not fit an int.
constexpr int kNotANumber = -2147483647 - 1;

}  // namespace

std::string defaultSettingsPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // The absolute-path test comes before use, so a relative or empty value falls through to HOME
  // and does not depend on the current directory.
  if (xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute())
    return (std::filesystem::path(xdg) / kSettingsFileName).string();
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return {};
  return (std::filesystem::path(home) / ".config" / kSettingsFileName).string();
}

bool SettingsFile::showPieceNumbers() const {
  const int value = IniFile::read(fileName_).getInt(kMainSection, kShowPieceNumbersKey, kNotANumber);
  // The marker is tested first because a missing value means true here, unlike in choice, where
  // the fallback 0 makes it false.
  return value == kNotANumber || value != 0;
}

int SettingsFile::targetYield() const {
  const int value = IniFile::read(fileName_).getInt(kMainSection, kTargetYieldKey, kNotANumber);
  // A stored 50 gives 90 and 120 gives 99; only a missing number takes the default.
  return value == kNotANumber ? kMaxTargetYield : std::clamp(value, kMinTargetYield, kMaxTargetYield);
}

std::array<std::string, kRecentFileSlots> SettingsFile::recentFiles() const {
  const IniFile ini = IniFile::read(fileName_);
  std::array<std::string, kRecentFileSlots> names;
  for (int slot = 1; slot <= kRecentFileSlots; ++slot)
    names[static_cast<std::size_t>(slot - 1)] =
        firstCharacters(ini.getString(kRecentSection, std::to_string(slot)), kRecentFileNameLength);
  return names;
}

namespace {

// The fallback is returned without clamping, so callers must pass one within low..high. With
// 1..3600 and fallback 10, a stored 0 gives 1, 5000 gives 3600 and no number gives 10.
int limitedNumber(const std::string& fileName, const char* key, int fallback, int low, int high) {
  const int value = IniFile::read(fileName).getInt(kNewSection, key, kNotANumber);
  return value == kNotANumber ? fallback : std::clamp(value, low, high);
}

void writeNumber(const std::string& fileName, const char* key, int value) {
  IniFile ini = IniFile::read(fileName);
  ini.setInt(kNewSection, key, value);
  ini.write(fileName);
}

// A whole number, non-zero true; false when missing or not a whole number.
bool choice(const std::string& fileName, const char* key) {
  const int value = IniFile::read(fileName).getInt(kNewSection, key, 0);
  return value != 0;
}

void writeChoice(const std::string& fileName, const char* key, bool on) {
  IniFile ini = IniFile::read(fileName);
  ini.setBool(kNewSection, key, on);
  ini.write(fileName);
}

}  // namespace

int SettingsFile::planSeconds() const {
  return limitedNumber(fileName_, kPlanSecondsKey, kDefaultPlanSeconds, 1, kMaxPlanSeconds);
}

int SettingsFile::searchThreads() const { return limitedNumber(fileName_, kSearchThreadsKey, 0, 0, 256); }

int SettingsFile::offcutMinimumLength() const {
  return limitedNumber(fileName_, kOffcutLengthKey, kDefaultOffcutSide, 1, 65535);
}

int SettingsFile::offcutMinimumWidth() const {
  return limitedNumber(fileName_, kOffcutWidthKey, kDefaultOffcutSide, 1, 65535);
}

void SettingsFile::writePlanSeconds(int seconds) const { writeNumber(fileName_, kPlanSecondsKey, seconds); }

void SettingsFile::writeSearchThreads(int threads) const { writeNumber(fileName_, kSearchThreadsKey, threads); }

void SettingsFile::writeOffcutMinimum(int length, int width) const {
  IniFile ini = IniFile::read(fileName_);
  // Both sides go into one read and one write, so the file never holds a new length with an old
  // width.
  ini.setInt(kNewSection, kOffcutLengthKey, length);
  ini.setInt(kNewSection, kOffcutWidthKey, width);
  ini.write(fileName_);
}

bool SettingsFile::planUsesRemainders() const { return choice(fileName_, kUseRemaindersKey); }

bool SettingsFile::planUsesStandardSheets() const { return choice(fileName_, kStandardSheetsKey); }

void SettingsFile::writePlanUsesRemainders(bool use) const { writeChoice(fileName_, kUseRemaindersKey, use); }

void SettingsFile::writePlanUsesStandardSheets(bool use) const { writeChoice(fileName_, kStandardSheetsKey, use); }

std::string SettingsFile::language() const {
  return translationCode(IniFile::read(fileName_).getString(kNewSection, kLanguageKey));
}

void SettingsFile::writeLanguage(const std::string& code) const {
  IniFile ini = IniFile::read(fileName_);
  // The code passes through translationCode here and again in language(), so hand-edited values
  // are held to the same codes.
  ini.setString(kNewSection, kLanguageKey, translationCode(code));
  ini.write(fileName_);
}

void SettingsFile::writeShowPieceNumbers(bool show) const {
  IniFile ini = IniFile::read(fileName_);
  ini.setBool(kMainSection, kShowPieceNumbersKey, show);
  ini.write(fileName_);
}

void SettingsFile::writeTargetYield(int percent) const {
  IniFile ini = IniFile::read(fileName_);
  ini.setInt(kMainSection, kTargetYieldKey, percent);
  ini.write(fileName_);
}

void SettingsFile::writeRecentFiles(const std::array<std::string, kRecentFileSlots>& names) const {
  IniFile ini = IniFile::read(fileName_);
  // Every slot is written, empty names included, so a shorter list overwrites older entries. Names
  // are stored whole; recentFiles cuts them.
  for (int slot = 1; slot <= kRecentFileSlots; ++slot)
    ini.setString(kRecentSection, std::to_string(slot), names[static_cast<std::size_t>(slot - 1)]);
  ini.write(fileName_);
}

}  // namespace qv
