#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// The pause screen: the choice of control layout (the chosen one enlarged and marked green),
// and the ways out of the pause: resume, restart the race, go home.
class PauseMenu : public engine::Component {
  public:
    engine::Ref<engine::GameObject> conClassic, conAlternative, conGyro;
    engine::Ref<engine::GameObject> greenClassic, greenAlternative, greenGyro;

    void SetClassic();
    void SetAlternative();
    void SetGyro();
    void Home();
    void Restart();
    void Resume();

    void ClassicUIset();
    void AlternativeUIset();
    void GyroUIset();

  protected:
    void OnEnable() override;

  private:
    void Mark(engine::GameObject* chosen);
};

}  // namespace game
