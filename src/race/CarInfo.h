#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/roads/ProjectionHint.h"

namespace engine {
class Segment;  // a piece of generated road
}  // namespace engine

namespace game {

// The race record of one truck: where it is on the road and its own top speed, so the
// standings can hold a leader back and let it go again.
class CarInfo : public engine::Component {
  public:
    engine::Ref<engine::GameObject> car;  // the truck body described here
    engine::Ref<engine::Segment> segment;
    float percent = 0;
    int lap = 0;
    bool isSlowDown = false;
    float distance = 0;
    float maxSpeedReal = 0;
    // Seconds from the release to the finish line, -1 until the truck has finished (the race
    // report's finish order).
    float finishTime = -1;
    // Where the standings last found the truck on the road or circuit: the next look starts there.
    engine::RoadHint roadHint;
    engine::PathHint circuitHint;

    // Caps the truck's top speed at slowedSpeed, or gives it back its own.
    void SlowDown(bool isSlowDown, float slowedSpeed);
    // Notes the moment the truck finished; later calls keep the first.
    void MarkFinished();
};

}  // namespace game
