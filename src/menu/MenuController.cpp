/*
 * Starts the menu scene and manages the screens loaded by key. Start sets the quality, fades the
 * music in, hides the start, game-modes and truck screens, then loads the league or career screen
 * or lets Entrance show the start screen. LoadUIAsync turns down requests that cannot run, and
 * LoadRoutine releases the old screen, waits for the new one and records it in assignedUI and
 * assignedKey. The fades and loads are coroutines that advance frame by frame.
 */
#include "menu/MenuController.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "ads/ReklamScript.h"
#include "data/DATA.h"
#include "menu/MenuButton.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/ui/Animator.h"

namespace game {

namespace {

constexpr float kThemeVolume = 0.5f;
constexpr float kFadeInSeconds = 2.0f;
constexpr float kFadeOutSeconds = 0.5f;
constexpr double kEntranceDelay = 1.5;

float SmoothStep01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Only the audio source is touched, never the controller: the routine may outlive the scene.
engine::Routine FadeOut(engine::Ref<engine::AudioSource> theme) {
    if (!theme) co_return;
    // Fading from the present volume, not from kThemeVolume, avoids a jump when the music is not
    // at its full level.
    const float start = theme->volume();
    float elapsed = 0.0f;
    while (elapsed < kFadeOutSeconds) {
        co_await engine::Wait::Frame();
        // The source may go away during any wait, so it is tested again before each use.
        if (!theme) co_return;
        elapsed += engine::Time::deltaTime();
        theme->SetVolume(start * (1.0f - SmoothStep01(elapsed / kFadeOutSeconds)));
    }
    theme->SetVolume(0.0f);
    theme->Stop();
}

// The plus sign is skipped by hand because std::from_chars does not accept one. The whole text
// must be used up: "13" and "+13" pass, while "13.1", an empty piece and a number too large for
// int fail.
bool ParseWholeNumber(const std::string& text, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;  // a leading sign is part of a whole number
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end;
}

}  // namespace

void MenuController::Awake() {
    // An instance that Claim turns down is not registered as the scene's link.
    if (Claim(this)) MenuSceneLink::Register(this, this);
}

void MenuController::Start() {
    SetQuality();
    StartCoroutine(FadeInMenuTheme());
    Show(startMenu, false);
    Show(gameModesMenu, false);
    Show(carsMenu, false);
    DATA* data = DATA::I();
    // League is tested first, so it wins if both flags are set.
    if (data && data->didComeBackFromLeague) {
        LoadUIAsync("UI_LeagueMenu");
    } else if (data && data->didComeBackFromCareer) {
        LoadUIAsync("UI_CareerMenu");
    } else {
        // Raised before Entrance runs, so the scene loader need not wait out its delay. On the two
        // loading paths LoadRoutine raises it instead, once the screen is in place.
        canShowNowScene = true;
        StartCoroutine(Entrance());
    }
    // The very first visit gets its banner from the ad service's own start-up.
    if (ReklamScript* ads = ReklamScript::Instance(); ads && ads->isGameStart) ads->RequestBanner();
}

void MenuController::Show(const engine::Ref<engine::GameObject>& screen, bool shown) {
    if (screen) screen->SetActive(shown);
}

void MenuController::SetCameraState(const std::string& state) {
    if (animCamera) animCamera->SetTrigger(state);
}

void MenuController::RefreshTexts() {
    for (const engine::Ref<engine::GameObject>& screen :
         {startMenu, carsMenu, gameModesMenu, rateMenu, settingsMenu, dailyChestMenu, assignedUI}) {
        if (!screen) continue;
        // LocalizedScreen is a base separate from Component, so the dynamic_cast finds the
        // components that have texts to refill and passes over the rest.
        for (engine::Component* c : screen->GetComponentsInChildren<engine::Component>(true))
            if (auto* localized = dynamic_cast<LocalizedScreen*>(c)) localized->ApplyTexts();
    }
}

// ---- screens loaded by key ----

void MenuController::LoadUIAsync(const std::string& address, engine::GameObject* preUi,
                                 std::function<void(engine::GameObject*)> onLoaded) {
    if (isLoadingUI) return;  // one load at a time; later requests are dropped, not queued
    if (!CanLoad(address)) {
        // Nothing would arrive: keep the screen loaded now rather than release it for nothing.
        engine::Log::Error("UI yüklenemedi: " + address);
        return;
    }
    // The routine takes its own copy of the address and holds preUi as a Ref, because it goes on
    // after this call has returned and tests preUi again when the load ends.
    StartCoroutine(LoadRoutine(address, preUi, std::move(onLoaded)));
}

engine::Routine MenuController::LoadRoutine(std::string address, engine::Ref<engine::GameObject> preUi,
                                            std::function<void(engine::GameObject*)> onLoaded) {
    // The old screen is gone before the new one arrives.
    UnloadUI();
    isLoadingUI = true;
    engine::AssetHandle load =
        engine::Assets::InstantiateAsync(address, screenContainer ? &screenContainer->transform() : nullptr);
    while (!load->isDone()) co_await engine::Wait::Frame();
    if (load->status == engine::AssetOperation::Status::Succeeded && load->result) {
        // Recorded before onLoaded runs, so the callback already finds the new screen in
        // assignedUI.
        assignedUI = load->result;
        assignedKey = address;
        canShowNowScene = true;
        if (preUi) preUi->SetActive(false);
        if (onLoaded) onLoaded(load->result.get());
    } else {
        engine::Log::Error("UI yüklenemedi: " + address);
    }
    // Reached after success and failure alike; left set, the flag would block all later loads. As
    // it is cleared after onLoaded, a load requested inside that callback is dropped.
    isLoadingUI = false;
}

void MenuController::OpenUpgradeScreen(bool& openedFrom) {
    static constexpr const char* kUpgrade = "UI_UpgradeMenu";
    // LoadUIAsync repeats this check and logs the error, so an unknown key leaves both camera and
    // screen where they are.
    if (CanLoad(kUpgrade)) SetCameraState("UpgradeMenuCam");
    openedFrom = true;
    LoadUIAsync(kUpgrade);
}

bool MenuController::CanLoad(const std::string& address) {
    return engine::Assets::IsRegistered(address);
}

void MenuController::UnloadUI() {
    if (!assignedUI) return;
    // Released before the reset, which would lose the pointer this call needs.
    engine::Assets::ReleaseInstance(assignedUI.get());
    assignedUI.reset();
    assignedKey.clear();
}

// ---- music ----

engine::Routine MenuController::FadeInMenuTheme() {
    // A local copy, so that after the first wait the routine no longer reads the controller's
    // member.
    engine::Ref<engine::AudioSource> theme = menuTheme;
    if (!theme) co_return;
    theme->SetVolume(0.0f);
    theme->Play();
    float elapsed = 0.0f;
    while (elapsed < kFadeInSeconds) {
        co_await engine::Wait::Frame();
        if (!theme) co_return;
        elapsed += engine::Time::deltaTime();
        // Halfway, at 1 second, the volume is 0.5 * 0.5 = 0.25.
        theme->SetVolume(kThemeVolume * SmoothStep01(elapsed / kFadeInSeconds));
    }
    theme->SetVolume(kThemeVolume);
}

// Reads menuTheme at the call and passes it on, so the returned routine holds the audio source and
// not this controller.
engine::Routine MenuController::FadeOutMenuTheme() {
    return FadeOut(menuTheme);
}

engine::Routine MenuController::Entrance() {
    co_await engine::Wait::Seconds{kEntranceDelay};
    Show(startMenu, true);
}

// ---- quality ----

int MenuController::ExtractAndroidVersion(const std::string& osString) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (true) {  // every space splits, so runs of spaces leave empty pieces
        const std::size_t at = osString.find(' ', from);
        pieces.push_back(osString.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    // "Android OS 11 / API-30" gives 11. With "OS 11.0", or two spaces after "OS", the next piece
    // is not a whole number and the search goes on.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        int version = 0;
        if (pieces[i] == "OS" && ParseWholeNumber(pieces[i + 1], version)) return version;
    }
    // QualityForVersion puts 12 in its top group, so a description without a usable number gets
    // level 2 unless software rendering lowers it.
    return 12;
}

int MenuController::QualityForVersion(int version) {
    if (version <= 10) return 0;
    if (version == 11) return 1;
    return 2;
}

int MenuController::AutomaticQuality(int version, bool softwareRendering) {
    return softwareRendering ? 0 : QualityForVersion(version);
}

int MenuController::AutomaticQuality() {
    return AutomaticQuality(ExtractAndroidVersion(engine::Device::OperatingSystem()),
                            engine::Device::SoftwareRendering());
}

void MenuController::SetQuality() {
    engine::Device::SetQualityLevel(AutomaticQuality());
    // The menu starts before its first frame makes the GL context, so the renderer reports later.
    if (!renderingListener_)
        renderingListener_ = engine::Device::AddRenderingListener(
            [](bool) { engine::Device::SetQualityLevel(AutomaticQuality()); });
}

void MenuController::OnDestroy() {
    engine::Device::RemoveRenderingListener(renderingListener_);
    renderingListener_ = 0;
}

}  // namespace game
