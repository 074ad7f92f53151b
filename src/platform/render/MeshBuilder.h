#pragma once
#include "platform/render/Mesh.h"

namespace engine {

// Adds flat-shaded faces to a mesh, choosing the corner order from the side the face should show,
// so shape code never has to think about winding.
class MeshBuilder {
  public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    // A triangle seen from the side `outward` points to (its own normal is used for shading).
    void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward, const Vec4& color);
    // A quad a-b-c-d (in order around its edge).
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& outward,
              const Vec4& color, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});

  private:
    Mesh& mesh_;
};

}  // namespace engine
