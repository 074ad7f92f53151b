#include "drivers/SkilledDriverRules.h"

#include <algorithm>
#include <cmath>

namespace game::skilled {
namespace {

// How far to the inside of a bend the line goes, metres at full skill (inside the 10.5 m band
// the look-ahead point may use, so the wheels stay on the road).
constexpr float kApex = 6.0f;
// A bend of this many degrees over the look-ahead takes the line all the way to the inside.
constexpr float kFullBend = 60.0f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

float SharpestBend(const RoadAhead& road, float metres) {
    float sharpest = 0;
    for (std::size_t i = 0; i < road.bend.size(); ++i) {
        if (road.step * static_cast<float>(i + 1) > metres + 1e-3f) break;
        if (std::fabs(road.bend[i]) > std::fabs(sharpest)) sharpest = road.bend[i];
    }
    return sharpest;
}

Choice Decide(const Situation& s, float skill) {
    skill = std::clamp(skill, 0.0f, 1.0f);
    Choice c;
    c.deadBand = Lerp(1.5f, 0.5f, skill);
    if (skill <= 0) return c;

    // The racing line: toward the inside of the bend beyond the look-ahead point.
    const float bend = SharpestBend(s.road, 50.0f);
    c.targetOffset = std::clamp(bend / kFullBend, -1.0f, 1.0f) * kApex * skill;

    // Pickups near the line, within reach of a sideways move (a better driver reaches further).
    const float reach = 1.5f + 4.5f * skill;
    const float line = c.targetOffset;
    float best = reach;
    for (const Pickup& p : s.pickups) {
        if (p.ahead < 12.0f || p.ahead > 45.0f) continue;
        if (p.nitro && s.nosTime > 4.0f) continue;  // a full tank gains nothing
        if (!p.nitro && !s.endless) continue;       // fuel only counts in an endless run
        const float gap = std::fabs(p.lateral - line);
        if (gap < best) {
            best = gap;
            c.targetOffset = p.lateral;
        }
    }

    // Brake before a sharp bend when too fast for it; a better driver looks further ahead.
    const float brakeBend = std::fabs(SharpestBend(s.road, Lerp(20.0f, 40.0f, skill)));
    const float safeShare = std::clamp(1.25f - brakeBend / 120.0f, 0.45f, 1.0f);
    c.brake = brakeBend > 30.0f && s.speedKmH > safeShare * s.maxSpeedKmH;

    // Nitro on a straight: a better driver trusts a slightly less straight road.
    const float straightLimit = Lerp(4.0f, 12.0f, skill);
    const bool straight = std::fabs(SharpestBend(s.road, 60.0f)) < straightLimit;
    c.nitro = !c.brake && straight && s.nosTime > 0.5f && s.speedKmH > 30.0f;
    return c;
}

Buttons Steer(float lateralOffset, const Choice& c) {
    Buttons b;
    b.left = lateralOffset > c.targetOffset + c.deadBand;
    b.right = lateralOffset < c.targetOffset - c.deadBand;
    return b;
}

}  // namespace game::skilled
