#pragma once
#include "app/Report.h"

namespace app {

// Adds the "race" section: the race scene's state at exit (null outside a race scene).
void AddRaceSection(Report& report);

}  // namespace app
