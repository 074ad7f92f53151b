#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/routine/Routine.h"
#include "progression/LeagueRules.h"

namespace engine {
class Texture;
}  // namespace engine
namespace engine::ui {
class Animator;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The result screen of a league race: records the race's points in the league table, shows the
// finishing order, the player's place, the table after this race and the league's cup, and pays
// the finish and first prizes (doubled once for a watched rewarded ad) on Forward, which goes
// back to the league screen one race on.
class FinishLeague : public engine::Component, public engine::SingleInstance<FinishLeague> {
  public:
    engine::Ref<engine::ui::Image> cupImg;
    std::array<std::shared_ptr<engine::Texture>, 3> cupSPs;  // leagues C, B, A
    engine::Ref<engine::ui::Text> suggestText;
    engine::Ref<engine::ui::Text> leagueHeaderText, raceHeaderText, raceTabelaText;
    engine::Ref<engine::ui::Text> finishPosText;
    engine::Ref<engine::ui::Text> scoreName1Text, scoreName2Text, scoreName3Text, scoreName4Text;
    engine::Ref<engine::ui::Text> score1Text, score2Text, score3Text, score4Text;
    std::array<engine::Ref<engine::ui::Text>, 4> results;
    engine::Ref<engine::ui::Text> prize1InfoText, prize1Text, prize2InfoText, prize2Text;
    engine::Ref<engine::ui::Text> totalPrizeHeaderText, totalPrizeText;
    engine::Ref<engine::GameObject> videoAdBtn;
    std::vector<std::string> names = std::vector<std::string>(4);
    std::vector<int> scores = std::vector<int>(4);
    int prize1 = 0, prize2 = 0, totalPrize = 0;

    // The board counts each row up from its points before the race; 0 shows the table at once.
    float countUpSeconds = 1.2f;
    // The table before this race, in its order then (what the board starts from).
    league::Table tableBefore;

    void Forward(engine::ui::Animator* btnAnim);
    engine::Routine ForwardRun(engine::Ref<engine::ui::Animator> btnAnim);
    void X2VideoAd(engine::ui::Animator* btnAnim);
    engine::Routine X2VideoAdRun(engine::Ref<engine::ui::Animator> btnAnim);
    // Called by the ad service once the rewarded ad has been watched.
    void GiveRewardX2Coin();

    void SetHeaderText();
    void SetSuggestRestart();
    void SetCupImg();
    void SetResultAndCoinsTable();
    void GetScoreTable();
    void UpdateScoreTableUI();
    void SetPrizesInfoTotalHeaderText();

  protected:
    void Awake() override;
    void Start() override;

  private:
    std::array<engine::Ref<engine::ui::Text>, 4> NameLabels() const;
    std::array<engine::Ref<engine::ui::Text>, 4> ScoreLabels() const;
    void ShowRows(const league::Table& rows);
    // One log line per race: the finishing order and the table after it.
    void LogRace(const league::Table& table) const;
    engine::Routine CountUpRun();
    bool isDoubled_ = false;
    bool isLeaving_ = false;
};

}  // namespace game
