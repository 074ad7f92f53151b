#pragma once
// The advertising SDK as the game sees it: initialisation with a status per mediation adapter,
// the request configuration, a mediated network's consent setting, main-thread events, a banner
// view and full-screen interstitial and rewarded ads loaded by ad unit identifier. The desktop
// build serves it with the offline test network (TestAdNetwork.h); a phone build puts the real
// SDK behind the same shape with InstallAdSdk.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ads {

struct AdapterStatus {
    std::string name;
    bool ready = false;
    std::string description;
};

struct RequestConfiguration {
    bool childDirectedTreatment = false;
    std::string maxAdContentRating;  // "G", "PG", "T", "MA"; "" = not set
};

struct Reward {
    std::string type;
    double amount = 0;
};

enum class AdSize { Banner };      // the standard 320x50 banner
enum class AdPosition { Bottom };  // centred at the bottom of the screen

// A loaded full-screen ad. Its handlers run on the main thread (when asked for), between frames.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual std::string ResponseInfo() const = 0;
    // Releases the ad; it can no longer be shown and raises no more events.
    virtual void Destroy() = 0;

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const std::string& error)> OnAdFullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {
  public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
  public:
    // `onReward` runs when the viewer has earned the reward (before the ad is closed).
    virtual void Show(std::function<void(const Reward&)> onReward) = 0;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd() = 0;
    virtual void Destroy() = 0;
    virtual bool IsShown() const = 0;
};

// Exactly one of `ad` and `error` is set.
using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd> ad, const std::string& error)>;
using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd> ad, const std::string& error)>;

class AdSdk {
  public:
    virtual ~AdSdk() = default;
    // A setting for one of the networks the SDK mediates ("gdpr.consent" = false).
    virtual void SetMediatedConsent(const std::string& network, const std::string& key, bool value) = 0;
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onComplete) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual void LoadInterstitialAd(const std::string& adUnitId, InterstitialLoaded onLoaded) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId, RewardedLoaded onLoaded) = 0;
};

// The running engine's SDK: the one installed, else the offline test network.
AdSdk& Sdk();
// A platform build's own SDK (not owned; null goes back to the test network).
void InstallAdSdk(AdSdk* sdk);

}  // namespace engine::ads
