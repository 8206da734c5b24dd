#pragma once

// Makes the program's icons (compiled into the GUI library) available; safe to call more than once.
void quorvaneInitResources();
