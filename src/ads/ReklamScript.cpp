/*
 * Sets up the ad SDK once, requests all three kinds of ad, and turns an earned reward into a
 * payment. A full-screen ad that closes or fails to open requests its successor, while a failed
 * load leaves its slot empty. A reward request travels as one raised flag: RequestReward sets it,
 * ShowRewardedAd shows the ad or drops the request, and OnRewardEarned clears the flag and pays.
 * SDK callbacks hold a Ref to the component and test it first, since they may run after it is
 * gone.
 */
#include "ads/ReklamScript.h"

#include "data/DATA.h"
#include "garage/CarsMenu.h"
#include "garage/UpgradeMenu.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "progression/FinishCareer.h"
#include "progression/FinishEndless.h"
#include "progression/FinishLeague.h"

// The ad unit identifiers are build settings (see CMakeLists.txt).
#ifndef MUDLINE_AD_UNIT_BANNER
#define MUDLINE_AD_UNIT_BANNER "mudline-test-banner"
#endif
#ifndef MUDLINE_AD_UNIT_INTERSTITIAL
#define MUDLINE_AD_UNIT_INTERSTITIAL "mudline-test-interstitial"
#endif
#ifndef MUDLINE_AD_UNIT_REWARDED
#define MUDLINE_AD_UNIT_REWARDED "mudline-test-rewarded"
#endif

namespace game {

using engine::Log;
namespace ads = engine::ads;

// The order matters: consent, unit identifiers, event threading and request configuration are all
// set before the SDK is initialised and before the first ad is requested.
void ReklamScript::Awake() {
    // A copy brought by a later scene removes itself; the first one serves the whole run.
    if (!Claim(this)) return;
    // The root is passed because this component may sit on a child object; the whole tree has to
    // outlive the scene.
    engine::SceneManager::DontDestroyOnLoad(&transform().root()->gameObject());

    ads::AdSdk& sdk = ads::Sdk();
    sdk.SetMediatedConsent(kMediatedNetwork, kConsentKey, false);
    // Must precede the three loads below, which read these identifiers.
    IdleriAta();
    sdk.SetRaiseAdEventsOnMainThread(true);
    sdk.SetRequestConfiguration({.childDirectedTreatment = true, .maxAdContentRating = "G"});
    sdk.Initialize([](const std::vector<ads::AdapterStatus>& adapters) {
        for (const ads::AdapterStatus& adapter : adapters)
            Log::Info("Adapter: " + adapter.name + (adapter.ready ? " is initialized." : " not ready."));
    });
    // Without waiting for the initialisation.
    RequestBanner();
    LoadRewardedAd();
    LoadInterstitialAd();
}

void ReklamScript::IdleriAta() {
    idBanner = MUDLINE_AD_UNIT_BANNER;
    idInterstitial = MUDLINE_AD_UNIT_INTERSTITIAL;
    idRewarded = MUDLINE_AD_UNIT_REWARDED;
}

// ---- banner ----

void ReklamScript::RequestBanner() {
    Log::Info("Loading banner ad.");
    // An existing view is reused, so a repeated request only loads a new ad into it.
    if (!bannerView) CreateBannerView();
    bannerView->LoadAd();
}

void ReklamScript::CreateBannerView() {
    Log::Info("Creating banner view");
    // Matters to direct callers only: RequestBanner comes here just when there is no view.
    if (bannerView) DestroyBannerAd();
    bannerView = ads::Sdk().CreateBannerView(idBanner, ads::AdSize::Banner, ads::AdPosition::Bottom);
}

void ReklamScript::DestroyBannerAd() {
    if (!bannerView) return;
    Log::Info("Destroying banner ad.");
    // Resetting the pointer only drops this reference, so the view is told to go first.
    bannerView->Destroy();
    bannerView.reset();
}

// ---- interstitial ----

void ReklamScript::LoadInterstitialAd() {
    // The old ad goes before the new one is requested, so until the answer arrives
    // ShowInterstitialAd finds nothing to show.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    Log::Info("Loading the interstitial ad.");
    engine::Ref<ReklamScript> self = this;
    ads::Sdk().LoadInterstitialAd(
        idInterstitial, [self](std::shared_ptr<ads::InterstitialAd> ad, const std::string& error) {
            if (!self) return;
            // A missing ad counts as a failure even when the error text is empty.
            if (!error.empty() || !ad) {
                // No retry: the slot stays empty until the next load request.
                Log::Error("interstitial ad failed to load an ad with error : " + error);
                return;
            }
            Log::Info("Interstitial ad loaded with response : " + ad->ResponseInfo());
            // Nothing stops a second load from starting before the first has answered. The later
            // answer then replaces the earlier ad, which is destroyed here.
            if (self->interstitialAd) self->interstitialAd->Destroy();
            self->interstitialAd = ad;
            // The ad's callbacks capture the component but not the ad itself; a captured shared
            // pointer would make the ad keep itself alive.
            ad->OnAdFullScreenContentClosed = [self] {
                Log::Info("Interstitial Ad full screen content closed.");
                if (self) self->LoadInterstitialAd();
            };
            ad->OnAdFullScreenContentFailed = [self](const std::string& openError) {
                Log::Info("Interstitial ad failed to open full screen content with error : " + openError);
                if (self) self->LoadInterstitialAd();
            };
        });
}

// The counter restarts only when an ad is really shown; if none is ready it keeps its value.
void ReklamScript::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->CanShowAd()) {
        reklamSirasi = 0;
        Log::Info("Showing interstitial ad.");
        interstitialAd->Show();
        return;
    }
    Log::Info("Interstitial ad is not ready yet.");
}

