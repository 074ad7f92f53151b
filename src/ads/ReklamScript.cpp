#include "ads/ReklamScript.h"

#include "data/DATA.h"

namespace game {

// The advertising network itself comes with the ad service; until then nothing is ever loaded,
// so every show finds no ad: interstitials are skipped and reward requests get the notice.

void ReklamScript::Awake() {
    Claim(this);
}

void ReklamScript::RequestBanner() {}
void ReklamScript::CreateBannerView() {}
void ReklamScript::DestroyBannerAd() {}
void ReklamScript::LoadInterstitialAd() {}
void ReklamScript::ShowInterstitialAd() {}
void ReklamScript::LoadRewardedAd() {}

void ReklamScript::ShowRewardedAd() {
    is2Xmoney = isFreeMoney = isFreeAbility = false;
}

bool ReklamScript::VideoReklamVarMi() const {
    return false;
}

}  // namespace game
