#pragma once

// The desktop program's language: the core's texts looked up in the translation installed into the
// application (QCoreApplication::translate), numbers with the system's decimal separator, and the
// translation itself, chosen at start-up from the settings file or the system's locale.

#include <QLocale>
#include <QString>
#include <memory>
#include <string>

#include "core/base/language.h"

class QTranslator;

namespace qv::gui {

class QtLanguage final : public Language {
 public:
  // The decimal separator is that of `numbers` (the system's locale unless another is given).
  explicit QtLanguage(const QLocale& numbers = QLocale::system());
  [[nodiscard]] std::string translate(const char* context, const char* source) const override;
  [[nodiscard]] char decimalPoint() const override;

 private:
  char decimalPoint_ = '.';
};

// The compiled translation of the program's texts for `code` ("en", "es"), as a resource name
// (":/i18n/quorvane_es.qm").
[[nodiscard]] QString translationResource(const std::string& code);
// Loads the program's translation of `code` into `translator` (not installed); false when there is
// none.
[[nodiscard]] bool loadTranslation(QTranslator& translator, const std::string& code);

// The program's translation installed into the running application: its own texts, and for Spanish
// also Qt's (qtbase_es.qm from Qt's translations folder, when it is there: the standard buttons and
// dialogs). Removed again when replaced or destroyed.
class ProgramTranslation {
 public:
  ProgramTranslation();
  ~ProgramTranslation();
  ProgramTranslation(const ProgramTranslation&) = delete;
  ProgramTranslation& operator=(const ProgramTranslation&) = delete;

  // Installs the translation of `code` ("en" or "es") in place of the one installed before; empty
  // (or anything else) installs none, so that every text is as written. False when the program's own
  // translation cannot be loaded (nothing is installed then).
  bool install(const std::string& code);
  void remove();
  // The code of the installed translation; empty when none is.
  [[nodiscard]] const std::string& code() const { return code_; }
  // Whether Qt's own translation was found and installed with it.
  [[nodiscard]] bool hasQtTranslation() const { return qtTranslator_ != nullptr; }

 private:
  std::string code_;
  std::unique_ptr<QTranslator> programTranslator_;
  std::unique_ptr<QTranslator> qtTranslator_;
};

// The start of the desktop program's language: the translation the settings file's "Language" names,
// else the system's (chosenTranslation of `localeName`: none for the C locale), installed into the
// application. Returns the installed code (empty: none). Also keeps the C library's number format
// ("C" for LC_NUMERIC, which QApplication sets from the environment) so that the core's printf
// formatting writes a point; the separator the user reads comes from QtLanguage::decimalPoint.
std::string startProgramLanguage(ProgramTranslation& translation, const std::string& settingsFile,
                                 const std::string& localeName = messagesLocaleName());

// Sets the C library's LC_NUMERIC back to "C" (QApplication sets every category from the
// environment on Unix).
void keepPointInFormattedNumbers();

}  // namespace qv::gui
