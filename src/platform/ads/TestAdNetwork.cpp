/*
 * Plays the part of an ad SDK without a network: answers and ad events go into a queue keyed by
 * frame number, and EndFrame runs those that are due. A load is answered by the fill mode in force
 * when the answer runs, not when it was asked for. One Presentation at a time holds the ad on
 * screen; ShowFullScreen freezes game time and sound, AfterLateUpdate counts the ad's time and
 * EndFullScreen restores both. Ads hold a weak token to the network and the network holds them
 * weakly, so a caller must keep an ad alive to hear it open and close.
 */
#include "platform/ads/TestAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/ads/TestAdScreens.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace engine::ads {

const char* FillName(Fill fill) {
    switch (fill) {
        case Fill::Fill:
            return "fill";
        case Fill::NoFill:
            return "nofill";
        case Fill::Offline:
            return "offline";
    }
    // Reached only by a value outside the three enumerators.
    return "fill";
}

// Compares with FillName's own words, so the two stay in step. The match is exact: "nofill" gives
// Fill::NoFill, while "NoFill" gives nullopt.
std::optional<Fill> ParseFill(std::string_view name) {
    for (Fill f : {Fill::Fill, Fill::NoFill, Fill::Offline})
        if (name == FillName(f)) return f;
    return std::nullopt;
}

namespace {

// Null once the network is gone, either because the token has expired or because the destructor
// cleared the pointer it leads to. The result is for use at once, not for keeping.
TestAdNetwork* Live(const TestAdNetwork::Token& token) {
    auto held = token.lock();
    return held ? *held : nullptr;
}

void RaiseFailed(const std::shared_ptr<FullScreenAd>& ad, const std::string& error) {
    if (!ad) return;
    // A copy: the handler may replace the ad (and so clear its own handlers).
    if (auto handler = ad->OnAdFullScreenContentFailed) handler(error);
}

// What the interstitial and rewarded ads share: one show, then spent.
template <class Base>
class TestFullScreenAd : public Base, public std::enable_shared_from_this<TestFullScreenAd<Base>> {
  public:
    TestFullScreenAd(TestAdNetwork::Token network, std::string response)
        : network_(std::move(network)), response_(std::move(response)) {}
    // Says nothing about other ads: with another one on screen this can be true and the show still
    // ends in a failure event.
    bool CanShowAd() const override { return !destroyed_ && !shown_ && Live(network_); }
    std::string ResponseInfo() const override { return response_; }
    void Destroy() override {
        destroyed_ = true;
        // A released ad raises nothing more.
        this->OnAdFullScreenContentOpened = nullptr;
        this->OnAdFullScreenContentClosed = nullptr;
        this->OnAdFullScreenContentFailed = nullptr;
    }
    bool destroyed() const { return destroyed_; }

  protected:
    void Present(bool rewarded, std::function<void(const Reward&)> onReward) {
        TestAdNetwork* network = Live(network_);
        if (!network) return;
        // Kept because the next line overwrites the flag that the check needs.
        const bool wasShown = shown_;
        // One attempt spends the ad, even if the network then refuses to open it: a second Show
        // reports that it has already been shown.
        shown_ = true;
        if (destroyed_ || wasShown) {
            const std::string error = destroyed_ ? "The ad was destroyed." : "The ad has already been shown.";
            // Posted rather than called, so the handler never runs inside the caller's Show.
            network->Post([self = this->weak_from_this(), error] { RaiseFailed(self.lock(), error); });
            return;
        }
        network->ShowFullScreen(this->shared_from_this(), rewarded, std::move(onReward));
    }

  private:
    TestAdNetwork::Token network_;
    std::string response_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class TestInterstitial final : public TestFullScreenAd<InterstitialAd> {
  public:
    using TestFullScreenAd::TestFullScreenAd;
    void Show() override { Present(false, nullptr); }
};

class TestRewarded final : public TestFullScreenAd<RewardedAd> {
  public:
    using TestFullScreenAd::TestFullScreenAd;
    void Show(std::function<void(const Reward&)> onReward) override { Present(true, std::move(onReward)); }
};

class TestBanner final : public BannerView {
  public:
    TestBanner(TestAdNetwork::Token network, std::string adUnitId)
        : network_(std::move(network)), adUnitId_(std::move(adUnitId)) {}
    ~TestBanner() override { Destroy(); }

