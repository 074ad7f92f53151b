#pragma once

namespace game {

// The left-handed switch: every control layout's touch buttons mirrored left to right.
bool LeftHanded();
void SetLeftHanded(bool on);

// How the tilt of the device becomes steering. As shipped the steering is twice the sideways
// acceleration in g; the player may take another angle as level, steer more or less per degree,
// and ignore a small lean around level.
struct TiltCalibration {
    static constexpr float kLevelLimit = 0.7f;  // about 45 degrees either way
    static constexpr float kLowestSensitivity = 0.25f, kHighestSensitivity = 4.0f;
    static constexpr float kHighestDeadZone = 0.3f;

    float level = 0;        // sideways acceleration in g read as level
    float sensitivity = 1;  // steering per g beyond the dead zone, times two
    float deadZone = 0;     // lean in g around level that steers nothing

    // The stored calibration, each value held to its range.
    static TiltCalibration Stored();
    void Store() const;
    // Steering for a sideways acceleration in g (not clamped: a steep lean steers beyond 1).
    float Steering(float tiltX) const;
};

}  // namespace game
