#pragma once

// The commands that draw (print, export --svg) do so without a window; their fonts still need an
// application object. Only built with the desktop program's printing.

#include <QGuiApplication>
#include <memory>

namespace qv::cli {

// A Qt GUI application on the offscreen platform (unless QT_QPA_PLATFORM names another), or none
// when one is already running.
std::unique_ptr<QGuiApplication> startWindowlessApplication();

}  // namespace qv::cli
