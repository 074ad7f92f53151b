#pragma once

namespace content {

struct RaceScene;

// The race's sound clips: effects of the sound player, the intro music and the alarm.
void AttachRaceSounds(RaceScene& scene);

}  // namespace content
