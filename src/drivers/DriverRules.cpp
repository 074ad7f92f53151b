/*
 * Plain calculations that keep no state: callers own the ramps, timers and counters and pass them
 * in each time.
 */
#include "drivers/DriverRules.h"

#include <cmath>

#include "platform/math/Math.h"

namespace game::driver {

using engine::math::Clamp;

// With a rise of 5 a held button goes from 0 to 1 in 0.2 s.
float RampUp(float value, bool held, float rise, float fall, float t) {
    if (held) return Clamp(value + rise * t, 0, 1);
    return fall < 0 ? 0.0f : Clamp(value - fall * t, 0, 1);
}

float RampDown(float value, bool held, float rise, float fall, float t) {
    if (held) return Clamp(value - rise * t, -1, 0);
    return fall < 0 ? 0.0f : Clamp(value + fall * t, -1, 0);
}

float TrackerSideStep(float counter, float maxCounter, float horizontal, float t, float trackerSpeed,
                      float speedKmH, float maxSpeed) {
    // One second of a two-second maximum gives a boost of 3. The speed factor falls from 1.5 at
    // standstill to 0.5 at top speed.
    const float boost = counter / maxCounter * 4 + 1;
    return boost * horizontal * t * trackerSpeed * std::fabs(1.5f - speedKmH / maxSpeed);
}

bool IsDrivingWell(const StuckState& s) {
    return s.speedKmH > 50 && std::fabs(s.height) < 1000 && s.upDotY > 0.5f;
}

// Braking or an empty tank excuses slowness but not a rollover. Height above 1000 skips the timer.
bool ShouldRecover(const StuckState& s) {
    if (s.speedKmH < 50 && s.stuckTimer > s.threshold && !s.braking && !s.outOfGas) return true;
    if (s.upDotY < 0.5f && s.stuckTimer > s.threshold) return true;
    return s.height > 1000;
}

TriggerAction OnTrigger(const std::string& tag, const TriggerContext& c) {
    // Order matters for the Lap tag, which a career race off the circuits leaves for the finish
    // rule below.
    if (tag == "Lap" && !c.lapBlocked && (c.league || c.pistCareer)) return TriggerAction::CountLap;
    if (tag == "PreFinish" && (c.lap == 3 || (c.career && !c.pistCareer))) return TriggerAction::Fireworks;
    if (tag == "Lap" && c.career) return TriggerAction::CareerFinish;
    if (tag == "GasCan") return TriggerAction::Refuel;
    if (tag == "Nos") return TriggerAction::FillNitro;
    if (tag == "OutOfPist") return TriggerAction::Recover;
    if (tag == "StreetLamb") return TriggerAction::DropLamp;
    return TriggerAction::None;
}

float FinishBrake(float speedKmH) {
    // 120 km/h gives -0.5.
    return Clamp(speedKmH / -240.0f, -1, 0);
}

}  // namespace game::driver