// ---- rewarded ----

void ReklamScript::LoadRewardedAd() {
    // From here until the new ad arrives VideoReklamVarMi() is false, so a reward asked for in
    // that gap gets the notice instead.
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    Log::Info("Loading the rewarded ad.");
    engine::Ref<ReklamScript> self = this;
    ads::Sdk().LoadRewardedAd(
        idRewarded, [self](std::shared_ptr<ads::RewardedAd> ad, const std::string& error) {
            if (!self) return;
            if (!error.empty() || !ad) {
                Log::Error("Rewarded ad failed to load an ad with error : " + error);
                return;
            }
            Log::Info("Rewarded ad loaded with response : " + ad->ResponseInfo());
            if (self->rewardedAd) self->rewardedAd->Destroy();
            self->rewardedAd = ad;
            ad->OnAdFullScreenContentClosed = [self] {
                Log::Info("Rewarded Ad full screen content closed.");
                if (self) self->LoadRewardedAd();
            };
            // An ad that could not open is replaced just like one that was watched.
            ad->OnAdFullScreenContentFailed = [self](const std::string& openError) {
                Log::Error("Rewarded ad failed to open full screen content with error : " + openError);
                if (self) self->LoadRewardedAd();
            };
        });
}

namespace {
void ShowNoAdsNotice() {
    // Without game data or its canvas the notice is silently skipped.
    DATA* data = DATA::I();
    if (data && data->noAdsCanvas) data->noAdsCanvas->SetActive(true);
}
}  // namespace

// The caller names the request by member pointer, for example &ReklamScript::isFreeMoney. The flag
// is raised before showing because ShowRewardedAd clears it on refusal and OnRewardEarned reads it
// to choose the payment.
void ReklamScript::RequestReward(bool ReklamScript::*flag) {
    if (ReklamScript* ads = Instance()) {
        ads->*flag = true;
        ads->ShowRewardedAd();
        return;
    }
    Log::Info("No ad service: showing the no-advertisement notice");
    ShowNoAdsNotice();
}

void ReklamScript::ShowRewardedAd() {
    if (VideoReklamVarMi()) {
        engine::Ref<ReklamScript> self = this;
        rewardedAd->Show([self](const ads::Reward&) {
            if (self) self->OnRewardEarned();
        });
        return;
    }
    ShowNoAdsNotice();
    // All three are cleared, so a refused request cannot be paid by an ad watched later.
    is2Xmoney = isFreeMoney = isFreeAbility = false;
}

bool ReklamScript::VideoReklamVarMi() const {
    return rewardedAd && rewardedAd->CanShowAd();
}

namespace {
// Accepts null, so callers can pass a singleton lookup straight in.
bool Shown(const engine::Component* screen) {
    return screen && screen->isActiveAndEnabled();
}
}  // namespace

// Flags are tested in a fixed order and only the first raised one is handled. Each is lowered
// before paying, so one request is not paid twice.
void ReklamScript::OnRewardEarned() {
    // One request is paid, by the screen that asked; a screen gone by now gets nothing.
    if (is2Xmoney) {
        is2Xmoney = false;
        // The first finish screen that exists is paid, in the order career, league, endless;
        // unlike the menus below, it need not be active.
        if (FinishCareer* career = FinishCareer::I())
            career->GiveRewardX2Coin();
        else if (FinishLeague* league = FinishLeague::I())
            league->GiveRewardX2Coin();
        else if (FinishEndless* endless = FinishEndless::I())
            endless->GiveRewardX2Coin();
    } else if (isFreeMoney) {
        isFreeMoney = false;
        // Existing is not enough here: the money goes to whichever menu is active and enabled,
        // trucks first.
        if (CarsMenu* trucks = CarsMenu::I(); Shown(trucks))
            trucks->GiveRewardMoney();
        else if (UpgradeMenu* upgrades = UpgradeMenu::I(); Shown(upgrades))
            upgrades->GiveMoneyRun();
    } else if (isFreeAbility) {
        isFreeAbility = false;
        if (UpgradeMenu* upgrades = UpgradeMenu::I(); Shown(upgrades)) upgrades->GiveReward();
    }
    // Runs even when no screen took the reward, so an earned reward always restarts the count.
    reklamSirasi = 0;
}

}  // namespace game
