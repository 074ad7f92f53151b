#include "progression/ResultActions.h"

#include "ads/ReklamScript.h"
#include "data/DATA.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Animator.h"
#include "race/SesGame.h"

namespace game::result_actions {

void Click(const engine::Ref<engine::ui::Animator>& btnAnim) {
    if (SesGame* sounds = SesGame::Instance()) sounds->TiklamaSesi();
    if (btnAnim) btnAnim->SetTrigger("tikla");
}

void CoinSound() {
    if (SesGame* sounds = SesGame::Instance()) sounds->GoldSesi();
}

void RequestDoublePrize() {
    if (ReklamScript* ads = ReklamScript::Instance()) {
        ads->is2Xmoney = true;
        ads->ShowRewardedAd();
        return;
    }
    engine::Log::Info("No ad service: no video to double the prize");
    DATA* data = DATA::I();
    if (data && data->noAdsCanvas) data->noAdsCanvas->SetActive(true);
}

}  // namespace game::result_actions
