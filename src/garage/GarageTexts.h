#pragma once
#include <array>
#include <string>

#include "platform/device/Device.h"

namespace game {

// The four ability captions (top speed, acceleration, stability, nitro) shared by the truck and
// upgrade screens. Empty strings where the screen keeps its layout's own wording (English and
// every language not handled).
std::array<std::string, 4> AbilityCaptions(engine::Language language);

}  // namespace game
