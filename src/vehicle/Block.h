#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class BoxCollider;
}

namespace game {

// An obstacle on the road that a truck smashes through: on a truck's hit it shows its broken look
// and stops being solid. Anything else (traffic, barriers) leaves it whole.
class Block : public engine::Component {
  public:
    engine::Ref<engine::BoxCollider> bc;
    engine::Ref<engine::GameObject> blockFull;
    engine::Ref<engine::GameObject> blockExploded;

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
