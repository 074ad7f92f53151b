#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/log/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/HullShape.h"
#include "platform/physics/TriangleShape.h"

namespace engine {

namespace bullet {
namespace {
// A triangle-mesh shape that owns its triangles (Bullet's shape only points at them).
class OwningMeshShape : public btBvhTriangleMeshShape {
  public:
    explicit OwningMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

  private:
    std::unique_ptr<btTriangleMesh> mesh_;
};
}  // namespace

std::unique_ptr<btCollisionShape> StaticTriangles(const std::vector<Vec3>& v,
                                                  const std::vector<std::uint32_t>& idx, const Vec3& scale) {
    if (idx.size() < 3) return nullptr;
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
        triangles->addTriangle(ToBt(v[idx[i]] * scale), ToBt(v[idx[i + 1]] * scale),
                               ToBt(v[idx[i + 2]] * scale), false);
    return std::make_unique<OwningMeshShape>(std::move(triangles));
}
}  // namespace bullet

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = std::move(vertices);
    std::size_t dropped = 0;
    mesh->indices.reserve(indices.size());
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

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vec3& scale, bool forMovingBody) const {
    if (mesh_->indices.empty()) return nullptr;
    if (forMovingBody) return bullet::HullFromPoints(mesh_->vertices, scale);
    return bullet::StaticTriangles(mesh_->vertices, mesh_->indices, scale);
}

}  // namespace engine
