#pragma once
#include "menu/MenuButton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Animator;
class Slider;
class Text;
}  // namespace engine::ui

namespace game {

// The settings screen, an overlay over the start screen: the master volume (stored under
// "volume" and applied while the screen is shown), the privacy policy, and the language and
// graphics quality the player may pick instead of the automatic ones.
class SettingsMenu : public engine::Component, public LocalizedScreen {
  public:
    engine::Ref<engine::ui::Text> settingsText;
    float volume = 1.0f;
    engine::Ref<engine::ui::Slider> volumeSlider;
    // The picked language and quality, and the captions of the three rows.
    engine::Ref<engine::ui::Text> languageText, qualityText;
    engine::Ref<engine::ui::Text> volumeCaption, languageCaption, qualityCaption;
    // The controls page (layout, tilt, bindings) opened over this screen, and its button's caption.
    engine::Ref<engine::GameObject> controlsMenu;
    engine::Ref<engine::ui::Text> controlsText;

    void PrivacyPolicy(engine::Ref<engine::ui::Animator> anim);
    void Close(engine::Ref<engine::ui::Animator> anim);
    void Controls(engine::Ref<engine::ui::Animator> anim);
    engine::Routine ControlsRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine PrivacyPolicyRun(engine::Ref<engine::ui::Animator> anim);
    engine::Routine CloseRun(engine::Ref<engine::ui::Animator> anim);

    // Steps through the choices (the first is automatic), applying each at once.
    void NextLanguage(engine::Ref<engine::ui::Animator> anim);
    void PreviousLanguage(engine::Ref<engine::ui::Animator> anim);
    void NextQuality(engine::Ref<engine::ui::Animator> anim);
    void PreviousQuality(engine::Ref<engine::ui::Animator> anim);

    void SetSettingsText();
    void ApplyTexts() override { SetSettingsText(); }

  protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    void StepLanguage(engine::Ref<engine::ui::Animator> anim, int step);
    void StepQuality(engine::Ref<engine::ui::Animator> anim, int step);
};

}  // namespace game
