#pragma once
// What the garage screens share: ability bars, number labels, reward requests and the free-money
// count-up.
#include <array>
#include <string>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

class ReklamScript;

// One ability on a garage screen: the key it is stored under, its bar of ten steps, its number.
struct AbilityDisplay {
    std::string& key;
    const engine::Ref<engine::ui::Slider>& bar;
    const engine::Ref<engine::ui::Text>& rank;
};
// Fills the four abilities of a truck (top speed, acceleration, stability, nitro) with the levels
// the garage shows.
void ShowAbilities(int truck, const std::array<AbilityDisplay, 4>& abilities);
// Sets a label when the text is not empty (the layout's own wording stays otherwise).
void SetTextIfAny(const engine::Ref<engine::ui::Text>& label, const std::string& text);

// Asks the ad service for a rewarded advertisement with one request flag raised; without a
// service the game data's no-advertisement notice shows and nothing is paid.
void RequestRewardedAd(bool ReklamScript::*flag);

// The menu's own balance display. The truck and upgrade screens count the balance up in their own
// money box in its place, so it is hidden while either of them is shown.
void SetMenuMoneyBar(engine::GameObject* bar);
// Shows or hides the menu's balance for the garage screens shown now (`leaving` is on its way out).
void RefreshMenuMoneyBar(const engine::Component* leaving = nullptr);

inline constexpr int kFreeMoney = 1000;
// Shows the plus-1000 badge, pays 1000 at once after 0.65 s, then counts the balance label up
// from the old balance by 10 a frame.
engine::Routine FreeMoneyRun(engine::Ref<engine::ui::Text> coinText, engine::Ref<engine::GameObject> badge);

}  // namespace game
