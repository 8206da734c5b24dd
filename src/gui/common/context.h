#pragma once

// What every window is given: the session it works on and the dialogs it asks through; and what every
// window's greyed-out controls say (gui/common/disabledreason.h).

#include "core/model/session.h"
#include "gui/common/dialogs.h"
#include "gui/common/disabledreason.h"

namespace qv::gui {

struct AppContext {
  Session& session;
  UiDialogs& dialogs;
};

}  // namespace qv::gui