    void LoadAd() override {
        TestAdNetwork* network = Live(network_);
        if (!network || destroyed_) return;
        // Numbers the loads so that only the latest answer counts: after two calls loads_ is 2,
        // and the first answer, carrying 1, is dropped.
        const int load = ++loads_;
        network->Post(
            [network = network_, load, this, alive = std::weak_ptr<int>(alive_)] {
                TestAdNetwork* live = Live(network);
                // The order of the tests matters. The banner may be gone by now, and alive_ goes
                // with it, so the members are read only after that test.
                if (!live || alive.expired() || destroyed_ || load != loads_) return;
                // The banner shows what the last load brought: an ad, or nothing after an error.
                const bool filled = live->fill() == Fill::Fill;
                if (!filled)
                    Log::Info("Test ad network: banner " + adUnitId_ + " failed to load: " +
                              std::string(live->fill() == Fill::NoFill ? "no fill" : "network error"));
                shown_ = filled;
                live->ShowBanner(filled);
            },
            TestAdNetwork::kLoadFrames);
    }
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        // Only a banner whose last load was filled takes the strip down, so destroying one that
        // never showed leaves another banner's strip alone.
        if (shown_)
            if (TestAdNetwork* network = Live(network_)) network->ShowBanner(false);
        shown_ = false;
    }
    bool IsShown() const override { return shown_ && !destroyed_; }

  private:
    TestAdNetwork::Token network_;
    std::string adUnitId_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int loads_ = 0;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace

TestAdNetwork::TestAdNetwork() : self_(std::make_shared<TestAdNetwork*>(this)) {
    const Engine* engine = Engine::TryGet();
    // Without an engine the mode is fill, as in a window; only a headless engine starts with no
    // fill.
    fill_ = engine && engine->headless() ? Fill::NoFill : Fill::Fill;
}

TestAdNetwork::~TestAdNetwork() {
    *self_ = nullptr;  // ads still held elsewhere go quiet
}

void TestAdNetwork::SetFill(Fill fill) {
    if (fill == fill_) return;
    fill_ = fill;
    Log::Info(std::string("Test ad network: now answering ") + FillName(fill));
}

// The counters are kept up as things happen, while the fields about the present moment are
// refreshed on each call, hence the mutable status_. The reference leads to the same object each
// time, so a caller comparing before and after must copy it.
const TestAdNetwork::Status& TestAdNetwork::status() const {
    status_.fill = fill_;
    status_.onScreen = showing_ ? (showing_->rewarded ? "rewarded" : "interstitial") : "";
    status_.onScreenSeconds = showing_ ? showing_->elapsed : 0;
    status_.bannerShown = static_cast<bool>(banner_);
    status_.pendingEvents = events_.size();
    return status_;
}

// ---- set-up ----

void TestAdNetwork::SetMediatedConsent(const std::string& network, const std::string& key, bool value) {
    // One entry per network and key: setting the same pair again replaces its value instead of
    // adding a second entry.
    auto same = [&](const Consent& c) { return c.network == network && c.key == key; };
    auto found = std::find_if(status_.consent.begin(), status_.consent.end(), same);
    if (found != status_.consent.end())
        found->value = value;
    else
        status_.consent.push_back({network, key, value});
}

void TestAdNetwork::SetRaiseAdEventsOnMainThread(bool onMainThread) {
    // The test network has no thread of its own: its events come between frames either way.
    status_.mainThreadEvents = onMainThread;
}

void TestAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
    status_.configuration = configuration;
}

void TestAdNetwork::Initialize(std::function<void(const std::vector<AdapterStatus>&)> onComplete) {
    status_.initializeCalled = true;
    // Initialisation completes even when offline; only the adapter's ready flag tells the
    // difference. The mediated adapter is reported as not ready in every mode.
    Post(
        [this, onComplete = std::move(onComplete)] {
            const bool online = fill_ != Fill::Offline;
            status_.adapters = {
                {kAdapterName, online, online ? "Ready: serves the test ads." : "Offline."},
                {kMediatedAdapterName, false, "Timeout: the mediated network did not answer."},
            };
            // Set before the callback, so a handler that reads the status finds initialisation
            // done.
            status_.initialized = true;
            if (onComplete) onComplete(status_.adapters);
        },
        kInitFrames);
}

// ---- loading ----

std::string TestAdNetwork::LoadError() const {
    // Called only when the mode is not fill, so whatever is not a no-fill is the offline case.
    if (fill_ == Fill::NoFill) return "Code 3: No fill. The test network has no ad for this request.";
    return "Code 2: Network error. The test network is offline.";
}

// The number is taken when an ad is made, so failed loads use none: a failure followed by a fill
// gives request 1.
std::string TestAdNetwork::Response(const std::string& kind, const std::string& adUnitId) {
    return "{ adapter: " + std::string(kAdapterName) + ", format: " + kind + ", adUnit: " + adUnitId +
           ", request: " + std::to_string(++requestNumber_) + " }";
}

// Size and position go unused, as each has a single value. Nothing is drawn until a LoadAd has
// been answered with fill.
std::shared_ptr<BannerView> TestAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize, AdPosition) {
    return std::make_shared<TestBanner>(self_, adUnitId);
}

