#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Singleton.h"

namespace engine::ads {
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace engine::ads

namespace game {

// The game's one advertisement service: keeps a banner, an interstitial and a rewarded ad
// loaded and pays a watched rewarded ad to the screen that asked for it. It lives for the whole
// run. Screens ask for a reward by setting one request flag and calling ShowRewardedAd(); when no
// rewarded ad is ready the game data's no-advertisement notice shows and the request is dropped.
// It reaches the advertising SDK only through engine::ads::Sdk().
class ReklamScript : public engine::Component, public engine::SingleInstance<ReklamScript> {
  public:
    // The loaded ads, or none.
    std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
    std::shared_ptr<engine::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::ads::BannerView> bannerView;
    // Pending reward request: double prize money, 1000 free money, a free ability level.
    bool is2Xmoney = false;
    bool isFreeMoney = false;
    bool isFreeAbility = false;
    std::string idBanner, idInterstitial, idRewarded;
    // Set by the scene loader the first time a race is loaded from the menu; never cleared.
    bool isGameStart = false;
    // Scene changes out of a race since the last interstitial or reward.
    int reklamSirasi = 0;

    // The network the SDK mediates, told that the user has not consented.
    static constexpr const char* kMediatedNetwork = "TestMediatedNetwork";
    static constexpr const char* kConsentKey = "gdpr.consent";

    static ReklamScript* Instance() { return I(); }
    // What a screen's reward button does: raises `flag` and asks for the rewarded ad; with no
    // service at all the no-advertisement notice shows and nothing is asked.
    static void RequestReward(bool ReklamScript::*flag);

    void IdleriAta();
    void RequestBanner();
    void CreateBannerView();
    void DestroyBannerAd();
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    void LoadRewardedAd();
    void ShowRewardedAd();
    bool VideoReklamVarMi() const;

    // The viewer earned the reward: pays the pending request through its screen.
    void OnRewardEarned();

  protected:
    void Awake() override;
};

}  // namespace game
