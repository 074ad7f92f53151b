#pragma once

namespace engine {
class GameObject;
}

namespace content {

struct TruckDesign;

// Both drivers a truck can race with, wired to its marked parts: the player's controller (the
// look-ahead point "tracker" and the camera mount "camPos") and the computer driver (the tracker
// and the sensor origin "sensorStartTr" at the front bumper, added here). The race removes the
// one it does not need.
void AddDrivers(engine::GameObject& truck, const TruckDesign& design);

}  // namespace content