// Requests are counted at once but results only with the answer, so loadRequests less the filled
// and failed counts is the number still waiting. The format is held as a bare pointer until then
// and must live that long; the callers pass string literals.
template <class Served, class Loaded>
void TestAdNetwork::ServeLoad(const char* format, const std::string& adUnitId, Loaded onLoaded) {
    ++status_.loadRequests;
    Post(
        [this, format, adUnitId, onLoaded = std::move(onLoaded)] {
            if (fill_ != Fill::Fill) {
                ++status_.loadsFailed;
                if (onLoaded) onLoaded(nullptr, LoadError());
                return;
            }
            ++status_.loadsFilled;
            auto ad = std::make_shared<Served>(self_, Response(format, adUnitId));
            // The network keeps no reference of its own: unless the handler stores the ad, it is
            // gone when this event ends.
            if (onLoaded) onLoaded(ad, "");
        },
        kLoadFrames);
}

void TestAdNetwork::LoadInterstitialAd(const std::string& adUnitId, InterstitialLoaded onLoaded) {
    ServeLoad<TestInterstitial>("interstitial", adUnitId, std::move(onLoaded));
}

void TestAdNetwork::LoadRewardedAd(const std::string& adUnitId, RewardedLoaded onLoaded) {
    ServeLoad<TestRewarded>("rewarded", adUnitId, std::move(onLoaded));
}

// ---- events ----

void TestAdNetwork::Post(std::function<void()> event, int framesFromNow) {
    // A load asked for in frame 10 is due in frame 13. A delay of zero means the next EndFrame.
    events_.push_back({Time::frameCount() + framesFromNow, std::move(event)});
}

void TestAdNetwork::EndFrame() {
    const long long now = Time::frameCount();
    // An event may post others; those wait for a later frame.
    std::vector<Event> due;
    // Due events are moved out before any runs, because Post may grow events_ meanwhile. The
    // partition is stable, so they run in the order posted, not by due frame: at frame 11, events
    // due at 13, 11 and 10 leave the first waiting and run the 11 before the 10.
    auto split = std::stable_partition(events_.begin(), events_.end(),
                                       [now](const Event& e) { return e.dueFrame > now; });
    std::move(split, events_.end(), std::back_inserter(due));
    events_.erase(split, events_.end());
    for (Event& e : due) e.run();
}

// ---- banner ----

void TestAdNetwork::ShowBanner(bool shown) {
    // All banners share one strip, so showing it again keeps the one already built.
    if (shown && !banner_) banner_ = screens::BuildBanner(kBannerOrder);
    if (!shown && banner_) {
        Destroy(banner_.get());
        banner_ = nullptr;
    }
}

// ---- full-screen ads ----

