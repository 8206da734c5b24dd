#pragma once

// What every window is given: the session it works on and the dialogs it asks through.

#include "core/model/session.h"
#include "gui/common/dialogs.h"

namespace qv::gui {

struct AppContext {
  Session& session;
  UiDialogs& dialogs;
};

}  // namespace qv::gui
