#include "content/roads/RoadBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <string>

#include "content/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/roads/SplinePath.h"

#include "content/roads/RoadStyle.h"

namespace content {

using engine::GameObject;
using engine::RoadSample;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

std::vector<engine::PathFrame> ToPathFrames(const std::vector<RoadSample>& frames) {
    std::vector<engine::PathFrame> out;
    out.reserve(frames.size());
    for (const RoadSample& f : frames) out.push_back({f.position, f.right, f.up});
    return out;
}

Vec3 At(const RoadSample& f, float lateral, float height) {
    return f.position + f.right * lateral + f.up * height;
}

// Whether frame `mid` lies where the road runs straight from `a` to `b` (`t` of the way), to
// within a few millimetres at the road's edge: the frames between are then not needed to draw it.
bool OnTheLine(const RoadSample& a, const RoadSample& mid, const RoadSample& b, float t, float halfWidth) {
    constexpr float kTolerance = 0.004f;  // metres
    auto off = [&](const Vec3& from, const Vec3& to, const Vec3& at) {
        return glm::length(glm::mix(from, to, t) - at);
    };
    return off(a.position, b.position, mid.position) < kTolerance &&
           off(a.right, b.right, mid.right) * halfWidth < kTolerance &&
           off(a.up, b.up, mid.up) * halfWidth < kTolerance;
}

// The frames a ribbon needs to look the same: the ends, and every frame where the road bends,
// rises, banks or twists (frames come evenly spaced along the road).
std::vector<RoadSample> DrawnFrames(const std::vector<RoadSample>& frames, float halfWidth) {
    std::vector<RoadSample> kept;
    if (frames.empty()) return kept;
    kept.push_back(frames.front());
    std::size_t from = 0;
    for (std::size_t to = 2; to < frames.size(); ++to) {
        bool straight = true;
        for (std::size_t i = from + 1; i < to && straight; ++i)
            straight = OnTheLine(frames[from], frames[i], frames[to],
                                 static_cast<float>(i - from) / static_cast<float>(to - from), halfWidth);
        if (straight) continue;
        from = to - 1;
        kept.push_back(frames[from]);
    }
    if (frames.size() > 1) kept.push_back(frames.back());
    return kept;
}

// The cross-section of the visible surface, left to right, with a colour per strip.
engine::RibbonProfile SurfaceProfile(const RoadStyle& s) {
    engine::RibbonProfile p;
    const float w = s.halfWidth, sh = s.shoulder;
    if (s.asphalt) {
        p.points = {{-w, 0}, {-sh - 0.2f, 0}, {-sh + 0.2f, 0}, {sh - 0.2f, 0}, {sh + 0.2f, 0}, {w, 0}};
        p.colors = {palette::Asphalt(), palette::EdgeLine(), palette::Asphalt(), palette::EdgeLine(),
                    palette::Asphalt()};
    } else {
        p.points = {{-w, 0}, {-8.2f, 0}, {-6.8f, 0}, {-0.7f, 0}, {0.7f, 0}, {6.8f, 0}, {8.2f, 0}, {w, 0}};
        p.colors = {palette::Dirt(), palette::Rut(), palette::Dirt(), palette::Rut(),
                    palette::Dirt(), palette::Rut(), palette::Dirt()};
    }
    return p;
}

// Lateral positions and heights of the collision surface (grass falls away beside the road).
void CollisionProfile(const RoadStyle& s, std::vector<float>& xs, std::vector<float>& ys) {
    const float w = s.halfWidth, g = s.halfWidth + s.grassWidth;
    xs = {-g, -w - 2.0f, -w, w, w + 2.0f, g};
    ys = {-1.2f, -0.25f, 0.0f, 0.0f, -0.25f, -1.2f};
}

// A mesh to draw and the triangles to collide with.
struct Part {
    engine::MeshPtr mesh;
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

// The drawn surface, verges and lane dashes.
void DrawSurface(engine::Mesh& mesh, const std::vector<RoadSample>& frames, const RoadStyle& s) {
    const float w = s.halfWidth, g = s.halfWidth + s.grassWidth;
    // Drawn with fewer frames where the road runs straight; it collides on every frame.
    auto pathFrames = ToPathFrames(DrawnFrames(frames, g));
    mesh.Take(*engine::ProceduralMesh::Ribbon(SurfaceProfile(s), pathFrames));
    engine::RibbonProfile left, right;
    left.points = {{-g, -1.2f}, {-w - 2.0f, -0.25f}, {-w, -0.02f}};
    left.colors = {s.grassDark, s.grass};
    right.points = {{w, -0.02f}, {w + 2.0f, -0.25f}, {g, -1.2f}};
    right.colors = {s.grass, s.grassDark};
    mesh.Append(*engine::ProceduralMesh::Ribbon(left, pathFrames));
    mesh.Append(*engine::ProceduralMesh::Ribbon(right, pathFrames));
    if (s.laneDashes) {
        // White dashes between the lanes: 4 m painted, 8 m gap.
        engine::MeshBuilder b(mesh);
        for (std::size_t i = 0; i + 2 < frames.size(); i += 6) {
            const RoadSample& f0 = frames[i];
            const RoadSample& f1 = frames[i + 2];
            for (float x : {-3.5f, 3.5f}) {
                b.Quad(At(f0, x - 0.15f, 0.02f), At(f0, x + 0.15f, 0.02f), At(f1, x + 0.15f, 0.02f),
                       At(f1, x - 0.15f, 0.02f), f0.up, palette::Dash());
            }
        }
    }
    mesh.CullInPieces(kCullPieceTriangles);
}

// Drawn on first need (never in a headless run); the frames and style are kept for it.
engine::MeshPtr DrawnLater(void (*draw)(engine::Mesh&, const std::vector<RoadSample>&, const RoadStyle&),
                           const std::vector<RoadSample>& frames, const RoadStyle& s) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->BuildLater([draw, frames, s](engine::Mesh& m) { draw(m, frames, s); });
    return mesh;
}

Part SurfacePart(const std::vector<RoadSample>& frames, const RoadStyle& s) {
    Part part;
    part.mesh = DrawnLater(DrawSurface, frames, s);

    std::vector<float> xs, ys;
    CollisionProfile(s, xs, ys);
    const auto cols = static_cast<std::uint32_t>(xs.size());
    for (const RoadSample& f : frames)
        for (std::uint32_t j = 0; j < cols; ++j) part.vertices.push_back(At(f, xs[j], ys[j]));
    for (std::uint32_t i = 0; i + 1 < frames.size(); ++i) {
        for (std::uint32_t j = 0; j + 1 < cols; ++j) {
            std::uint32_t a = i * cols + j, b = a + 1, c = a + cols, d = c + 1;
            part.indices.insert(part.indices.end(), {a, c, b, b, c, d});
        }
    }
    return part;
}

constexpr float kWallThickness = 2.0f;
constexpr float kWallHeight = 6.0f;

// Red and white stripes on both sides' barriers.
void DrawBarriers(engine::Mesh& mesh, const std::vector<RoadSample>& frames, const RoadStyle& s) {
    engine::MeshBuilder b(mesh);
    const float h = s.barrierHeight;
    for (float side : {-1.0f, 1.0f}) {
        const float inner = side * (s.barrierOffset - 0.25f), outer = side * (s.barrierOffset + 0.25f);
        for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
            const RoadSample& f0 = frames[i];
            // Red and white stripes about 4 m long: two frame steps, drawn as one where the road
            // runs straight through the stripe's middle.
            const bool whole = i % 2 == 0 && i + 2 < frames.size() &&
                               OnTheLine(f0, frames[i + 1], frames[i + 2], 0.5f, s.barrierOffset + 0.25f);
            const RoadSample& f1 = frames[whole ? i + 2 : i + 1];
            Vec4 c = (i / 2) % 2 == 0 ? palette::BarrierRed() : palette::BarrierWhite();
            if (whole) ++i;
            Vec3 inward = -f0.right * side;
            b.Quad(At(f0, inner, 0), At(f1, inner, 0), At(f1, inner, h), At(f0, inner, h), inward, c);
            b.Quad(At(f0, outer, 0), At(f1, outer, 0), At(f1, outer, h), At(f0, outer, h), -inward, c);
            b.Quad(At(f0, inner, h), At(f1, inner, h), At(f1, outer, h), At(f0, outer, h), f0.up, c);
        }
    }
    mesh.CullInPieces(kCullPieceTriangles);
}

