/*
 * Turns ability levels into drive figures. The top speed is settled first, from the level or the
 * career table, because the torque curve places its keys relative to it.
 */
#include "vehicle/TruckStats.h"

#include "platform/math/Math.h"

namespace game {

using engine::math::Clamp01;

float CareerTopSpeed(int level) {
    if (level <= 4) return 180;
    if (level <= 8) return 190;
    if (level <= 12) return 200;
    if (level <= 16) return 210;
    if (level <= 20) return 215;
    if (level <= 24) return 220;
    if (level <= 28) return 225;
    return 230;
}

engine::ResponseCurve BuildTorqueCurve(float maxSpeed, int accelLevel, bool isPlayer) {
    const int q = accelLevel / 10;  // whole-number division: only level 10 (and above) counts
    // Below level 10 q is 0, giving m = 0.4, o = 78 and p = 0.78; from level 10 on m = 1, o = 60
    // and p = 0.9.
    const float m = 0.4f + 0.6f * Clamp01(static_cast<float>(q));
    float o = 60.0f + 30.0f * Clamp01(1.0f - m);
    float p = 0.7f + (0.9f - 0.7f) * Clamp01(m);
    if (!isPlayer) {
        o += 10.0f;
        p -= 0.1f;
    }
    // At 220 and level 1 the middle key is (142, 0.78) for a player and (132, 0.68) for an
    // opponent.
    return engine::ResponseCurve::Flat(
        {{0.0f, 1.0f}, {maxSpeed - o, p}, {maxSpeed, 0.2f}, {maxSpeed + 5.0f, 0.0f}});
}

TruckStats CalculateTruckStats(const AbilityLevels& lv, bool isPlayer, bool careerRace, int careerLevel) {
    TruckStats s;
    // Products in whole numbers first, then converted; the stability terms in floating point.
    s.maxTorque = static_cast<float>(2000 + 50 * lv.accel);
    s.nosForce = static_cast<float>(isPlayer ? 7000 + 400 * lv.nos : 5000 + 300 * lv.nos);
    s.brake = isPlayer ? 250.0f : 100.0f;
    s.friction = 4000.0f + 500.0f * static_cast<float>(lv.stabil);
    s.dragAmount = 4.0f + 0.25f * static_cast<float>(lv.stabil);
    s.maxSpeed = static_cast<float>(180 + 5 * lv.maxSpeed);
    if (!isPlayer && careerRace) s.maxSpeed = CareerTopSpeed(careerLevel);
    s.torqueCurve = BuildTorqueCurve(s.maxSpeed, lv.accel, isPlayer);
    return s;
}

}  // namespace game
