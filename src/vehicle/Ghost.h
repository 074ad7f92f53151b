#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace game {

// A see-through, pulsing look for a truck body (a rival's ghost, a respawned truck): GhostRun
// makes the body's material blend by alpha, GhostStop makes it solid again. While on, the
// opacity pulses between 30 % and 100 %.
class Ghost : public engine::Component {
  public:
    float alpha = 1;
    float flashSpeed = 2;
    engine::Ref<engine::MeshRenderer> bodyRenderer;

    void GhostRun();
    void GhostStop();
    // 0.3 .. 1: the opacity at game time `time`.
    static float PulseAlpha(double time, float flashSpeed);

  protected:
    void Update() override;

  private:
    bool ghosted_ = false;
};

}  // namespace game
