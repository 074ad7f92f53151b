// The game data's scene changes: the open operations, the rating check and the scene loader.
#include <algorithm>

#include "ads/ReklamScript.h"
#include "data/DATA.h"
#include "data/MenuSceneLink.h"
#include "data/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Slider.h"
#include "progression/CareerCatalogue.h"
#include "race/GameManager.h"

namespace game {

using engine::Prefs;

namespace {

constexpr const char* kMenuScene = "MainMenu";

// A stored level below 1 can only come from a damaged store: play the first level instead.
int ValidLevel(int level, const char* what) {
    if (level >= 1) return level;
    engine::Log::Warning(std::string("Stored ") + what + " level " + std::to_string(level) +
                         " is out of range; using level 1");
    return 1;
}

void SetBar(const engine::Ref<engine::ui::Slider>& bar, float value) {
    if (bar) bar->SetValue(value);
}

// The new scene is ready to be shown: its race has begun its start, or its menu has its first
// screen; a scene with neither has nothing to wait for.
bool NewSceneReady() {
    if (const GameManager* gm = GameManager::I()) return gm->canShowNowScene;
    if (const MenuSceneLink* menu = MenuSceneLink::Current()) return menu->MenuCanShowNowScene();
    return true;
}

}  // namespace

std::string DATA::CareerSceneName(int careerLevel) {
    return career::SceneName(ValidLevel(careerLevel, "career"));
}

std::string DATA::LeagueSceneName(int leagueLevel) {
    const int level = ValidLevel(leagueLevel, "league");
    const int race = level % 4 == 0 ? 4 : level % 4;
    return "Level2_" + std::to_string(race);
}

bool DATA::IsRatingPromptCount(int raceStarts) {
    static constexpr int kCounts[] = {2, 6, 11, 19, 29};
    return std::find(std::begin(kCounts), std::end(kCounts), raceStarts) != std::end(kCounts);
}

bool DATA::AcceptRequest(const std::string& sceneName) {
    if (!loading_) return true;
    engine::Log::Warning("Scene change to '" + sceneName + "' ignored: a scene is already loading");
    return false;
}

void DATA::Request(bool isMenu, const std::string& sceneName) {
    StartCoroutine(RateCheckAferLoad(isMenu, sceneName));
}

void DATA::OpenCareerLevelGame(bool isInMenu) {
    const std::string scene = CareerSceneName(GetCareerLevel());
    if (!AcceptRequest(scene)) return;
    GAMETYPE = Types::CAREER;
    Request(isInMenu, scene);
}

void DATA::OpenLeagueLevelGame(bool isInMenu) {
    const std::string scene = LeagueSceneName(GetLeagueLevel());
    if (!AcceptRequest(scene)) return;
    GAMETYPE = Types::LEAGUE;
    Request(isInMenu, scene);
}

void DATA::OpenOffroadEndless(bool isInMenu) {
    if (!AcceptRequest("EndlessOffroad")) return;
    GAMETYPE = Types::ENDLESS;
    Prefs::SetInt(keys::kEndlessType, 0);
    didComeBackFromLeague = didComeBackFromCareer = false;
    Request(isInMenu, "EndlessOffroad");
}

void DATA::OpenTrafficEndless(bool isInMenu) {
    if (!AcceptRequest("EndlessTraffic")) return;
    GAMETYPE = Types::ENDLESS;
    Prefs::SetInt(keys::kEndlessType, 1);
    didComeBackFromLeague = didComeBackFromCareer = false;
    Request(isInMenu, "EndlessTraffic");
}

void DATA::OpenMainMenu() {
    if (!AcceptRequest(kMenuScene)) return;
    didComeBackFromLeague = didComeBackFromCareer = false;
    Request(false, kMenuScene);
}

void DATA::OpenMainMenuFromCareer() {
    if (!AcceptRequest(kMenuScene)) return;
    didComeBackFromLeague = false;
    didComeBackFromCareer = true;
    Request(false, kMenuScene);
}

void DATA::OpenMainMenuFromLeague() {
    // Checked first: a second tap must not step the league twice.
    if (!AcceptRequest(kMenuScene)) return;
    SetOneUpLeagueLevel();
    didComeBackFromLeague = true;
    didComeBackFromCareer = false;
    Request(false, kMenuScene);
}

void DATA::Restart() {
    const std::string scene = engine::SceneManager::ActiveSceneName();
    if (!AcceptRequest(scene)) return;
    Request(false, scene);
}

void DATA::OkNoAds() {
    if (noAdsCanvas) noAdsCanvas->SetActive(false);
}

engine::Routine DATA::RateCheckAferLoad(bool isMenu, std::string sceneName) {
    if (isMenu) {
        const int starts = Prefs::GetInt(keys::kRaceStartCount, 0);
        Prefs::SetInt(keys::kRaceStartCount, starts + 1);
        if (Prefs::GetInt(keys::kRate, 0) != 1 && IsRatingPromptCount(starts)) {
            if (MenuSceneLink* menu = MenuSceneLink::Current()) {
                menu->ShowRateMenu();
                co_return;
            }
            engine::Log::Warning("Rating prompt due, but no menu scene shows it; loading " + sceneName);
        }
    }
    StartCoroutine(LoadScene(sceneName));
}

engine::Routine DATA::LoadScene(std::string sceneName) {
    loading_ = true;
    if (MenuSceneLink* menu = MenuSceneLink::Current()) {
        // Leaving the menu: its music fades out while the loading screen is up.
        StartCoroutine(menu->FadeOutMenuTheme());
        if (ReklamScript* ads = ReklamScript::Instance()) {
            ads->DestroyBannerAd();
            ads->isGameStart = true;
        }
    } else if (ReklamScript* ads = ReklamScript::Instance()) {
        ads->reklamSirasi += 1;
        if (ads->reklamSirasi % 2 == 0) ads->ShowInterstitialAd();
    }

    // The loading screen's waits run in real time: nothing may leave it stuck behind a pause.
    if (loadinCanvas) {
        loadinCanvas->SetActive(true);
        if (auto* fade = loadinCanvas->GetComponent<engine::ui::Animator>(); fade && fade->HasTrigger("open"))
            fade->SetTrigger("open");
    }
    SetBar(loadingBar, 0.05f);
    co_await engine::Wait::RealSeconds{0.5};

    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneName);
    SetBar(loadingBar, 0.2f);
    while (!load->isDone && !load->failed) co_await engine::Wait::Frame{};
    if (load->failed) {
        engine::Log::Error("Scene '" + sceneName + "' was not loaded; staying where we are");
        if (loadinCanvas) loadinCanvas->SetActive(false);
        loading_ = false;
        co_return;
    }

    // A scene that never reports ready (a truck or screen that failed to load) is shown anyway
    // after a while rather than leaving the player under the loading screen.
    const double waitStart = engine::Time::unscaledTime();
    while (!NewSceneReady()) {
        const double waited = engine::Time::unscaledTime() - waitStart;
        if (waited >= kReadyTimeLimit) {
            engine::Log::Error("Scene '" + sceneName + "' did not get ready within " +
                               std::to_string(static_cast<int>(kReadyTimeLimit)) + " s; showing it anyway");
            break;
        }
        SetBar(loadingBar, 0.6f + 0.35f * static_cast<float>(waited / kReadyTimeLimit));
        co_await engine::Wait::Frame{};
    }
    SetBar(loadingBar, 1.0f);

    if (loadinCanvas)
        if (auto* fade = loadinCanvas->GetComponent<engine::ui::Animator>()) fade->SetTrigger("close");
    co_await engine::Wait::RealSeconds{0.5};
    if (loadinCanvas) loadinCanvas->SetActive(false);
    loading_ = false;
}

}  // namespace game
