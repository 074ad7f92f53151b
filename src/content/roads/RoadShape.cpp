/*
 * Walks a list of road pieces in quarter-metre steps and drops spline control points along the
 * way. Heading, height and position carry over from piece to piece, while the distance since the
 * last point restarts at zero, because a point is forced at each piece's end. Two helpers double a
 * layout and sum its lengths.
 */
#include "content/roads/RoadShape.h"

#include <cmath>

namespace content {

using engine::Vec3;
using engine::math::kDeg2Rad;

namespace {

float Ease(float x) {
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace

std::vector<engine::SplinePath::ControlPoint> TraceRoad(const std::vector<RoadPiece>& pieces, float spacing) {
    std::vector<engine::SplinePath::ControlPoint> out;
    const float step = 0.25f;
    float yaw = 0.0f, height = 0.0f;
    Vec3 pos(0.0f);
    float sinceEmit = 0.0f;
    auto emit = [&](float slope, float bankDeg) {
        Vec3 tangent = glm::normalize(Vec3(std::sin(yaw), slope, std::cos(yaw)));
        Vec3 flatRight(std::cos(yaw), 0.0f, -std::sin(yaw));
        float b = bankDeg * kDeg2Rad;
        Vec3 up = glm::normalize(engine::math::kUp * std::cos(b) + flatRight * std::sin(b));
        out.push_back({Vec3(pos.x, height, pos.z), up, tangent});
        sinceEmit = 0.0f;
    };
    emit(0.0f, 0.0f);
    for (const RoadPiece& piece : pieces) {
        if (piece.length <= 0.0f) continue;
        const int steps = std::max(1, static_cast<int>(std::round(piece.length / step)));
        const float ds = piece.length / static_cast<float>(steps);
        const float yaw0 = yaw, height0 = height;
        for (int i = 1; i <= steps; ++i) {
            float x0 = static_cast<float>(i - 1) / steps, x1 = static_cast<float>(i) / steps;
            float yawA = yaw0 + piece.turn * kDeg2Rad * Ease(x0);
            float yawB = yaw0 + piece.turn * kDeg2Rad * Ease(x1);
            // The heading halfway through the step keeps the traced curve close to the true one;
            // either end's heading would pull it to one side.
            float mid = 0.5f * (yawA + yawB);
            pos += Vec3(std::sin(mid), 0.0f, std::cos(mid)) * ds;
            yaw = yawB;
            height = height0 + piece.rise * Ease(x1);
            sinceEmit += ds;
            bool last = i == steps;
            // An 18 m piece at 5 m spacing gets points at 5, 10, 15 and 18 m; the tolerance
            // absorbs rounding in the summed steps.
            if (sinceEmit >= spacing - 1e-3f || last) {
                // Derivative of the eased climb: zero at both ends, about 0.094 halfway along a 5
                // m rise over 80 m.
                float slope = piece.rise * 6.0f * x1 * (1.0f - x1) / piece.length;
                emit(slope, piece.bank * std::sin(engine::math::kPi * x1));
            }
        }
    }
    return out;
}

std::vector<RoadPiece> Twice(const std::vector<RoadPiece>& half) {
    std::vector<RoadPiece> all = half;
    all.insert(all.end(), half.begin(), half.end());
    return all;
}

float TotalLength(const std::vector<RoadPiece>& pieces) {
    float total = 0.0f;
    for (const RoadPiece& p : pieces) total += p.length;
    return total;
}

}  // namespace content
