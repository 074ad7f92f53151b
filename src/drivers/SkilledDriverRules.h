#pragma once
#include <vector>

namespace game {

// The skilled test driver's choices, apart from the scene: where on the road it wants to be, when
// it brakes and when it fires the nitro. Skill runs from 0 (the centre-line driver: stays near the
// middle, never brakes, never fires the nitro, ignores pickups) to 1 (its best).
namespace skilled {

// The road ahead of the truck as the driver reads it.
struct RoadAhead {
    // Heading change of the road (degrees, positive to the right) from the truck's place to points
    // every `step` metres ahead, nearest first.
    std::vector<float> bend;
    float step = 10;
};

// A pickup near the road ahead.
struct Pickup {
    float ahead = 0;     // metres along the road from the truck
    float lateral = 0;   // metres right of the centre line
    bool nitro = false;  // else a fuel can
};

struct Situation {
    RoadAhead road;
    std::vector<Pickup> pickups;
    float speedKmH = 0;
    float maxSpeedKmH = 1;
    float nosTime = 0;  // seconds of nitro in the tank
    bool endless = false;
};

struct Choice {
    float targetOffset = 0;  // metres right of the centre line the look-ahead point should sit
    float deadBand = 1.5f;   // metres either side of the target left alone
    bool brake = false;
    bool nitro = false;
};

// The largest heading change (either side) of the road within `metres` ahead, signed.
float SharpestBend(const RoadAhead& road, float metres);
Choice Decide(const Situation& s, float skill);

// Steering buttons for the look-ahead point's offset: left when it sits right of the target by
// more than the dead band, right when left of it.
struct Buttons {
    bool left = false, right = false;
};
Buttons Steer(float lateralOffset, const Choice& c);

}  // namespace skilled
}  // namespace game
