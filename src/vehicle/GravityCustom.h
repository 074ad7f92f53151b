#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

// A stronger pull than the world's gravity for one body, so a heavy truck drops back onto the
// road after a crest instead of floating.
class GravityCustom : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody> rb;
    float gravity = -30;  // m/s² along the world's up axis

  protected:
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace game
