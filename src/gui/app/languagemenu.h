#pragma once

// The choice of the program's language: a submenu with "English", "Español" (each always in its own
// language) and the system's language, checked as the settings file has it. A choice is written into
// the settings file ("Language" in section "Quorvane") and applies from the next start, which a box
// says in the language chosen.

#include <QMenu>
#include <string>

#include "core/model/settingsfile.h"

class QAction;

namespace qv::gui {

class UiDialogs;

class LanguageMenu : public QMenu {
  Q_OBJECT
 public:
  LanguageMenu(const std::string& settingsFile, UiDialogs& dialogs, QWidget* parent = nullptr);

  // Writes the choice ("en", "es", or empty for the system's language) and says when it applies.
  void choose(const std::string& code);

 private:
  void showChoice();

  SettingsFile settings_;
  UiDialogs& dialogs_;
  QAction* englishLanguageAction = nullptr;
  QAction* spanishLanguageAction = nullptr;
  QAction* systemLanguageAction = nullptr;
};

// The sentence that says the language changes at the next start, in the language of `code` ("en",
// "es"; empty: the system's, as it is chosen at start-up).
QString nextStartNotice(const std::string& code);

}  // namespace qv::gui
