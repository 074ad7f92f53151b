#pragma once
#include "platform/math/Math.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    Vec3 size() const { return max - min; }
    void Encapsulate(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // The box around this one after a transform (eight corners).
    Bounds Transformed(const Mat4& m) const;
    float Distance(const Vec3& p) const;  // 0 inside
};

// The six planes of a view-projection, for culling.
struct Frustum {
    Vec4 planes[6];  // (normal, d), inside when dot(n, p) + d >= 0

    static Frustum FromMatrix(const Mat4& viewProjection);
    bool Intersects(const Bounds& b) const;
};

}  // namespace engine
