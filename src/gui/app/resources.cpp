/*
 * Registers the library's Qt resources once, from outside any namespace as Q_INIT_RESOURCE
 * requires.
 */
#include "gui/app/resources.h"

#include <QtGlobal>

void quorvaneInitResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(quorvane);
    return true;
  }();
  (void)done;
}
