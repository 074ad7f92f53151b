/*
 * Helpers for the garage screens: filling ability rows, requesting a rewarded advertisement,
 * switching the menu's money bar and counting up free money. The bar is the one piece of state
 * kept here; SetMenuMoneyBar registers it, and RefreshMenuMoneyBar must run whenever a garage
 * screen opens or closes.
 */
#include "garage/GarageScreen.h"

#include <algorithm>

#include "ads/ReklamScript.h"
#include "garage/CarsMenu.h"
#include "garage/MenuSound.h"
#include "garage/TruckCatalogue.h"
#include "garage/UpgradeMenu.h"
#include "garage/Wallet.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "race/HudLinks.h"

namespace game {

void ShowAbilities(int truck, const std::array<AbilityDisplay, 4>& abilities) {
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        const Ability ability = kAbilities[i];
        const AbilityDisplay& shown = abilities[i];
        // The display is const but its key refers to the caller's string, so this assignment
        // changes the caller's own key.
        shown.key = AbilityKey(ability, truck);
        const int level = ShownAbilityLevel(ability, truck);
        if (shown.bar) {
            shown.bar->SetRange(0, kTopAbilityLevel);
            shown.bar->SetValue(static_cast<float>(level));
        }
        hud::SetText(shown.rank, std::to_string(level));
    }
}

void SetTextIfAny(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    // An empty text keeps what the label already shows.
    if (!text.empty()) hud::SetText(label, text);
}

void RequestRewardedAd(bool ReklamScript::*flag) {
    ReklamScript::RequestReward(flag);
}

namespace {
engine::Ref<engine::GameObject> menuMoneyBar;
}

void SetMenuMoneyBar(engine::GameObject* bar) {
    menuMoneyBar = bar;
    RefreshMenuMoneyBar();
}

void RefreshMenuMoneyBar(const engine::Component* leaving) {
    // A screen may open before the bar is registered; SetMenuMoneyBar refreshes again, so that
    // early call is not lost.
    if (!menuMoneyBar) return;
    auto shown = [leaving](const engine::Component* screen) {
        return screen && screen != leaving && screen->isActiveAndEnabled();
    };
    // The bar is on view only while neither screen is; a screen that does not exist or is leaving
    // counts as closed.
    menuMoneyBar->SetActive(!shown(CarsMenu::I()) && !shown(UpgradeMenu::I()));
}

engine::Routine FreeMoneyRun(engine::Ref<engine::ui::Text> coinText, engine::Ref<engine::GameObject> badge) {
    hud::Show(badge.get(), true);
    co_await engine::Wait::Seconds{0.65};
    hud::Show(badge.get(), false);
    PlayMenuSound(MenuSound::Gold);
    // Reading the balance on both sides makes the count end at the stored amount, whatever was
    // really added.
    const int before = Balance();
    AddMoney(kFreeMoney);
    const int after = Balance();
    // The balance is stored already; the label only catches up.
    for (int shown = before; shown < after;) {
        // Ten per frame, so a gain of 1000 takes 100 frames, and the last step is cut to land
        // exactly: 1245 goes to 1250, not 1255. The sum is done in long long so it cannot overflow
        // near the top of int.
        shown = static_cast<int>(std::min<long long>(shown + 10LL, after));
        hud::SetText(coinText, std::to_string(shown));
        co_await engine::Wait::Frame{};
    }
}

}  // namespace game
