#include "gui/common/language.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>

#include "core/model/settingsfile.h"

// The translations are an object library of the build (translations/CMakeLists.txt) inside the
// static GUI library: naming its initializer keeps the linker from leaving it out. (At global scope:
// the initializer is declared in the namespace of its caller.)
static void initTranslationResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(quorvane_translations_translations);
    return true;
  }();
  (void)done;
}

namespace qv::gui {

QtLanguage::QtLanguage(const QLocale& numbers) {
  const QString point = numbers.decimalPoint();
  decimalPoint_ = point == QStringLiteral(",") ? ',' : '.';
}

std::string QtLanguage::translate(const char* context, const char* source) const {
  return QCoreApplication::translate(context, source).toStdString();
}

char QtLanguage::decimalPoint() const { return decimalPoint_; }

QString translationResource(const std::string& code) {
  return QStringLiteral(":/i18n/quorvane_%1.qm").arg(QString::fromStdString(code));
}

bool loadTranslation(QTranslator& translator, const std::string& code) {
  const std::string known = translationCode(code);
  if (known.empty()) return false;
  initTranslationResources();
  return translator.load(translationResource(known));
}

ProgramTranslation::ProgramTranslation() = default;

ProgramTranslation::~ProgramTranslation() { remove(); }

bool ProgramTranslation::install(const std::string& code) {
  remove();
  const std::string chosen = translationCode(code);
  if (chosen.empty()) return true;
  auto program = std::make_unique<QTranslator>();
  if (!loadTranslation(*program, chosen)) return false;
  // Qt's own texts (the standard buttons, the file dialog) are English as written.
  if (chosen == kSpanish) {
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      qtTranslator_ = std::move(qt);
  }
  // The translator installed last is asked first: the program's own words win over Qt's.
  if (qtTranslator_) QCoreApplication::installTranslator(qtTranslator_.get());
  programTranslator_ = std::move(program);
  QCoreApplication::installTranslator(programTranslator_.get());
  code_ = chosen;
  return true;
}

void ProgramTranslation::remove() {
  // Once the application is gone its translators are too.
  if (QCoreApplication::instance() != nullptr) {
    if (programTranslator_) QCoreApplication::removeTranslator(programTranslator_.get());
    if (qtTranslator_) QCoreApplication::removeTranslator(qtTranslator_.get());
  }
  programTranslator_.reset();
  qtTranslator_.reset();
  code_.clear();
}

void keepPointInFormattedNumbers() { std::setlocale(LC_NUMERIC, "C"); }

std::string startProgramLanguage(ProgramTranslation& translation, const std::string& settingsFile,
                                 const std::string& localeName) {
  keepPointInFormattedNumbers();
  // A missing or unreadable settings file reads as no choice: the system's language.
  const std::string setting = SettingsFile(settingsFile).language();
  if (!translation.install(chosenTranslation(setting, localeName))) translation.remove();
  return translation.code();
}

}  // namespace qv::gui
