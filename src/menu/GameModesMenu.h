#pragma once
#include "menu/MenuButton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui

namespace game {

// The game-modes screen: career, league and endless, each a screen loaded by key; back to the
// trucks or home to the start screen.
class GameModesMenu : public engine::Component, public LocalizedScreen {
  public:
    engine::Ref<engine::ui::Text> gameModesHeaderText, careerText, endlessText, leagueText;

    void CareerMenu(engine::Ref<engine::ui::Animator> anim);
    void LeagueMenu(engine::Ref<engine::ui::Animator> anim);
    void EndlessMenu(engine::Ref<engine::ui::Animator> anim);
    void Back(engine::Ref<engine::ui::Animator> anim);
    void Home(engine::Ref<engine::ui::Animator> anim);

    engine::Routine CareerMenuRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine LeagueMenuRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine EndlessMenuRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine BackRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine HomeRun(engine::Ref<engine::ui::Animator> anim);

    void GameModesMenuDilAta();
    void ApplyTexts() override { GameModesMenuDilAta(); }

  protected:
    void Start() override;

  private:
    engine::Routine OpenScreenRun(engine::Ref<engine::ui::Animator> anim, const char* key);
};

}  // namespace game
