#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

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

    // The rules behind the getters, for any career or league level.
    static int TimeObjectiveForLevel(int careerLevel);
    static std::string LeagueLetterForLevel(int leagueLevel);

  protected:
    void Awake() override;
};

}  // namespace game
