#pragma once
#include <string>
#include <vector>

#include "content/roads/RoadShape.h"

namespace content {

// The shapes of the 80 m road segments.
struct SegmentShape {
    std::string name;
    std::vector<RoadPiece> pieces;
    bool offroadOnly = false;  // hills too steep and jumps, kept off the asphalt roads
    bool flat = true;          // no jump or crest: blocks and finish lines may go here
    // Straight segments that must follow: a truck leaves the ground over a crest at speed and
    // cannot turn until it lands.
    int landing = 0;
    float turn() const;
    float rise() const;
    // Lowest and highest heading change and height change reached on the way (they ease
    // monotonically within a piece, so the extremes fall on piece ends).
    void Extremes(float& turnLo, float& turnHi, float& riseLo, float& riseHi) const;
};

inline constexpr float kSegmentLength = 80.0f;

const std::vector<SegmentShape>& SegmentShapes();
const SegmentShape* FindSegmentShape(const std::string& name);

}  // namespace content
