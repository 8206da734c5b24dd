// The batch command's language: --language, else the settings file's choice, else the system's.
// With the desktop program's build the texts are looked up in the program's compiled translation
// (Qt's QTranslator, the resource of translations/CMakeLists.txt); without it they are as written.

#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "core/model/settingsfile.h"

#ifdef QUORVANE_CLI_PRINT
#include <QString>
#include <QTranslator>
#include <QtGlobal>
#endif

#ifdef QUORVANE_CLI_PRINT
// The compiled translations are an object library of the build linked into the command; naming the
// initializer keeps them there. At global scope: it is declared in the namespace of its caller.
static bool initTranslationResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(quorvane_translations_translations);
    return true;
  }();
  return done;
}
#endif

namespace qv::cli {

namespace {

#ifdef QUORVANE_CLI_PRINT
// The texts in a translation; numbers keep the point (the base's decimalPoint).
class TranslatedWords : public Language {
 public:
  bool load(const std::string& code) {
    (void)initTranslationResources();
    return translator_.load(QStringLiteral(":/i18n/quorvane_%1.qm").arg(QString::fromStdString(code)));
  }
  std::string translate(const char* context, const char* source) const override {
    const QString text = translator_.translate(context, source);
    return text.isEmpty() ? std::string(source) : text.toStdString();
  }

 private:
  QTranslator translator_;
};
#endif

}  // namespace

std::unique_ptr<Language> commandLanguage(const std::string& code) {
#ifdef QUORVANE_CLI_PRINT
  if (const std::string chosen = translationCode(code); !chosen.empty()) {
    auto words = std::make_unique<TranslatedWords>();
    if (words->load(chosen)) return words;
  }
#else
  (void)code;
#endif
  return std::make_unique<Language>();
}

std::string chosenCommandLanguage(const std::vector<std::string>& args) {
  std::string asked;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") break;
    if (args[i] == "--language" && i + 1 < args.size()) asked = args[i + 1];
    if (args[i].starts_with("--language=")) asked = args[i].substr(11);
  }
  if (!translationCode(asked).empty()) return translationCode(asked);
  const std::string settings = defaultSettingsPath();
  return chosenTranslation(settings.empty() ? std::string() : SettingsFile(settings).language(), messagesLocaleName());
}

}  // namespace qv::cli
