#pragma once

namespace engine {

// How a force or torque given to a Rigidbody is read.
enum class ForceMode {
    Force,          // newtons (or N·m), spread over the next physics step, scaled by mass
    Acceleration,   // m/s² (or rad/s²), spread over the next physics step, mass ignored
    Impulse,        // N·s, applied at once, scaled by mass
    VelocityChange  // m/s, applied at once, mass ignored
};

}  // namespace engine
