#pragma once
#include <string>

#include "platform/math/Math.h"

namespace engine {
struct RaycastHit;
}

namespace game {

// The computer driver's decisions that need no scene: what a sensor ray saw and how hard it
// pushes the racing line, the reversal at the road's edge, the bend angle ahead, the racing
// line's creep into bends and the lap rule.
namespace ai {

// What one sensor ray met.
enum class Sight {
    Nothing,   // no hit within the ray's length
    Obstacle,  // something on the ray layer that asks for no reaction (a wall, a barrier)
    Vehicle,   // another computer-driven truck or a traffic car
    Block,     // a hard obstacle
};
Sight Classify(const std::string& tag);
// The tag a ray hit: the collider's own, or its body's when the collider carries none.
const std::string& HitTag(const engine::RaycastHit& hit);

// This frame's rays. An angled ray is cast only when its side's straight ray saw nothing.
struct Sightings {
    Sight rightStraight = Sight::Nothing;
    Sight rightAngled = Sight::Nothing;
    Sight leftStraight = Sight::Nothing;
    Sight leftAngled = Sight::Nothing;
    Sight centre = Sight::Nothing;
    float centreNormalX = 0;  // world x of the centre hit's surface normal
};
struct Demand {
    float m = 0;  // negative: to the left
    bool isBlock = false;
};
// The dodge demand of the five rays (right sensors push left, left ones right, the centre one by
// the side the hit surface faces), before the road-edge check.
Demand AvoidDemand(const Sightings& s);
// A dodge that would run into the last 3.5 m of the band is reversed and strengthened.
float ReverseAtRoadEdge(float m, bool isBlock, float lateralOffset, float lateralOffsetLimit);

// Signed angle in degrees from the road's forward axis to the chord toward the sample ahead,
// about the world up axis (positive for a bend to the right).
float BendAngle(const engine::Vec3& forward, const engine::Vec3& chord);
// The road fraction the bend look-ahead samples: 5 % ahead pinned to the end of a generated
// road, 1 % ahead (clamped) on a circuit.
double NextPercentLG(double percent);
double NextPercentSC(float percent);
// One frame of the racing line's creep toward the inside of the bend (a move-toward step of at
// most `speed`·t toward offset + clamp(angle, ±slopeLimit)), kept within the band.
float CutBend(float lateralOffset, float angle, float slopeLimit, float speed, float t,
              float lateralOffsetLimit);

// Whether crossing the lap line with the new lap count ends the opponent's race: at lap 4 in a
// lap race (career circuit, league), at the first line crossed in a career race without laps.
bool FinishesAtLap(int lap, bool isCareer, bool isPistCareer);

}  // namespace ai
}  // namespace game
