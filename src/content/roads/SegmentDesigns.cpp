#include "content/roads/SegmentDesigns.h"

#include <algorithm>

namespace content {

float SegmentShape::turn() const {
    float t = 0.0f;
    for (const RoadPiece& p : pieces) t += p.turn;
    return t;
}

float SegmentShape::rise() const {
    float r = 0.0f;
    for (const RoadPiece& p : pieces) r += p.rise;
    return r;
}

void SegmentShape::Extremes(float& turnLo, float& turnHi, float& riseLo, float& riseHi) const {
    float t = 0.0f, r = 0.0f;
    turnLo = turnHi = riseLo = riseHi = 0.0f;
    for (const RoadPiece& p : pieces) {
        t += p.turn;
        r += p.rise;
        turnLo = std::min(turnLo, t);
        turnHi = std::max(turnHi, t);
        riseLo = std::min(riseLo, r);
        riseHi = std::max(riseHi, r);
    }
}

const std::vector<SegmentShape>& SegmentShapes() {
    // Each adds up to 80 m; turns in degrees (positive right), rises in metres, bank in degrees.
    static const std::vector<SegmentShape> shapes = {
        {"Straight", {{80}}},
        {"BendLeft", {{80, -30, 0, -3}}},
        {"BendRight", {{80, 30, 0, 3}}},
        {"SharpLeft", {{80, -55, 0, -6}}},
        {"SharpRight", {{80, 55, 0, 6}}},
        {"SLeftRight", {{40, -22, 0, -2}, {40, 22, 0, 2}}},
        {"SRightLeft", {{40, 22, 0, 2}, {40, -22, 0, -2}}},
        {"Hill", {{40, 0, 4}, {40, 0, -4}}, false, true, 1},
        {"Climb", {{80, 0, 5}}},
        {"Descent", {{80, 0, -5}}},
        {"Crest", {{30}, {20, 0, 3}, {30, 0, -3}}, true, false, 1},
        {"Jump", {{25}, {18, 0, 3.2f}, {12, 0, -3.2f}, {25}}, true, false, 2},
        // The bend climbs all the way round, so the top comes where the road runs straight again.
        {"HillBendLeft", {{80, -30, 5, -3}}, true},
        {"HillBendRight", {{80, 30, 5, 3}}, true},
    };
    return shapes;
}

const SegmentShape* FindSegmentShape(const std::string& name) {
    for (const SegmentShape& s : SegmentShapes())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace content
