/*
 * Supplies the program's own words and number format, and works out which translation to use.
 * Language is the plain form: texts come back as written in the source, and decimal() takes its
 * separator from decimalPoint(). The remaining functions turn a setting or a locale name into a
 * translation code.
 */
#include "core/base/language.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace qv {

std::string Language::translate(const char*, const char* source) const { return source; }

char Language::decimalPoint() const { return '.'; }

std::string Language::decimal(double value, int decimals) const {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  // With ',' as separator, 95.5 to two decimals becomes "95,50".
  if (const char separator = decimalPoint(); separator != '.') {
    if (const auto point = text.find('.'); point != std::string::npos) text[point] = separator;
  }
  return text;
}

const Language& programWords() {
  static const Language words;
  return words;
}

std::string translationCode(const std::string& code) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t begin = 0, end = code.size();
  while (begin < end && blank(code[begin])) ++begin;
  while (end > begin && blank(code[end - 1])) --end;
  std::string word = code.substr(begin, end - begin);
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word == kEnglish || word == kSpanish ? word : std::string();
}

// A recognised setting wins; anything else falls through to the locale. "es_MX.UTF-8" is cut to
// "es", while "C", "POSIX" or no name gives "", no choice.
std::string chosenTranslation(const std::string& setting, const std::string& localeName) {
  if (std::string chosen = translationCode(setting); !chosen.empty()) return chosen;
  // language[_territory][.codeset][@modifier]
  const std::string language = localeName.substr(0, localeName.find_first_of("_.@"));
  if (language.empty() || language == "C" || language == "POSIX") return {};
  return translationCode(language) == kSpanish ? kSpanish : kEnglish;
}

std::string messagesLocaleName() {
  // The first variable that is set and not empty decides.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return value;
  return "C";
}

}  // namespace qv
