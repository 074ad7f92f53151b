/*
 * Carries out the shared button work of the result screens and notes payment and doubling in one
 * record that lasts for the whole run. The caller owns the leaving and doubled flags and must pass
 * the same ones each time, since they alone stop a second payment or doubling.
 */
#include "progression/ResultActions.h"

#include "ads/ReklamScript.h"
#include "data/DATA.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "race/HudLinks.h"
#include "race/SesGame.h"

namespace game::result_actions {

ShownResult& LastShownResult() {
    static ShownResult result;
    return result;
}

void Click(const engine::Ref<engine::ui::Animator>& btnAnim) {
    if (SesGame* sounds = SesGame::Instance()) sounds->TiklamaSesi();
    if (btnAnim) btnAnim->SetTrigger("tikla");
}

void CoinSound() {
    if (SesGame* sounds = SesGame::Instance()) sounds->GoldSesi();
}

bool PayOnce(bool& leaving, int total) {
    if (leaving) return false;
    leaving = true;
    if (DATA* data = DATA::I()) data->SetIncreaseOrDecreaseMoney(total);
    LastShownResult().paid = true;
    return true;
}

void DoubleOnce(bool& doubled, bool leaving, int& total, const engine::Ref<engine::ui::Text>& totalText,
                engine::GameObject* videoButton) {
    // Once leaving is set the old total has been paid, so a late reward must not change it.
    if (doubled || leaving) return;
    doubled = true;
    total *= 2;
    hud::SetText(totalText, std::to_string(total));
    hud::Show(videoButton, false);
    CoinSound();
    LastShownResult().total = total;
    LastShownResult().doubled = true;
}

void RequestDoublePrize() {
    // Only the request is made here; the total changes in DoubleOnce.
    ReklamScript::RequestReward(&ReklamScript::is2Xmoney);
}

}  // namespace game::result_actions
