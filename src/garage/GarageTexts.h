#pragma once
// The texts of the truck and upgrade screens. English is the screens' own layout wording; the
// seven translated languages replace it, every other language keeps English.
#include "platform/device/Device.h"

namespace game {

struct AbilityCaptionTexts {
    const char *maxSpeed, *accel, *stabil, *nos;
};
struct TruckScreenTexts {
    const char *header, *upgrade, *buy;
};

// The four ability captions, the same on both screens.
const AbilityCaptionTexts& AbilityCaptions(engine::Language language);
const TruckScreenTexts& TruckScreenWords(engine::Language language);
// The upgrade screen's header.
const char* UpgradeScreenHeader(engine::Language language);

}  // namespace game
