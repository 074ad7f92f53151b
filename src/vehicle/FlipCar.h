#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace engine {
class Rigidbody;
}

namespace game {

// Puts a body back on a straight lane along the world's z axis when it has left the lane
// (|x| > 3) or tipped over: if it has not come right by itself within 1.5 s it is set upright on
// the lane's centre line, moving forward. Only for roads laid straight along z.
class FlipCar : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody> rb;
    bool isRighting = false;

    static constexpr int kRightingLayer = 8;  // collides with nothing in the way while righted
    static constexpr float kWait = 1.5f;

    engine::Routine RightCar();

  protected:
    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace game
