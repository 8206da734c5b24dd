#include "core/base/language.h"

#include <cstdio>

namespace qv {

std::string Language::translate(const char*, const char* source) const { return source; }

char Language::decimalPoint() const { return '.'; }

std::string Language::decimal(double value, int decimals) const {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (const char separator = decimalPoint(); separator != '.') {
    if (const auto point = text.find('.'); point != std::string::npos) text[point] = separator;
  }
  return text;
}

const Language& programWords() {
  static const Language words;
  return words;
}

}  // namespace qv
