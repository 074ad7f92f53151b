#pragma once
#include "app/Report.h"

namespace app {

// Adds the "traffic" section: the traffic pool at exit (null in scenes without one): how many
// cars it holds, how many are on the road, where the next wave is due, and each car.
void AddTrafficSection(Report& report);

}  // namespace app