void TestAdNetwork::ShowFullScreen(std::shared_ptr<FullScreenAd> ad, bool rewarded,
                                   std::function<void(const Reward&)> onReward) {
    // A refusal reaches the ad's failure handler as an event, after Show has returned. The forced
    // error is used up by the exchange, but an ad refused because another is showing leaves it for
    // the next attempt.
    std::string error;
    if (showing_)
        error = "Another full-screen ad is already showing.";
    else if (!failNextOpen_.empty())
        error = std::exchange(failNextOpen_, std::string());
    if (!error.empty()) {
        ++status_.openFailures;
        Post([weak = std::weak_ptr<FullScreenAd>(ad), error] { RaiseFailed(weak.lock(), error); });
        return;
    }

    Presentation p;
    p.ad = ad;
    p.rewarded = rewarded;
    p.onReward = std::move(onReward);
    // The screen's own button goes through PressClose, so it obeys the same check as any other
    // caller.
    screens::FullScreen built =
        screens::BuildFullScreen(rewarded, kFullScreenOrder, [this] { PressClose(); });
    p.screen = built.root;
    p.closeButton = built.closeButton;
    p.countdown = built.countdown;
    // The rewarded ad may be closed at any time (unrewarded before the end); the interstitial's
    // close button comes after a while.
    built.closeButton->SetActive(rewarded);
    if (built.countdown)
        built.countdown->text = "Reward in " + std::to_string(static_cast<int>(kRewardAfter)) + " s";
    // The game waits under the ad.
    p.savedTimeScale = Time::timeScale();
    // Read before the pause below, like the time scale above: what the game had already paused
    // must stay paused after the ad.
    p.audioWasPaused = Audio::IsPaused();
    Time::SetTimeScale(0);
    Audio::Pause();
    showing_ = std::move(p);
    ++status_.fullScreenShown;
    Log::Info(std::string("Test ad network: showing the ") + (rewarded ? "rewarded" : "interstitial") +
              " ad");
    // Queued as the screen goes up, so it runs ahead of the reward and the close, which are queued
    // later with the same zero delay.
    Post([weak = std::weak_ptr<FullScreenAd>(ad)] {
        if (auto live = weak.lock())
            if (auto handler = live->OnAdFullScreenContentOpened) handler();
    });
}

bool TestAdNetwork::PressClose() {
    // The button doubles as the gate: until 2 s have passed an interstitial's is inactive, and the
    // press is refused.
    if (!showing_ || !showing_->closeButton || !showing_->closeButton->activeSelf()) return false;
    EndFullScreen();
    return true;
}

void TestAdNetwork::AfterLateUpdate() {
    if (!showing_) return;
    Presentation& p = *showing_;
    // Unscaled, because the ad has set the time scale to 0 and scaled time would stand still.
    p.elapsed += Time::unscaledDeltaTime();
    const bool headless = Engine::Get().headless();
    if (p.rewarded) {
        if (!p.earned && p.elapsed >= kRewardAfter) {
            p.earned = true;
            ++status_.rewardsEarned;
            if (p.countdown) p.countdown->text = "Reward earned!";
            Log::Info("Test ad network: the reward was earned");
            // The handler is copied into the event, since the ad may have closed by the time it
            // runs.
            Post([onReward = p.onReward] {
                if (onReward) onReward(Reward{"coins", 1});
            });
        } else if (!p.earned && p.countdown) {
            // Rounded up, so the count does not reach 0 before the reward: at 4.2 s the 0.8 s left
            // reads as 1.
            const int left = static_cast<int>(std::ceil(kRewardAfter - p.elapsed));
            p.countdown->text = "Reward in " + std::to_string(left) + " s";
        }
        // Ending the ad resets showing_, which p refers to, so nothing may use p after this.
        if (headless && p.elapsed >= kHeadlessRewardedEnd) EndFullScreen();
    } else {
        if (p.elapsed >= kInterstitialCloseAfter && p.closeButton) p.closeButton->SetActive(true);
        if (headless && p.elapsed >= kHeadlessInterstitialEnd) EndFullScreen();
    }
}

void TestAdNetwork::EndFullScreen() {
    if (!showing_) return;
    // Taken out and cleared first, so the network is free when the closed event runs and its
    // handler may show another ad.
    Presentation p = std::move(*showing_);
    showing_.reset();
    if (p.screen) Destroy(p.screen.get());
    Time::SetTimeScale(p.savedTimeScale);
    // Sound resumes only if it was this ad that paused it.
    if (!p.audioWasPaused) Audio::Resume();
    Log::Info(std::string("Test ad network: the ") + (p.rewarded ? "rewarded" : "interstitial") +
              " ad was closed" + (p.rewarded && !p.earned ? " before its reward" : ""));
    // The reward (posted earlier) is raised before the close.
    Post([weak = p.ad] {
        // A copy: the handler may replace the ad (and so clear its own handlers).
        if (auto live = weak.lock())
            if (auto handler = live->OnAdFullScreenContentClosed) handler();
    });
}

// ---- the SDK in use ----

namespace {
AdSdk* installed = nullptr;
}

AdSdk& Sdk() {
    if (installed) return *installed;
    return Engine::Get().System<TestAdNetwork>();
}

void InstallAdSdk(AdSdk* sdk) {
    // Counts from the next Sdk() call; a reference handed out earlier still leads to the SDK
    // before it.
    installed = sdk;
}

}  // namespace engine::ads
