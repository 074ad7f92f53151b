#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// A triangle mesh (roads, ramps). Static colliders keep every triangle; on a moving body the
// mesh is replaced by its convex hull, since a body cannot carry a concave mesh.
class MeshCollider : public Collider {
  public:
    struct Mesh {
        std::vector<Vec3> vertices;
        std::vector<std::uint32_t> indices;  // three per triangle
    };

    // Takes the triangles (local space). Indices out of range drop their triangle with a log line.
    void SetMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    const Mesh& mesh() const { return *mesh_; }

    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale, bool forMovingBody) const override;

  private:
    std::shared_ptr<const Mesh> mesh_ = std::make_shared<Mesh>();
};

}  // namespace engine
