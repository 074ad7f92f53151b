#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/routine/Routine.h"

namespace engine::ui {
class Slider;
}

namespace game {

// The game data that lives through every scene change: the little state carried from the menu
// to a race and back, and the reader/writer of the stored progress. Getters read the store at
// every call and setters write at once; nothing is cached.
class DATA : public engine::Component, public engine::SingleInstance<DATA> {
  public:
    enum class Types : std::int32_t { CAREER = 0, LEAGUE = 1, ENDLESS = 2 };

    Types GAMETYPE = Types::CAREER;
    bool isDailyGiftTaken = false;
    int hangiCar = 0;
    bool didComeBackFromLeague = false;
    bool didComeBackFromCareer = false;
    engine::Ref<engine::GameObject> loadinCanvas;
    engine::Ref<engine::GameObject> noAdsCanvas;
    // The loading screen's progress bar (may be empty).
    engine::Ref<engine::ui::Slider> loadingBar;

    int GetAllMoney() const;
    void SetIncreaseOrDecreaseMoney(int incrementOrDecrement);

    int GetCareerLevel() const;
    void SetCareerLevel(int newLevel);
    // Time limit in seconds of the current career level.
    int GetTimeObjective() const;

    int GetLeagueLevel() const;
    void SetLeagueLevel(int newLevel);
    // Steps to the next league race; finishing the fourth race of a league flags a new league.
    void SetOneUpLeagueLevel();
    // "C", "B" or "A" for the current league level.
    std::string GetLeagueNamePrefix() const;
    bool GetIsNewLeague() const;
    void SetIsNewLeagueFalse();
    void SetNewLeague();

    int GetOffroadHighScores() const;
    void SetOffroadHighScores(int score);
    int GetTrafficHighScores() const;
    void SetTrafficHighScores(int score);

    // Scene changes. Each stores what the next scene needs and starts the rating check, which
    // loads the scene (or, for some starts asked from the menu, shows the rating prompt).
    // `isInMenu`: asked from a screen of the menu scene (counted as a race start).
    void OpenCareerLevelGame(bool isInMenu);
    void OpenLeagueLevelGame(bool isInMenu);
    void OpenOffroadEndless(bool isInMenu);
    void OpenTrafficEndless(bool isInMenu);
    void OpenMainMenu();
    void OpenMainMenuFromCareer();
    void OpenMainMenuFromLeague();
    // Reloads the scene now active.
    void Restart();
    // The no-advertisement notice's OK button.
    void OkNoAds();

    engine::Routine RateCheckAferLoad(bool isMenu, std::string sceneName);
    engine::Routine LoadScene(std::string sceneName);
    // A scene load is under way (from its request until the loading screen is gone).
    bool IsLoading() const { return loading_; }

    // Scene names for a career or league level.
    static std::string CareerSceneName(int careerLevel);
    static std::string LeagueSceneName(int leagueLevel);
    // Race starts asked from the menu at these counts (before counting) show the rating prompt.
    static bool IsRatingPromptCount(int raceStarts);
    // How long the loading screen waits for a scene that never says it is ready.
    static constexpr double kReadyTimeLimit = 10.0;

    // The rules behind the getters, for any career or league level.
    static int TimeObjectiveForLevel(int careerLevel);
    static std::string LeagueLetterForLevel(int leagueLevel);

  protected:
    void Awake() override;

  private:
    // False (with a log line) when a load already runs: a double tap must not load twice.
    bool AcceptRequest(const std::string& sceneName);
    void Request(bool isMenu, const std::string& sceneName);
    bool loading_ = false;
};

}  // namespace game
