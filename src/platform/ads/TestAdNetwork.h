#pragma once
// The offline test ad network: everything a real advertising SDK does, without a network.
// Loads complete a few frames after they are asked for, with an ad (fill), a no-fill error
// (nofill) or a network error (offline); the ads it serves are its own screens: a "Test ad"
// strip at the bottom, an interstitial whose close button comes after 2 s, and a rewarded ad that
// counts 5 s down, earns its reward and can be closed early unrewarded. A full-screen ad pauses
// the game (time scale and sound) until it closes. Every event is raised between frames.
//
// The ads' timers run on the frame clock, not on game time (the game stands still under them):
// headless that is the fixed frame time, so runs stay deterministic, and there the ads also
// close by themselves a moment after their close button or reward.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace engine::ads {

enum class Fill { Fill, NoFill, Offline };
const char* FillName(Fill fill);  // "fill", "nofill", "offline"
std::optional<Fill> ParseFill(std::string_view name);

class TestAdNetwork final : public EngineSystem, public AdSdk {
  public:
    // Frames between a request and its answer.
    static constexpr int kInitFrames = 2;
    static constexpr int kLoadFrames = 3;
    // Seconds on the frame clock.
    static constexpr double kInterstitialCloseAfter = 2.0;
    static constexpr double kRewardAfter = 5.0;
    // Headless runs close the ad by themselves after this long.
    static constexpr double kHeadlessInterstitialEnd = 3.0;
    static constexpr double kHeadlessRewardedEnd = 6.0;
    // Drawing order: the banner under the loading screen, full-screen ads over everything.
    static constexpr int kBannerOrder = 60;
    static constexpr int kFullScreenOrder = 200;
    // The two mediation adapters it reports.
    static constexpr const char* kAdapterName = "TestAdNetwork";
    static constexpr const char* kMediatedAdapterName = "TestMediatedNetwork";

    TestAdNetwork();  // fill in a window; nofill headless, unless SetFill says otherwise
    ~TestAdNetwork() override;

    void SetFill(Fill fill);
    Fill fill() const { return fill_; }
    // The next full-screen ad asked to show fails to open with this error (a forced failure, as
    // SDK test modes offer).
    void FailNextOpen(std::string error) { failNextOpen_ = std::move(error); }

    // ---- AdSdk ----
    void SetMediatedConsent(const std::string& network, const std::string& key, bool value) override;
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onComplete) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitialAd(const std::string& adUnitId, InterstitialLoaded onLoaded) override;
    void LoadRewardedAd(const std::string& adUnitId, RewardedLoaded onLoaded) override;

    // What the network was told and what it did, for the report and tests.
    struct Consent {
        std::string network, key;
        bool value;
    };
    struct Status {
        Fill fill = Fill::Fill;
        bool initializeCalled = false, initialized = false, mainThreadEvents = false;
        RequestConfiguration configuration;
        std::vector<Consent> consent;
        std::vector<AdapterStatus> adapters;
        int loadRequests = 0, loadsFilled = 0, loadsFailed = 0;
        int fullScreenShown = 0, openFailures = 0, rewardsEarned = 0;
        std::string onScreen;  // "interstitial", "rewarded" or ""
        double onScreenSeconds = 0;
        bool bannerShown = false;
        std::size_t pendingEvents = 0;
    };
    const Status& status() const;

    // Presses the close button of the full-screen ad on screen (false when there is none, or its
    // close button is not shown yet).
    bool PressClose();

    // ---- frame ----
    void AfterLateUpdate() override;  // the on-screen ad's timers
    void EndFrame() override;         // events due are raised here, between frames

    // ---- used by the ads it serves ----
    using Token = std::weak_ptr<TestAdNetwork*>;
    void Post(std::function<void()> event, int framesFromNow = 0);
    void ShowFullScreen(std::shared_ptr<FullScreenAd> ad, bool rewarded,
                        std::function<void(const Reward&)> onReward);
    void ShowBanner(bool shown);

  private:
    std::string LoadError() const;
    std::string Response(const std::string& kind, const std::string& adUnitId);
    // A load answered kLoadFrames later: an ad of type Served, or the mode's error.
    template <class Served, class Loaded>
    void ServeLoad(const char* format, const std::string& adUnitId, Loaded onLoaded);
    void EndFullScreen();

    struct Event {
        long long dueFrame;
        std::function<void()> run;
    };
    struct Presentation {
        std::weak_ptr<FullScreenAd> ad;
        bool rewarded = false;
        std::function<void(const Reward&)> onReward;
        Ref<GameObject> screen;
        Ref<GameObject> closeButton;
        Ref<ui::Text> countdown;
        double elapsed = 0;
        bool earned = false;
        float savedTimeScale = 1;
        bool audioWasPaused = false;
    };

    std::shared_ptr<TestAdNetwork*> self_;
    Fill fill_;
    std::string failNextOpen_;
    mutable Status status_;
    std::vector<Event> events_;
    std::optional<Presentation> showing_;
    Ref<GameObject> banner_;
    int requestNumber_ = 0;
};

}  // namespace engine::ads
