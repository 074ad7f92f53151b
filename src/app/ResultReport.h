#pragma once
#include "app/Report.h"

namespace app {

// Adds the "result" section (the last result screen shown: which, its prizes and total, whether
// it was doubled and paid; null before any) and the "loading" section (a scene change under way,
// the loading screen shown, the pause).
void AddResultSections(Report& report);

}  // namespace app
