#pragma once
#include <vector>

#include "platform/render/Mesh.h"

namespace engine {

// One sample of a path for ribbons: where it is and which way its right and up point.
struct PathFrame {
    Vec3 position{0.0f};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
};

// The cross-section swept along a path: points in the frame's (right, up) plane. Each segment's
// surface faces to the left of its direction, so points listed left to right give an upward road
// and a closed outline listed clockwise (seen along the path) faces outward.
struct RibbonProfile {
    std::vector<Vec2> points;
    std::vector<Vec4> colors;  // one per segment; when shorter, the mesh colour fills in
    bool closed = false;       // joins the last point back to the first
    float vPerMetre = 0.1f;    // texture v along the path
};

// Flat-shaded shapes made in code, centred on the origin unless said otherwise.
class ProceduralMesh {
  public:
    static MeshPtr Box(const Vec3& size, const Vec4& color = Vec4(1.0f));
    // A box whose edges are rounded with `radius` in `segments` steps.
    static MeshPtr RoundedBox(const Vec3& size, float radius, int segments, const Vec4& color = Vec4(1.0f));
    // Axis along y.
    static MeshPtr Cylinder(float radius, float height, int segments, const Vec4& color = Vec4(1.0f));
    // A wheel turning about x: staggered tread blocks `treadDepth` deep, a hub of `hubColor`.
    static MeshPtr Tyre(float radius, float width, int blocks, float treadDepth, const Vec4& color,
                        const Vec4& hubColor);
    // The same wheel without its tread, `sides` faces round: a stand-in where the blocks would
    // show only a few pixels each.
    static MeshPtr PlainTyre(float radius, float width, int sides, const Vec4& color, const Vec4& hubColor);
    static MeshPtr Sphere(float radius, int rings, int segments, const Vec4& color = Vec4(1.0f));
    // A ramp on the ground: its footprint is size.x by size.z (centred), rising from 0 at -z to
    // size.y at +z.
    static MeshPtr Wedge(const Vec3& size, const Vec4& color = Vec4(1.0f));
    // `profile` swept along `path`; open ends stay open.
    static MeshPtr Ribbon(const RibbonProfile& profile, const std::vector<PathFrame>& path,
                          const Vec4& color = Vec4(1.0f));
    // A cheaper copy of `source` for views where it shows small: each vertex moves to the middle of
    // its `cell`-sized grid cube and the triangles that collapse go. Colours and texture
    // coordinates stay; normals follow the new faces.
    static MeshPtr Simplified(const Mesh& source, float cell);
    // A flat rectangle facing up (size.x by size.y on the x-z plane).
    static MeshPtr Plane(const Vec2& size, const Vec4& color = Vec4(1.0f));
};

}  // namespace engine
