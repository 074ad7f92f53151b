/*
 * Registers builder functions, not finished screens: nothing is built here, and each name must
 * match its loader's.
 */
#include "content/ui/RaceScreens.h"

#include "platform/assets/Assets.h"

namespace content {

void RegisterRaceScreens() {
    engine::Assets::Register("UI_PauseMenu", BuildPauseScreen);
    engine::Assets::Register("UI_FinishCareer", BuildCareerResultScreen);
    engine::Assets::Register("UI_FinishEndless", BuildEndlessResultScreen);
}

}  // namespace content
