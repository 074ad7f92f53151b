#pragma once
#include <string>

namespace content {

struct RaceScene;

// The race HUD canvas: speed, rev gauge, gear, lap, position, clock, distance, fuel, score,
// announcement word, objective line, countdown, the three control layouts with their nitro
// gauges, and the pause and camera buttons; wired into the scene's managers.
void AttachRaceHud(RaceScene& scene, const std::string& sceneName);

}  // namespace content
