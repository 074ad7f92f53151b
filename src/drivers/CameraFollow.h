#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/math/Math.h"
#include "platform/routine/Routine.h"

namespace engine {
class Camera;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// The chase camera: trails the player's truck at a set distance and height, swings round behind
// it with damping, looks at it and widens its view with speed. A second view rides on the truck.
class CameraFollow : public engine::Component, public engine::SingleInstance<CameraFollow> {
  public:
    engine::Ref<engine::GameObject> car;
    engine::Ref<engine::Rigidbody> rbCar;
    float distance = 4;
    float height = 1.6f;
    float rotationDamping = 8;
    float heightDamping = 5;
    float zoomRatio = 0.2f;  // degrees of view per m/s
    float defaultFOV = 60;
    engine::Ref<engine::Camera> cam;
    engine::Vec3 rotationVector{0.0f};  // y: the heading wanted for the next step
    bool isZoomCam = false;

    // Toggles between the chase view and the view from `mount` on the truck; back in the chase
    // view the camera hangs under `roadNode` again.
    engine::Routine ChangeCam(engine::Ref<engine::GameObject> mount,
                              engine::Ref<engine::GameObject> roadNode);

    // One physics step of the chase over `dt` seconds.
    void Follow(float dt);

  protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    int glides_ = 0;  // view changes started, so a superseded glide knows to stop
};

}  // namespace game
