#pragma once
#include "app/Report.h"

namespace app {

// Adds the "menu" section: the menu scene's state at exit (null outside the menu scene): the
// screens shown, the screen loaded by key, whether the menu may be revealed, and the player's
// language and quality choices.
void AddMenuSection(Report& report);

}  // namespace app
