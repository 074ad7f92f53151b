/*
 * Places the camera behind the truck on each physics step of a race, or glides it onto a mount on
 * request. isZoomCam decides who moves it: ChangeCam sets the flag before gliding, and FixedUpdate
 * then leaves the transform alone. Follow stores the wanted heading in rotationVector, so a turn
 * of the truck reaches the camera one step later.
 */
#include "drivers/CameraFollow.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "race/GameManager.h"

namespace game {

namespace math = engine::math;
using engine::Vec3;

void CameraFollow::Awake() {
    Claim(this);
}

void CameraFollow::Start() {
    cam = GetComponent<engine::Camera>();
}

void CameraFollow::FixedUpdate() {
    const GameManager* gm = GameManager::I();
    if (!gm || !gm->isRace || !car || isZoomCam) return;
    Follow(engine::Time::fixedDeltaTime());
}

void CameraFollow::Follow(float dt) {
    engine::Transform& self = transform();
    engine::Transform& target = car->transform();
    const Vec3 carPos = target.position();

    // DeltaAngle turns the short way round: from 350 to 10 degrees is +20, and with damping 8 and
    // a 0.02 s step 16% of it is taken, giving 353.2. The clamp keeps a long step from
    // overshooting.
    const float h = self.eulerAngles().y;
    const float w = rotationVector.y;
    const float heading = h + math::DeltaAngle(h, w) * math::Clamp01(rotationDamping * dt);
    const float y = self.position().y;
    const float newY = y + (carPos.y + height - y) * math::Clamp01(heightDamping * dt);
    const Vec3 f = math::AngleAxis(heading, math::kUp) * math::kForward;
    self.SetPosition(Vec3{carPos.x - f.x * distance, newY, carPos.z - f.z * distance});
    self.LookAt(carPos);

    const Vec3 velocity = rbCar ? rbCar->velocity() : Vec3{0.0f};
    if (cam) cam->fieldOfView = defaultFOV + glm::length(velocity) * zoomRatio;

    // Rolling backwards, look the way the truck travels.
    float wanted = target.eulerAngles().y;
    if (target.InverseTransformDirection(velocity).z < -0.2f) wanted += 180;
    rotationVector.y = wanted;
}

engine::Routine CameraFollow::ChangeCam(engine::Ref<engine::GameObject> mount,
                                        engine::Ref<engine::GameObject> roadNode) {
    engine::Transform& self = transform();
    // A newer press takes over: a glide still running from an earlier one stops moving the camera.
    const int glide = ++glides_;
    // Going back needs no glide, since the next FixedUpdate places the camera again.
    if (isZoomCam) {
        isZoomCam = false;
        self.SetParent(roadNode ? &roadNode->transform() : nullptr, true);
        co_return;
    }
    isZoomCam = true;
    self.SetParent(mount ? &mount->transform() : nullptr, true);
    const Vec3 p0 = self.localPosition();
    const engine::Quat r0 = self.localRotation();
    const engine::Quat goal{1, 0, 0, 0};
    const float duration = 0.5f;
    float elapsed = 0;
    co_await engine::Wait::Frame{};
    if (glide != glides_) co_return;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        const float s = elapsed / duration;
        self.SetLocalRotation(math::Slerp(r0, goal, s));
        self.SetLocalPosition(p0 + (Vec3{0.0f} - p0) * math::Clamp01(s));
        co_await engine::Wait::Frame{};
        // Another ChangeCam can run during any wait, so the count is compared before the transform
        // is written again.
        if (glide != glides_) co_return;
    }
    // The last frame can run past the half second, so the exact pose is set here.
    self.SetLocalPosition(Vec3{0.0f});
    self.SetLocalRotation(goal);
}

}  // namespace game
