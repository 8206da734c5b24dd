/*
 * Checks how the program picks its translation and how it formats numbers. Tables of cases cover
 * the choice from setting and locale and the order of the environment variables; a small subclass
 * covers the decimal separator.
 */
#include "core/base/language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace qv {
namespace {

// A known setting wins, whatever its case or outer spaces: " ES " gives "es", but "e s" is
// unknown. An unknown or empty setting falls back to the locale, where Spanish gives "es", another
// language "en", and C, POSIX or an empty name nothing.
TEST(Language, TheSettingChoosesElseTheSystemsLocaleAndTheCLocaleHasNoTranslation) {
  struct Case {
    const char* setting;
    const char* locale;
    const char* chosen;
  };
  const Case cases[] = {
      {"", "C", ""},
      {"", "POSIX", ""},
      {"", "C.UTF-8", ""},
      {"", "", ""},
      {"", "es_ES.UTF-8", "es"},
      {"", "es_MX", "es"},
      {"", "es", "es"},
      {"", "es_AR.ISO-8859-1@euro", "es"},
      {"", "en_US.UTF-8", "en"},
      {"", "de_DE.UTF-8", "en"},
      {"", "fr", "en"},
      {"", "est_EE", "en"},  // not Spanish for starting with "es"
      {"es", "C", "es"},
      {"en", "C", "en"},
      {"en", "es_ES.UTF-8", "en"},
      {"es", "de_DE.UTF-8", "es"},
      {" ES ", "C", "es"},
      {"fr", "C", ""},  // an unknown choice is no choice
      {"fr", "es_CL.UTF-8", "es"},
      {"spanish", "en_GB", "en"},
      {"e s", "C", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chosenTranslation(c.setting, c.locale), c.chosen) << '"' << c.setting << "\", " << c.locale;
}

// Sets an environment variable for one test, restoring it afterwards.
class ScopedVariable {
 public:
  // The old value is copied because setenv may invalidate the pointer from getenv. A null `value`
  // unsets the variable, while "" sets it to empty. `name` is kept as a pointer and must outlive
  // the object.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* before = std::getenv(name)) before_ = before;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (before_)
      ::setenv(name_, before_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty means the variable was not set, which differs from set to "", so the destructor can
  // restore either state.
  std::optional<std::string> before_;
};

TEST(Language, TheMessagesLocaleIsLcAllElseLcMessagesElseLang) {
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    const char* name;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "C"},
      {nullptr, nullptr, "es_ES.UTF-8", "es_ES.UTF-8"},
      {nullptr, "en_GB.UTF-8", "es_ES.UTF-8", "en_GB.UTF-8"},
      {"es_MX", "en_GB.UTF-8", "de_DE", "es_MX"},
      {"", "", "fr_FR", "fr_FR"},  // set but empty counts as not set
  };
  for (const Case& c : cases) {
    // These live for one pass of the loop, so each case starts from the real environment.
    const ScopedVariable all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
    EXPECT_EQ(messagesLocaleName(), c.name);
  }
}

class CommaWords : public Language {
 public:
  char decimalPoint() const override { return ','; }
};

TEST(Language, TheDecimalSeparatorAppliesToTheNumberAlone) {
  const CommaWords comma;
  // Rounding comes first, 63.4149 to 63.41, then the separator is replaced; with 0 decimals there
  // is none to replace.
  EXPECT_EQ(comma.decimal(63.4149, 2), "63,41");
  EXPECT_EQ(comma.decimal(-0.5, 1), "-0,5");
  EXPECT_EQ(comma.decimal(12.0, 0), "12");
  EXPECT_EQ(programWords().decimal(63.4149, 2), "63.41");
  EXPECT_EQ(programWords().translate("RunTexts", "Sheet"), "Sheet");
}

}  // namespace
}  // namespace qv
