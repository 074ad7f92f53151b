#pragma once
#include "drivers/DriverRules.h"
#include "platform/math/Math.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// What every driver does with its look-ahead point: aim the truck at it, turn the body toward
// it, and put a stuck truck back on the road there.
namespace steering {

struct Aim {
    engine::Vec3 localTarget{0.0f};  // the tracker in the truck's own axes
    float targetAngle = 0;           // heading error, degrees, positive to the right
    float steer = 0;                 // steering for the drive model, -1..1
    engine::Vec3 direction{0.0f};    // tracker minus truck, height 0
    float rotationSpeed = 0;         // body turn rate used (unchanged when the tracker is on the truck)
};

// Aims the truck at `target` and turns its body toward it by the blend rotationSpeed × dt (a
// kinematic rotation move on `body`, else the transform). The turn is twice as eager while the
// player steers.
Aim AimAtTracker(engine::Transform& truck, engine::Rigidbody* body, const engine::Vec3& target,
                 bool playerSteering, float dt, float rotationSpeed);

// Stops the truck and places it 4 m above the tracker, facing along it ("Araç kurtarılıyor...").
void PutBackAtTracker(engine::Transform& truck, engine::Rigidbody* body, const engine::GameObject* tracker);

// The truck's state for the stuck rules: speed, height, how upright it stands and its timer.
driver::StuckState StuckStateOf(const engine::Transform& truck, float speedKmH, float timer, float threshold);
// One frame of the stuck timer: back to 0 while the truck drives well, else it grows by t.
float StuckTimerStep(const engine::Transform& truck, float speedKmH, float timer, float t);

}  // namespace steering
}  // namespace game
