/*
 * Offers the languages as checkable entries and stores the one picked through the settings object,
 * without touching the texts already on screen. A click runs choose(), which writes the code, sets
 * the check mark from the settings again and then shows the notice built by nextStartNotice().
 */
#include "gui/app/languagemenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QTranslator>
#include <exception>

#include "core/base/language.h"
#include "gui/common/dialogs.h"
#include "gui/common/language.h"

namespace qv::gui {

namespace {

// Has to stay equal to the context in the macro below: that macro only marks the text for
// extraction, and the lookups find it by context and source text together.
const char* const kNoticeContext = "qv::gui::LanguageMenu";
const char* const kNotice =
    QT_TRANSLATE_NOOP("qv::gui::LanguageMenu", "The language changes the next time Quorvane starts.");

}  // namespace

QString nextStartNotice(const std::string& code) {
  const std::string chosen = chosenTranslation(code, messagesLocaleName());
  // With no translation chosen, the source text is itself the notice, in English.
  if (chosen.empty()) return QString::fromUtf8(kNotice);
  // The translation of the language chosen, which need not be the one installed.
  QTranslator translator;
  if (loadTranslation(translator, chosen)) {
    const QString text = translator.translate(kNoticeContext, kNotice);
    if (!text.isEmpty()) return text;
  }
  return QCoreApplication::translate(kNoticeContext, kNotice);
}

LanguageMenu::LanguageMenu(const std::string& settingsFile, UiDialogs& dialogs, QWidget* parent)
    : QMenu(tr("&Language"), parent), settings_(settingsFile), dialogs_(dialogs) {
  setObjectName(QStringLiteral("languageMenu"));
  // An action group is exclusive by default, so showChoice() need only check one entry and the
  // others are cleared.
  auto* group = new QActionGroup(this);
  auto entry = [&](const char* name, const QString& text, const char* code) {
    QAction* a = addAction(text, this, [this, code] { choose(code); });
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
    group->addAction(a);
    return a;
  };
  // Each language's own name, whatever the language shown.
  englishLanguageAction = entry("englishLanguageAction", QStringLiteral("&English"), kEnglish);
  spanishLanguageAction = entry("spanishLanguageAction", QStringLiteral("Es&pañol"), kSpanish);
  addSeparator();
  systemLanguageAction = entry("systemLanguageAction", tr("&System language"), "");
  showChoice();
}

void LanguageMenu::choose(const std::string& code) {
  try {
    settings_.writeLanguage(code);
  } catch (const std::exception& e) {
    dialogs_.showException(e);
    // The click has already moved the check mark, so after a failed write it is set again from
    // what the settings report.
    showChoice();
    return;
  }
  showChoice();
  dialogs_.message(nextStartNotice(code).toStdString(), MsgIcon::Information, MsgButtons::Ok);
}

// A code other than the two known ones, the empty one included, checks the system entry.
// setChecked() does not emit triggered(), so choose() is not run again from here.
void LanguageMenu::showChoice() {
  const std::string code = settings_.language();
  (code == kEnglish   ? englishLanguageAction
   : code == kSpanish ? spanishLanguageAction
                      : systemLanguageAction)
      ->setChecked(true);
}

}  // namespace qv::gui
