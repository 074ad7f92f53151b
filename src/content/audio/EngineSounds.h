#pragma once
#include <vector>

namespace content {

// The four engine loops a truck crossfades by revs and throttle. Each lasts one second and holds
// a whole number of firing cycles, so it loops without a seam. The high-rev loops sit four times
// higher than the low ones, matching the truck's pitch factors (the high loops are played at a
// quarter of the low loops' pitch).
enum class EngineLoop { LowAccel, LowDecel, HighAccel, HighDecel };

inline constexpr int kLowFiringHz = 40;
inline constexpr int kHighFiringHz = 160;

std::vector<float> MakeEngineLoop(EngineLoop which);

}  // namespace content
