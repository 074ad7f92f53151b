/*
 * Works on its arguments alone and keeps no state between calls. For the sensors the path is
 * HitTag, Classify, AvoidDemand, then ReverseAtRoadEdge; for bends it is NextPercentLG or
 * NextPercentSC, BendAngle, then CutBend. Offsets and demands share one sign: negative is left.
 */
#include "drivers/AiControllerRules.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace game::ai {

using engine::math::Clamp;

Sight Classify(const std::string& tag) {
    if (tag == "Block") return Sight::Block;
    if (tag == "NPC" || tag == "TrafficCar") return Sight::Vehicle;
    return Sight::Obstacle;
}

const std::string& HitTag(const engine::RaycastHit& hit) {
    const std::string& own = hit.tag();
    if (own != "Untagged" || !hit.rigidbody) return own;
    return hit.rigidbody->gameObject().tag;
}

namespace {

// Straight side ray: a block weighs 1.5, a vehicle 1; the angled ray 0.5 for either.
float SideWeight(Sight straight, Sight angled, bool& isBlock) {
    if (straight == Sight::Block) {
        isBlock = true;
        return 1.5f;
    }
    if (straight == Sight::Vehicle) return 1.0f;
    // An angled block adds 0.5 but leaves isBlock alone, so by itself it can't start the
    // throttle-off.
    if (straight == Sight::Nothing && (angled == Sight::Vehicle || angled == Sight::Block)) return 0.5f;
    return 0.0f;
}

}  // namespace

Demand AvoidDemand(const Sightings& s) {
    Demand d;
    d.m -= SideWeight(s.rightStraight, s.rightAngled, d.isBlock);
    d.m += SideWeight(s.leftStraight, s.leftAngled, d.isBlock);
    const float side = s.centreNormalX < 0 ? -1.0f : 1.0f;
    if (s.centre == Sight::Block) {
        d.m += side * 2.5f;
        d.isBlock = true;
    } else if (s.centre == Sight::Vehicle) {
        d.m += side * 1.5f;
    }
    // A block on the right and a vehicle in the centre with normal x -0.2 give -1.5 - 1.5 = -3.
    // Blocks on both sides cancel to 0, though isBlock stays set.
    return d;
}

float ReverseAtRoadEdge(float m, bool isBlock, float lateralOffset, float limit) {
    const float e = isBlock ? 1.75f : 1.25f;
    // With a limit of 8 the edge zone starts at 4.5: at offset 5 a demand of 1 becomes -1.25, or
    // -1.75 with isBlock set.
    if (m > 0 && lateralOffset >= limit - 3.5f) return -e * std::fabs(m);
    if (m < 0 && lateralOffset <= 3.5f - limit) return e * std::fabs(m);
    return m;
}

float BendAngle(const engine::Vec3& forward, const engine::Vec3& chord) {
    return engine::math::SignedAngle(forward, chord, engine::math::kUp);
}

double NextPercentLG(double percent) {
    return std::min(percent + 0.05, 1.0);
}

double NextPercentSC(float percent) {
    return Clamp(percent + 0.01f, 0, 1);
}

float CutBend(float lateralOffset, float angle, float slopeLimit, float speed, float t, float limit) {
    const float slope = Clamp(angle, -slopeLimit, slopeLimit);
    // At offset 2, angle 12, slopeLimit 1, speed 2 and t 0.02 the target is 3 but the step only
    // 0.04, giving 2.04.
    const float moved = engine::math::MoveTowards(lateralOffset, lateralOffset + slope, speed * t);
    return Clamp(moved, -limit, limit);
}

bool FinishesAtLap(int lap, bool isCareer, bool isPistCareer) {
    return !(lap < 4 && (isPistCareer || !isCareer));
}

}  // namespace game::ai
