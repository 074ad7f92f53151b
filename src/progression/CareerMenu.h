#pragma once
#include <memory>
#include <string>
#include <vector>

#include "menu/MenuButton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Texture;
namespace ui {
class Animator;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The career briefing screen: the next level's number, mode, objective, rivals and time limit,
// the player's truck, and the way into the race. After each completed cycle of four levels it
// first shows the well-done screen with a money gift.
class CareerMenu : public engine::Component, public LocalizedScreen {
  public:
    engine::Ref<engine::ui::Image> levelImg;
    engine::Ref<engine::ui::Image> monsterYouImg;
    engine::Ref<engine::ui::Image> monster1img, monster2img, monster3img;
    engine::Ref<engine::ui::Text> monster1Text, monster2Text, monster3Text;
    engine::Ref<engine::ui::Text> upgradeText;
    engine::Ref<engine::GameObject> timeContainer;
    engine::Ref<engine::GameObject> wellDoneMenu;
    engine::Ref<engine::ui::Text> timeText, timeHeaderText, rivalsHeaderText;
    engine::Ref<engine::ui::Text> wellDoneHeaderText, wellDoneInfoText, wellGiftText, wellGiftInfoText;
    std::shared_ptr<engine::Texture> offroadSP, pistSP, trafficSP, offroadRaceSP;
    int _level = 1;
    engine::Ref<engine::ui::Text> careerHeaderText, levelText, objectiveHeaderText, objectiveInfoText;
    // The showroom's ten truck pictures, by truck index.
    std::vector<std::shared_ptr<engine::Texture>> monsterSPs;

    void SetMonsterYouAndOtherText();
    void SetWellDoneMenu();
    void SetSpriteAndText();
    void SetMonstersImgAndText(int howManyCar);
    void SetObjectiveText(const std::string& header, const std::string& info);

    void WellDone(engine::Ref<engine::ui::Animator> anim);
    void Forward(engine::Ref<engine::ui::Animator> anim);
    void Back(engine::Ref<engine::ui::Animator> anim);
    void Home(engine::Ref<engine::ui::Animator> anim);
    void UpgradeYourCar(engine::Ref<engine::ui::Animator> anim);
    engine::Routine WellDoneRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine ForwardRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine BackRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine HomeRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine UpgradeYourCarRun(engine::Ref<engine::ui::Animator> anim);

    // The well-done gift for reaching career level L, shown and paid alike.
    static int WellDoneGift(int careerLevel);
    // Whether level L opens with the well-done screen (once per completed cycle, until taken).
    static bool OffersWellDone(int careerLevel);

    void ApplyTexts() override;

  protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace game
