/*
 * Keeps a list of valid triangles and builds a Bullet shape from it on request. SetMesh filters
 * the input and swaps in a whole new mesh, so one already published is not edited in place.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/log/Log.h"
#include "platform/physics/HullShape.h"
#include "platform/physics/TriangleShape.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(vertices);
    std::size_t dropped = 0;
    mesh->indices.reserve(indices.size());
    // Stops before an incomplete triple: 7 indices give two triangles, and the last index is
    // ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        std::size_t n = mesh->vertices.size();
        if (a >= n || b >= n || c >= n) {
            ++dropped;
            continue;
        }
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    }
    if (dropped > 0 || indices.size() % 3 != 0)
        Log::Warning("MeshCollider on \"" + name() + "\": dropped " + std::to_string(dropped) +
                     " triangles with bad indices");
    mesh_ = std::move(mesh);
    Refresh();
}

// A mesh without triangles gives null even if it has vertices. The hull is made from all vertices,
// including those no triangle uses.
std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale, bool forMovingBody) const {
    if (mesh_->indices.empty()) return nullptr;
    if (forMovingBody) return bullet::HullFromPoints(mesh_->vertices, scale);
    return bullet::StaticTriangles(mesh_->vertices, mesh_->indices, scale);
}

}  // namespace engine
