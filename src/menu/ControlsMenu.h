#pragma once
#include <array>

#include "data/ControlComforts.h"
#include "data/InputBindings.h"
#include "menu/MenuButton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui

namespace game {

// The controls page of the settings screen: the left-handed switch, the ghost switch, the tilt
// calibration (the
// device's current angle taken as level, the sensitivity and the dead zone) and the list of key
// and gamepad bindings, each rebound by pressing its button and then the new key or button.
// Everything is stored at once and used from the next race on.
class ControlsMenu : public engine::Component, public LocalizedScreen {
  public:
    static constexpr float kSensitivityStep = 0.25f;
    static constexpr float kDeadZoneStep = 0.025f;

    engine::Ref<engine::ui::Text> headerText;
    engine::Ref<engine::ui::Text> leftHandedCaption, leftHandedText;
    engine::Ref<engine::ui::Text> levelCaption, levelText, setLevelText;
    engine::Ref<engine::ui::Text> sensitivityCaption, sensitivityText;
    engine::Ref<engine::ui::Text> deadZoneCaption, deadZoneText;
    engine::Ref<engine::ui::Text> ghostsCaption, ghostsText;
    engine::Ref<engine::ui::Text> bindingsCaption;
    std::array<engine::Ref<engine::ui::Text>, kBoundActions> actionTexts, keyTexts, padTexts;

    void ToggleLeftHanded(engine::Ref<engine::ui::Animator> anim);
    // The ghost of the best run in time trials and the offroad run.
    void ToggleGhosts(engine::Ref<engine::ui::Animator> anim);
    void SetLevel(engine::Ref<engine::ui::Animator> anim);
    void MoreSensitive(engine::Ref<engine::ui::Animator> anim);
    void LessSensitive(engine::Ref<engine::ui::Animator> anim);
    void WiderDeadZone(engine::Ref<engine::ui::Animator> anim);
    void NarrowerDeadZone(engine::Ref<engine::ui::Animator> anim);
    // The next key (or gamepad button) pressed becomes the action's.
    void ListenForKey(BoundAction action, engine::Ref<engine::ui::Animator> anim);
    void ListenForPadButton(BoundAction action, engine::Ref<engine::ui::Animator> anim);
    void Close(engine::Ref<engine::ui::Animator> anim);
    engine::Routine CloseRun(engine::Ref<engine::ui::Animator> anim);

    void ApplyTexts() override;
    bool listening() const { return listeningKey_ >= 0 || listeningPad_ >= 0; }

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    void StepCalibration(engine::Ref<engine::ui::Animator> anim, float TiltCalibration::*field, float step);
    void ShowValues();
    int listeningKey_ = -1, listeningPad_ = -1;  // the action waiting for its new key or button
};

}  // namespace game
