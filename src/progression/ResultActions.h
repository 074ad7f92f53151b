#pragma once
// What every result screen's buttons do the same way: the click and coin sounds, the press pulse,
// and asking the ad service for the double prize.
#include "platform/core/Ref.h"

namespace engine::ui {
class Animator;
}

namespace game::result_actions {

void Click(const engine::Ref<engine::ui::Animator>& btnAnim);  // click sound and "tikla"
void CoinSound();
// Asks the ad service to show a rewarded ad that doubles the prize; with no ad service, shows
// the no-advertisement notice.
void RequestDoublePrize();

}  // namespace game::result_actions
