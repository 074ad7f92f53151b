#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Singleton.h"

namespace game {

// The game's one advertisement service: keeps a banner, an interstitial and a rewarded ad
// loaded and pays a watched rewarded ad to the screen that asked for it. It lives for the whole
// run. Screens ask for a reward by setting one request flag and calling ShowRewardedAd(); when no
// service lives (Instance() is empty) they show the game data's no-advertisement notice instead.
class ReklamScript : public engine::Component, public engine::SingleInstance<ReklamScript> {
  public:
    // Pending reward request: double prize money, 1000 free money, a free ability level.
    bool is2Xmoney = false;
    bool isFreeMoney = false;
    bool isFreeAbility = false;
    std::string idBanner, idInterstitial, idRewarded;
    // Set by the scene loader the first time a race is loaded from the menu; never cleared.
    bool isGameStart = false;
    // Scene changes out of a race since the last interstitial or reward.
    int reklamSirasi = 0;

    static ReklamScript* Instance() { return I(); }

    void RequestBanner();
    void CreateBannerView();
    void DestroyBannerAd();
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    void LoadRewardedAd();
    void ShowRewardedAd();
    bool VideoReklamVarMi() const;

  protected:
    void Awake() override;
};

}  // namespace game
