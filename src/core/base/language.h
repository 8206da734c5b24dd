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

// The translations the program has, by the code that names them in the settings file, on the batch
// command's line and in the translation files' names (translations/quorvane_<code>.ts).
inline constexpr const char* kEnglish = "en";
inline constexpr const char* kSpanish = "es";

// "en" or "es" when `code` names one of the translations (in any case, blanks around it ignored);
// empty for anything else.
[[nodiscard]] std::string translationCode(const std::string& code);

// The translation the program's texts are shown in: the one `setting` names ("en" or "es": the
// settings file's choice, or the batch command's --language), else the system's: Spanish for a
// Spanish locale (`es`, `es_ES.UTF-8`, `es_MX` ...), none (empty: every text as written) for the C and
// POSIX locales and an unset one, English for every other locale.
[[nodiscard]] std::string chosenTranslation(const std::string& setting, const std::string& localeName);

// The locale of the program's messages as the environment names it: LC_ALL, else LC_MESSAGES, else
// LANG (the first one set and not empty); "C" when none is.
[[nodiscard]] std::string messagesLocaleName();

}  // namespace qv
