#pragma once

// The language of the texts the user reads. The core writes its texts in the program's own words and
// asks the language for them where it builds a text: `language.translate("Context", "Text")`, with
// both arguments string literals so that the translation tools find them. The desktop program and
// the batch command pass a language that looks the text up in the chosen translation; without one
// (tests, the C locale) every text is exactly as written.
//
// Numbers the user reads (windows, printed pages) use the language's decimal separator for the
// number alone ("12,50 m2" under a Spanish locale, never the unit's point); files written for other
// programs (CSV, SVG) and the batch command's output keep the point.

#include <string>

namespace qv {

class Language {
 public:
  virtual ~Language() = default;
  // The text in the user's language; `source` (UTF-8, as written in the program) when there is no
  // translation. May hold printf conversions, which the translation keeps in the same order.
  [[nodiscard]] virtual std::string translate(const char* context, const char* source) const;
  // The decimal separator of the numbers the user reads: "." or ",".
  [[nodiscard]] virtual char decimalPoint() const;
  // `value` rounded to `decimals` decimals, written with decimalPoint().
  [[nodiscard]] std::string decimal(double value, int decimals) const;
};

// The program's own words with a decimal point: the language of tests and of the C locale.
[[nodiscard]] const Language& programWords();

}  // namespace qv
