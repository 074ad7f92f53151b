#pragma once
#include <nlohmann/json.hpp>

#include "app/Report.h"

namespace app {

// Every stored preference as {key: value}: ints as JSON integers, floats as JSON numbers
// written with the fewest digits that read back as the same float.
nlohmann::json PreferencesJson();

// The sections every report has: "scene" (the active scene's name), "preferences", "frames"
// (frame count, game and real seconds) and "device" (language code, quality level, system).
void AddStandardSections(Report& report);

}  // namespace app
