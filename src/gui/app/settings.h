#pragma once

// Where the desktop program keeps its settings file KORVO.ini; the file itself is read and written by
// the core's SettingsFile (core/model/settingsfile.h), which the batch command shares.

#include <QString>

#include "core/model/settingsfile.h"

namespace qv::gui {

// KORVO.ini in the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config); the folder is
// created when it is missing.
QString settingsFilePath();

}  // namespace qv::gui
