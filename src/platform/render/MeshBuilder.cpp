/*
 * Appends faces with their own unshared vertices, so each face keeps one flat normal. Both methods
 * compare the computed normal with the wanted side and reverse normal and corner order together if
 * they disagree. Neither calls MarkChanged, so the mesh's owner must do so after the last face.
 */
#include "platform/render/MeshBuilder.h"

namespace engine {

void MeshBuilder::Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward,
                           const Vec4& color) {
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-12f) return;  // degenerate
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) the normal is +z; with outward -z it flips, and
    // the indices become 0, 2, 1.
    bool flip = glm::dot(n, outward) < 0.0f;
    n = (flip ? -n : n) / len;
    auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    mesh_.vertices.push_back({a, n, color, {0, 0}});
    mesh_.vertices.push_back({b, n, color, {1, 0}});
    mesh_.vertices.push_back({c, n, color, {1, 1}});
    mesh_.indices.insert(mesh_.indices.end(), {base, flip ? base + 2 : base + 1, flip ? base + 1 : base + 2});
}

void MeshBuilder::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward,
                       const Vec4& color, Vec2 uv0, Vec2 uv1) {
    Vec3 n = glm::cross(c - a, d - b);  // diagonals: robust for slightly bent quads
    float len = glm::length(n);
    // Too small an area leaves no usable direction and would divide by nearly zero, so the quad is
    // left out.
    if (len < 1e-12f) return;
    bool flip = glm::dot(n, outward) < 0.0f;
    n = (flip ? -n : n) / len;
    auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    mesh_.vertices.push_back({a, n, color, {uv0.x, uv0.y}});
    mesh_.vertices.push_back({b, n, color, {uv1.x, uv0.y}});
    mesh_.vertices.push_back({c, n, color, {uv1.x, uv1.y}});
    mesh_.vertices.push_back({d, n, color, {uv0.x, uv1.y}});
    // cross(c - a, d - b) has the same sense as cross(b - a, c - a) for a convex quad.
    if (!flip)
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

}  // namespace engine
