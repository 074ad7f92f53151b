/*
 * Transforms axis-aligned boxes, measures their distance to a point and tests them against the six
 * planes of a view frustum.
 */
#include "platform/render/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::Transformed(const Mat4& m) const {
    // Centre plus the absolute matrix applied to the extents.
    Vec3 c = Vec3(m * Vec4(center(), 1.0f));
    Vec3 e = extents();
    Vec3 r(0.0f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i] += std::fabs(m[j][i]) * e[j];
    return {c - r, c + r};
}

float Bounds::Distance(const Vec3& p) const {
    // On each axis at most one difference is positive: for a box from 0 to 2, p = 5 gives max(-5,
    // 3) = 3. Inside, the result is 0.
    Vec3 d = glm::max(glm::max(min - p, p - max), Vec3(0.0f));
    return glm::length(d);
}

Frustum Frustum::FromMatrix(const Mat4& vp) {
    // Rows of the matrix (glm is column-major).
    auto row = [&](int i) { return Vec4(vp[0][i], vp[1][i], vp[2][i], vp[3][i]); };
    Frustum f;
    f.planes[0] = row(3) + row(0);
    f.planes[1] = row(3) - row(0);
    f.planes[2] = row(3) + row(1);
    f.planes[3] = row(3) - row(1);
    f.planes[4] = row(3) + row(2);
    f.planes[5] = row(3) - row(2);
    for (auto& p : f.planes) p /= glm::length(Vec3(p));
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    Vec3 c = b.center(), e = b.extents();
    for (const auto& p : planes) {
        Vec3 n(p);
        // The box's reach along the plane normal. Only a box wholly behind one plane is rejected,
        // so some boxes just outside a corner still pass.
        float r = e.x * std::fabs(n.x) + e.y * std::fabs(n.y) + e.z * std::fabs(n.z);
        if (glm::dot(n, c) + p.w < -r) return false;
    }
    return true;
}

}  // namespace engine
