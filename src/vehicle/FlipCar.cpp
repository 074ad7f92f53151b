/*
 * Each physics step tests sideways position and tilt, and a failed test starts a coroutine that
 * waits, tests again and resets the body only if it is still out. isRighting holds off further
 * starts meanwhile.
 */
#include "vehicle/FlipCar.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using engine::Vec3;

void FlipCar::Awake() {
    rb = GetComponent<engine::Rigidbody>();
}

void FlipCar::FixedUpdate() {
    const float x = transform().position().x;
    const bool offLane = x > 3.0f || x < -3.0f;
    const bool tipped = transform().up().y < 0.5f;
    if ((offLane || tipped) && !isRighting) StartCoroutine(RightCar());
}

engine::Routine FlipCar::RightCar() {
    engine::Log::Info("Düzeltme");
    isRighting = true;
    gameObject().layer = kRightingLayer;
    co_await engine::Wait::Seconds{kWait};
    const float x = transform().position().x;
    // Stricter than the trigger: a body back at x = 2.8 would not start a righting, yet is still
    // reset here.
    if (x > -2.5f && x < 2.5f && transform().up().y > 0.5f) {
        isRighting = false;
        gameObject().layer = 0;
        co_return;
    }
    if (rb) rb->SetVelocity(Vec3(0, 0, 5));
    transform().SetPositionAndRotation(Vec3(0, 2, transform().position().z), engine::Quat(1, 0, 0, 0));
    isRighting = false;
    co_await engine::Wait::Seconds{kWait};
    gameObject().layer = 0;
}

}  // namespace game
