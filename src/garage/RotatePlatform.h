#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace game {

// The showroom's turning platform: it spins slowly by itself until the player first touches
// it; from then on a press stops it and a sideways drag spins it, slowing by its own damping.
class RotatePlatform : public engine::Component {
  public:
    float rotSpeed = 20;  // degrees per second of the idle spin
    engine::Ref<engine::Rigidbody> rb;
    bool isZero = false;   // a press that stopped the platform is still held
    bool isTouch = false;  // touched at least once

    // The touch area's pointer events; dragX is the horizontal drag since the last event in
    // screen pixels.
    void OnPointerDown();
    void OnDrag(float dragX);
    void OnPointerUp();

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
