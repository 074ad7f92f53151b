#pragma once
#include <string>

namespace game {

// The player's driving rules that need no scene: input ramps, the look-ahead point's side step,
// the stuck test, the trigger order and the brake after the finish.
namespace driver {

// One frame of a button ramp: toward full while held at `rise` per second, else back at `fall`.
// Steering ramps drop to zero at once on release (fall < 0 means "at once").
float RampUp(float value, bool held, float rise, float fall, float t);    // 0..1
float RampDown(float value, bool held, float rise, float fall, float t);  // -1..0

// Sideways move of the look-ahead point in one frame, metres; `counter` is the seconds of hard
// steering so far (up to `maxCounter`), which speeds it up to five times.
float TrackerSideStep(float counter, float maxCounter, float horizontal, float t, float trackerSpeed,
                      float speedKmH, float maxSpeed);

struct StuckState {
    float speedKmH = 0;
    float height = 0;  // world y of the truck
    float upDotY = 1;  // world-up component of the truck's up axis
    float stuckTimer = 0;
    float threshold = 3;
    bool braking = false;
    bool outOfGas = false;
};
// Whether the truck counts as going well this frame (resets the stuck timer).
bool IsDrivingWell(const StuckState& s);
// Whether the truck must be put back on the road.
bool ShouldRecover(const StuckState& s);

// What a trigger volume does to the player's truck, first matching rule wins.
enum class TriggerAction { None, CountLap, Fireworks, CareerFinish, Refuel, FillNitro, Recover, DropLamp };
struct TriggerContext {
    bool lapBlocked = false;  // a lap was counted less than a second ago
    bool league = false;
    bool career = false;
    bool pistCareer = false;  // a career race on a circuit
    int lap = 0;
};
TriggerAction OnTrigger(const std::string& tag, const TriggerContext& context);

// The drive input after the finish: full brake at 240 km/h, fading to none as the truck stops.
float FinishBrake(float speedKmH);

}  // namespace driver
}  // namespace game
