#pragma once
#include <vector>

namespace content {

// The music, rendered into buffers that wrap round so the last bar flows into the first.
std::vector<float> MakeMenuTheme();  // upbeat, 120 beats a minute, 8 bars
std::vector<float> MakeRaceIntro();  // driving fanfare, 140 beats a minute, 4 bars

}  // namespace content
