#pragma once
#include "platform/math/ResponseCurve.h"

namespace game {

// A truck's four ability levels, normally 1 to 10.
struct AbilityLevels {
    int maxSpeed = 1;  // S
    int accel = 1;     // A
    int stabil = 1;    // T
    int nos = 1;       // N
};

// What the drive model works with, derived from the ability levels.
struct TruckStats {
    float maxSpeed = 220;
    float maxTorque = 100;
    float friction = 3500;
    float dragAmount = 4;
    float brake = 350;
    float nosForce = 5000;
    engine::ResponseCurve torqueCurve;
};

// Opponents' top speed in career races, rising with the player's career level.
float CareerTopSpeed(int careerLevel);

// Full drive force from standstill, easing down to 20 % at top speed and nothing 5 km/h above.
// Only the top acceleration level lifts the middle key; opponents get a weaker middle.
engine::ResponseCurve BuildTorqueCurve(float maxSpeed, int accelLevel, bool isPlayer);

// The stats of a player's truck or of a computer opponent. `careerRace` and `careerLevel` only
// matter for opponents, whose top speed then follows the career table.
TruckStats CalculateTruckStats(const AbilityLevels& levels, bool isPlayer, bool careerRace, int careerLevel);

}  // namespace game