Part BarrierPart(const std::vector<RoadSample>& frames, const RoadStyle& s) {
    Part part;
    part.mesh = DrawnLater(DrawBarriers, frames, s);
    std::vector<Vec3>& vertices = part.vertices;
    std::vector<std::uint32_t>& indices = part.indices;
    for (float side : {-1.0f, 1.0f}) {
        // The collision wall is a solid block, thick and well above a truck's roof: a thin or
        // low wall lets a truck that meets it at speed sink into it and be pushed out over the
        // top, so it climbs the barrier as if it were a ramp.
        const float wallIn = side * s.barrierOffset, wallOut = side * (s.barrierOffset + kWallThickness);
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const RoadSample& f : frames) {
            vertices.push_back(At(f, wallIn, -1.5f));
            vertices.push_back(At(f, wallIn, kWallHeight));
            vertices.push_back(At(f, wallOut, kWallHeight));
            vertices.push_back(At(f, wallOut, -1.5f));
        }
        for (std::uint32_t i = 0; i + 1 < frames.size(); ++i) {
            for (std::uint32_t k = 0; k < 3; ++k) {
                std::uint32_t a = base + 4 * i + k, b = a + 1, c = a + 4, d = c + 1;
                indices.insert(indices.end(), {a, c, b, b, c, d});
            }
        }
    }
    return part;
}

