#pragma once
#include "app/Report.h"

namespace app {

// Adds the "league" section: the stored ladder (level, new-league flag, the race line the
// league screen shows and the points table as it sorts it). A league race result shown is in
// the "result" section with the other result screens.
void AddLeagueSection(Report& report);

}  // namespace app
