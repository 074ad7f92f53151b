#pragma once
#include "platform/core/Component.h"

namespace game {

// Marks an on-screen control button of the race layouts.
class JoyButton : public engine::Component {};

}  // namespace game