// The surface and barriers of a stretch follow from its frames and style alone, and every segment
// of one design has the same frames: they are made once and shared between those segments (road
// meshes are only drawn, never edited). The most recent few are kept.
struct Stretch {
    std::vector<RoadSample> frames;
    RoadStyle style;
    Part surface, barriers;

    bool Fits(const std::vector<RoadSample>& f, const RoadStyle& s) const {
        static_assert(sizeof(RoadSample) == 17 * sizeof(float), "frames are compared as plain floats");
        return frames.size() == f.size() &&
               std::memcmp(frames.data(), f.data(), f.size() * sizeof(RoadSample)) == 0 && style == s;
    }
};

const Stretch& StretchFor(const std::vector<RoadSample>& frames, const RoadStyle& style) {
    constexpr std::size_t kKept = 32;
    static std::list<Stretch> recent;  // most recent first
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        if (!it->Fits(frames, style)) continue;
        recent.splice(recent.begin(), recent, it);
        return recent.front();
    }
    recent.push_front({frames, style, SurfacePart(frames, style), BarrierPart(frames, style)});
    if (recent.size() > kKept) recent.pop_back();
    return recent.front();
}

void AddPart(engine::Transform& parent, const char* name, const Part& part, int layer) {
    GameObject* go = GameObject::Create(name, &parent);
    go->layer = layer;
    go->AddComponent<engine::MeshRenderer>(part.mesh, VertexColourMaterial());
    go->AddComponent<engine::MeshCollider>()->SetMesh(part.vertices, part.indices);
}

void AddVolume(engine::Transform& parent, const Vec3& position, const engine::Quat& rotation,
               const Vec3& size) {
    GameObject* v = GameObject::Create("OutOfPist", &parent);
    v->tag = "OutOfPist";
    v->transform().SetLocalPosition(position);
    v->transform().SetLocalRotation(rotation);
    auto* box = v->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
}

void AddOutOfPist(engine::Transform& parent, const engine::SplinePath& path, float fromM, float toM,
                  const RoadStyle& s) {
    GameObject* group = GameObject::Create("OutOfPistVolumes", &parent);
    const float len = std::max(toM - fromM, 0.0f);
    const int count = std::max(1, static_cast<int>(std::round(len / s.volumeLength)));
    const float piece = len / static_cast<float>(count);
    // Beyond the solid barrier and a little more: a truck scraping along the wall, a corner
    // poking past it, has not left the track.
    const float start = s.barrierOffset + kWallThickness + 2.0f;
    for (int k = 0; k < count; ++k) {
        RoadSample f = PlaceOnRoad(path, fromM + piece * (k + 0.5f), 0.0f);
        for (float side : {-1.0f, 1.0f}) {
            Vec3 c = At(f, side * (start + 0.5f * s.sideVolumeWidth), 5.0f);
            AddVolume(group->transform(), c, f.rotation, Vec3(s.sideVolumeWidth, 30.0f, piece + 0.5f));
        }
        if (s.volumeBelow) {
            float width = 2.0f * (start + s.sideVolumeWidth);
            AddVolume(group->transform(), At(f, 0.0f, -12.0f), f.rotation, Vec3(width, 10.0f, piece + 0.5f));
        }
    }
}

}  // namespace

std::vector<RoadSample> RoadFrames(const engine::SplinePath& path, float fromM, float toM, float step) {
    std::vector<RoadSample> frames;
    const float len = path.length();
    if (len <= 0.0f || toM <= fromM) return frames;
    const int count = std::max(1, static_cast<int>(std::ceil((toM - fromM) / step)));
    for (int i = 0; i <= count; ++i) {
        float d = fromM + (toM - fromM) * static_cast<float>(i) / static_cast<float>(count);
        RoadSample s;
        // On a closed path the end of the lap is its start again.
        path.EvaluateLocal(path.closed() && d >= len ? 0.0f : d / len, s);
        frames.push_back(s);
    }
    return frames;
}

RoadSample PlaceOnRoad(const engine::SplinePath& path, float along, float lateral, float height) {
    RoadSample s;
    float len = path.length();
    path.EvaluateLocal(len > 0.0f ? along / len : 0.0f, s);
    s.position = At(s, lateral, height);
    return s;
}

void BuildRoadStretch(engine::Transform& parent, const engine::SplinePath& path, float fromM, float toM,
                      const RoadStyle& style) {
    std::vector<RoadSample> frames = RoadFrames(path, fromM, toM);
    if (frames.size() < 2) return;
    const Stretch& stretch = StretchFor(frames, style);
    AddPart(parent, "Surface", stretch.surface, 0);
    AddPart(parent, "Barriers", stretch.barriers, InterActiveLayer());
    AddOutOfPist(parent, path, fromM, toM, style);
}

}  // namespace content
