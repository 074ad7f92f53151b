#pragma once
#include "app/Report.h"

namespace app {

// Adds the "league" section: the stored ladder (level, letter, race, new-league flag, the
// league's points table as the league screen sorts it) and, while a league race result is
// shown, its place, prizes and total.
void AddLeagueSection(Report& report);

}  // namespace app
