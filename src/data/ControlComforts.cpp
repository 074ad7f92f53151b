/*
 * Turns a raw tilt reading into steering using a calibration kept in the preferences beside the
 * handedness switch. Values are limited on writing as well as on reading, so a caller may store an
 * unchecked slider value.
 */
#include "data/ControlComforts.h"

#include <algorithm>
#include <cmath>

#include "data/PrefKeys.h"
#include "data/StoredLevel.h"
#include "platform/prefs/Prefs.h"

namespace game {

bool LeftHanded() {
    return ReadStoredLevel(keys::kLeftHanded, 0, 0, 1) == 1;
}

void SetLeftHanded(bool on) {
    engine::Prefs::SetInt(keys::kLeftHanded, on ? 1 : 0);
}

TiltCalibration TiltCalibration::Stored() {
    TiltCalibration c;
    c.level = ReadStoredFloat(keys::kTiltLevel, 0, -kLevelLimit, kLevelLimit);
    c.sensitivity = ReadStoredFloat(keys::kTiltSensitivity, 1, kLowestSensitivity, kHighestSensitivity);
    c.deadZone = ReadStoredFloat(keys::kTiltDeadZone, 0, 0, kHighestDeadZone);
    return c;
}

void TiltCalibration::Store() const {
    engine::Prefs::SetFloat(keys::kTiltLevel, std::clamp(level, -kLevelLimit, kLevelLimit));
    engine::Prefs::SetFloat(keys::kTiltSensitivity,
                            std::clamp(sensitivity, kLowestSensitivity, kHighestSensitivity));
    engine::Prefs::SetFloat(keys::kTiltDeadZone, std::clamp(deadZone, 0.0f, kHighestDeadZone));
}

float TiltCalibration::Steering(float tiltX) const {
    // Only the part of the lean outside the dead zone counts, so steering grows from 0 at its edge
    // without a jump. With level 0.1, deadZone 0.05 and sensitivity 1, a tiltX of 0.4 leans 0.3
    // and steers 0.5; -0.2 steers -0.5.
    const float lean = tiltX - level;
    const float beyond = std::fabs(lean) - deadZone;
    if (beyond <= 0) return 0;
    return std::copysign(2 * sensitivity * beyond, lean);
}

}  // namespace game
