#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "menu/MenuButton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/math/Math.h"
#include "platform/routine/Routine.h"

namespace engine {
class Texture;
}  // namespace engine
namespace engine::ui {
class Animator;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The league screen of the menu: the current league and race, its track, the three opponents,
// the points table and the league's marker; the welcome screen before the first league and the
// result of a league once its fourth race is run, whose button moves the player on.
class LeagueMenu : public engine::Component,
                   public engine::SingleInstance<LeagueMenu>,
                   public LocalizedScreen {
  public:
    engine::Ref<engine::ui::Text> leagueHeaderText, raceRedText, raceLineText, objectiveText, upgradeText;
    engine::Ref<engine::ui::Text> scoreName1Text, scoreName2Text, scoreName3Text, scoreName4Text;
    engine::Ref<engine::ui::Text> score1Text, score2Text, score3Text, score4Text;
    engine::Ref<engine::ui::Text> lineName1Text, lineName2Text, lineName3Text;
    engine::Ref<engine::ui::Image> monster1img, monster2img, monster3img;
    engine::Ref<engine::ui::Image> monster4youImg;
    engine::Ref<engine::ui::Image> trackImg;
    std::array<std::shared_ptr<engine::Texture>, 4> trackSPs;
    std::vector<std::string> names = std::vector<std::string>(4);
    std::vector<int> scores = std::vector<int>(4);
    engine::Ref<engine::GameObject> welcomeSC, winOrLoseSC;
    engine::Ref<engine::ui::Text> welcomeText, welcomeInfoText, goToCText;
    engine::Ref<engine::GameObject> gumusMarker, bronzMarker, goldMarker;
    bool isChamp = false;
    engine::Ref<engine::GameObject> okGo, noGo;
    engine::Ref<engine::ui::Image> winOrLosContainImg, winOrLosCupImg;
    std::shared_ptr<engine::Texture> gumusCupSp, bronzCupSp, goldCupSp;
    engine::Ref<engine::ui::Text> champOrLooserText, goOrRestartBtnText;
    bool isRestart = false;

    // Pictures of the ten trucks by truck index.
    std::array<std::shared_ptr<engine::Texture>, 10> monsterSPs;
    // The big letter on the league badge, and the race title's colours (the final stands out).
    engine::Ref<engine::ui::Text> badgeLetterText;
    engine::Vec4 raceTitleColour{1, 1, 1, 1};
    engine::Vec4 finalTitleColour{1, 1, 1, 1};

    void Starting();
    void SetText();
    void SetLineNameAndSprite();
    void SetScoreTable();
    void UpdateUI();
    void CheckScreens();
    void MarkerCheck();
    void WelcomeScreenSet();
    void WinOrLooseScreenSet();
    void ResetRecordedScores();
    void SetMonsterYouAndUpgradeText();
    void ApplyTexts() override;

    void GoToC(engine::ui::Animator* btnAnim);
    void GoToOrRestart(engine::ui::Animator* btnAnim);
    void Forward(engine::ui::Animator* btnAnim);
    void Back(engine::ui::Animator* btnAnim);
    void Home(engine::ui::Animator* btnAnim);
    void UpgradeYourCar(engine::ui::Animator* btnAnim);
    engine::Routine GoToCrun(engine::Ref<engine::ui::Animator> btnAnim);
    engine::Routine GoToOrRestartRun(engine::Ref<engine::ui::Animator> btnAnim);
    engine::Routine ForwardRun(engine::Ref<engine::ui::Animator> btnAnim);
    engine::Routine BackRun(engine::Ref<engine::ui::Animator> btnAnim);
    engine::Routine HomeRun(engine::Ref<engine::ui::Animator> btnAnim);
    engine::Routine UpgradeYourCarRun(engine::Ref<engine::ui::Animator> btnAnim);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

  private:
    // The stored level, pulled back into the ladder (with a log line) when a save holds nonsense.
    int Level() const;
    bool IsNewLeague() const;
    // One button routine at a time: a second press while one runs does nothing.
    bool Begin();
    bool isBusy_ = false;
};

}  // namespace game
