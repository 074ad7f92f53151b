#pragma once
// What the garage screens share: ability bars, number labels, reward requests and the free-money
// count-up.
#include <string>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class ReklamScript;

// An ability level as a bar of ten steps and its number.
void ShowAbilityLevel(const engine::Ref<engine::ui::Slider>& bar, const engine::Ref<engine::ui::Text>& rank,
                      int level);
// Sets a label when the text is not empty (the layout's own wording stays otherwise).
void SetTextIfAny(const engine::Ref<engine::ui::Text>& label, const std::string& text);

// Asks the ad service for a rewarded advertisement with one request flag raised; without a
// service the game data's no-advertisement notice shows and nothing is paid.
void RequestRewardedAd(bool ReklamScript::*flag);

inline constexpr int kFreeMoney = 1000;
// Shows the plus-1000 badge, pays 1000 at once after 0.65 s, then counts the balance label up
// from the old balance by 10 a frame.
engine::Routine FreeMoneyRun(engine::Ref<engine::ui::Text> coinText, engine::Ref<engine::GameObject> badge);

}  // namespace game
