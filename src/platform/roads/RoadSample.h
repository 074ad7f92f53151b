#pragma once
#include "platform/math/Math.h"

namespace engine {

// A point of a road with its frame: where the road is, which way is up, ahead and right, and how
// far along the road it lies (0 at the start, 1 at the end).
struct RoadSample {
    Vec3 position{0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float percent = 0.0f;
};

}  // namespace engine
