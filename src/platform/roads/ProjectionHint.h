#pragma once
#include <array>

#include "platform/math/Math.h"

namespace engine {

// Kept by a caller between its projections of a point that moves a little each time (a truck, its
// tracker) onto one path. The search looks at the run of samples holding the last answer first
// and then only at runs whose bounds come as near; the answer is the one the whole search gives.
struct PathHint {
    unsigned long long shape = 0;  // the path build it was made on; 0 = none yet
    bool cached = false;           // runs of cached samples, or pieces
    int centre = -1;               // run of samples holding the last answer
    Vec3 ref{0.0f};                // local point where outsideGap was measured
    float outsideGap = 0.0f;       // from ref to the nearest bound of a run beyond its neighbours
};

// The same for a road of segments: a path hint for each of the last few segments projected onto.
class RoadHint {
  public:
    // The hint for the path build `shape`, a fresh one when that path was not met lately.
    PathHint& For(unsigned long long shape);
    // The path build of the segment that held the last answer; 0 = none yet.
    unsigned long long lastShape = 0;

  private:
    struct Entry {
        PathHint path;
        unsigned long long used = 0;
    };
    std::array<Entry, 4> entries_{};
    unsigned long long clock_ = 0;
};

}  // namespace engine
