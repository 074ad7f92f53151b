/*
 * Dresses a road: picks a scheme of colours and light by scene name, hands it to the renderer, and
 * fills the roadside with plants, rocks, tyre stacks, flags, mountains and grandstands. Each
 * adding function seeds its own random generator, gathers pieces with their placements in a list
 * and passes that list to AddMesh, which makes one object with one merged mesh. Placements are
 * settled at once, while the copying of triangles waits until the mesh is built. Small pieces come
 * from lasting caches and are shared between placements; the large cones and boxes are made on
 * demand.
 */
#include "content/roads/Scenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <random>

#include "content/roads/RoadBuilder.h"
#include "content/roads/RoadStyle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"
#include "platform/roads/SplinePath.h"

namespace content {

using engine::Mat4;
using engine::Mesh;
using engine::MeshPtr;
using engine::ProceduralMesh;
using engine::Vec3;
using engine::Vec4;
namespace math = engine::math;

namespace {

using engine::RenderSettings;

// Fog takes the horizon colour, so distant ground fades into the sky without a visible edge.
// Ambient light is the zenith colour moved 40% of the way to white, which keeps shaded sides from
// turning as blue as the sky.
SceneryLook Look(const char* name, unsigned grass, unsigned grassDark, unsigned rock, unsigned hill,
                 TreeKind main, TreeKind other, unsigned leaves, unsigned leavesDark, float trees,
                 float rocks, float bushes, unsigned zenith, unsigned horizon, unsigned sun,
                 float sunIntensity) {
    SceneryLook l;
    l.name = name;
    l.grass = palette::Hex(grass);
    l.grassDark = palette::Hex(grassDark);
    l.rock = palette::Hex(rock);
    l.hill = palette::Hex(hill);
    l.mainTree = main;
    l.otherTree = other;
    l.leaves = palette::Hex(leaves);
    l.leavesDark = palette::Hex(leavesDark);
    l.treesPer100m = trees;
    l.rocksPer100m = rocks;
    l.bushesPer100m = bushes;
    l.skyZenith = RenderSettings::Hex(zenith);
    l.skyHorizon = RenderSettings::Hex(horizon);
    l.fog = RenderSettings::Hex(horizon);
    l.sunColour = RenderSettings::Hex(sun);
    l.sunIntensity = sunIntensity;
    l.ambient = glm::mix(RenderSettings::Hex(zenith), Vec3(1.0f), 0.4f);
    return l;
}

// A low-poly cone standing on the origin.
MeshPtr Cone(float radius, float height, int sides, const Vec4& colour) {
    auto mesh = std::make_shared<Mesh>();
    engine::MeshBuilder b(*mesh);
    const Vec3 tip(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        const float a0 = math::kPi * 2 * i / sides, a1 = math::kPi * 2 * (i + 1) / sides;
        const Vec3 p0(std::cos(a0) * radius, 0, std::sin(a0) * radius);
        const Vec3 p1(std::cos(a1) * radius, 0, std::sin(a1) * radius);
        const Vec3 mid = 0.5f * (p0 + p1);
        // The direction given with each side face leans outward and up by a fixed share of the
        // radius, whatever the cone's height; the base faces straight down.
        b.Triangle(p0, p1, tip, mid + Vec3(0, radius * 0.5f, 0), colour);
        b.Triangle(p0, p1, Vec3(0), Vec3(0, -1, 0), colour);
    }
    mesh->MarkChanged();
    return mesh;
}

// Scales first, then turns about the vertical, then moves, so the scale does not reach the
// position. Callers that lift a piece off the ground must multiply that offset by the size
// themselves.
Mat4 Placed(const Vec3& at, float yawDeg, const Vec3& scale = Vec3(1.0f)) {
    Mat4 m = glm::translate(Mat4(1.0f), at);
    m = glm::rotate(m, yawDeg * math::kDeg2Rad, Vec3(0, 1, 0));
    return glm::scale(m, scale);
}

// Prototype pieces, built once and copied into the merged meshes.
struct Pieces {
    MeshPtr trunk = ProceduralMesh::Cylinder(0.25f, 2.4f, 6, palette::Hex(0x7A5230));
    MeshPtr palmTrunk = ProceduralMesh::Cylinder(0.22f, 6.0f, 6, palette::Hex(0x9C7A4F));
    MeshPtr tyre = ProceduralMesh::Cylinder(0.55f, 0.38f, 10, palette::Hex(0x25272B));
    MeshPtr pole = ProceduralMesh::Cylinder(0.06f, 4.5f, 5, palette::Hex(0xD9DDE2));
};
const Pieces& Shared() {
    static const Pieces pieces;
    return pieces;
}

// The big one-off shapes are made only when the merged mesh they go into is.
MeshPtr ConeLater(float radius, float height, int sides, const Vec4& colour) {
    // Captures by value, because the lambda runs after this call has returned.
    return Mesh::MadeLater([=] { return Cone(radius, height, sides, colour); });
}
MeshPtr BoxLater(const Vec3& size, const Vec4& colour) {
    return Mesh::MadeLater([=] { return ProceduralMesh::Box(size, colour); });
}

// Pieces that differ only in colour, each made once per colour: every segment's scenery copies
// dozens of them into its merged mesh.
enum class Part {
    Crown,
    PineLow,
    PineHigh,
    PalmLeaf,
    CactusBody,
    CactusArm,
    CactusStub,
    Rock,
    Bush,
    Flag,
    Seat
};

MeshPtr MakePart(Part part, const Vec4& c) {
    switch (part) {
        case Part::Crown:
            return ProceduralMesh::Sphere(1.9f, 3, 6, c);
        case Part::PineLow:
            return Cone(2.0f, 3.6f, 7, c);
        case Part::PineHigh:
            return Cone(1.5f, 3.0f, 7, c);
        case Part::PalmLeaf:
            return ProceduralMesh::Box(Vec3(0.7f, 0.12f, 3.2f), c);
        case Part::CactusBody:
            return ProceduralMesh::Cylinder(0.4f, 4.0f, 6, c);
        case Part::CactusArm:
            return ProceduralMesh::Cylinder(0.28f, 1.6f, 6, c);
        case Part::CactusStub:
            return ProceduralMesh::Box(Vec3(0.8f, 0.3f, 0.3f), c);
        case Part::Rock:
            return ProceduralMesh::Sphere(1.0f, 2, 5, c);
        case Part::Bush:
            return ProceduralMesh::Sphere(1.0f, 2, 6, c);
        case Part::Flag:
            return ProceduralMesh::Box(Vec3(0.05f, 0.9f, 1.4f), c);
        case Part::Seat:
            return ProceduralMesh::Box(Vec3(0.5f, 0.7f, 0.9f), c);
    }
    return std::make_shared<Mesh>();
}

// The cache key is the part plus the exact four colour floats, so equal hex colours share a mesh
// while a blended colour would add an entry of its own. Map entries stay where they are as others
// are added, so the returned reference remains good.
const MeshPtr& Coloured(Part part, const Vec4& colour) {
    static std::map<std::pair<Part, std::array<float, 4>>, MeshPtr> made;
    MeshPtr& mesh = made[{part, {colour.x, colour.y, colour.z, colour.w}}];
    if (!mesh) mesh = MakePart(part, colour);
    return mesh;
}

// What a merged mesh is made of: pieces and where each goes. The copying waits until the mesh is
// first drawn (so never in a headless run); where things stand is settled now.
struct Copy {
    MeshPtr piece;
    Mat4 at;
};
class Copies {
  public:
    void Append(const MeshPtr& piece, const Mat4& at) { copies_.push_back({piece, at}); }
    bool empty() const {
        // A piece still to be made counts: only the big shapes wait, and they are never empty.
        return std::none_of(copies_.begin(), copies_.end(), [](const Copy& c) {
            return c.piece->waitsToBeBuilt() || !c.piece->indices.empty();
        });
    }
    // Can be called only on a list being given up: the copies move into the build function, which
    // keeps the shared pieces alive until the mesh has been built. The split for culling comes
    // last, once every triangle is in.
    MeshPtr MergedLater() && {
        auto mesh = std::make_shared<Mesh>();
        mesh->BuildLater([copies = std::move(copies_)](Mesh& m) {
            for (const Copy& c : copies) m.Append(*c.piece, c.at);
            m.CullInPieces(kCullPieceTriangles);
        });
        return mesh;
    }

  private:
    std::vector<Copy> copies_;
};

// Builds one tree with its foot at `at`. Each height offset is multiplied by size to match the
// scaled pieces: a round tree of size 1.2 has its trunk placed at 1.44 m and its crown at 4.32 m.
void AddTree(Copies& out, TreeKind kind, const Vec3& at, float size, float yaw, const SceneryLook& look,
             bool dark) {
    const Vec4 leaves = dark ? look.leavesDark : look.leaves;
    const Pieces& p = Shared();
    switch (kind) {
        case TreeKind::Round:
            out.Append(p.trunk, Placed(at + Vec3(0, 1.2f * size, 0), yaw, Vec3(size)));
            out.Append(Coloured(Part::Crown, leaves), Placed(at + Vec3(0, 3.6f * size, 0), yaw, Vec3(size)));
            break;
        case TreeKind::Pine:
            out.Append(p.trunk, Placed(at + Vec3(0, 1.0f * size, 0), yaw, Vec3(size)));
            out.Append(Coloured(Part::PineLow, leaves),
                       Placed(at + Vec3(0, 1.6f * size, 0), yaw, Vec3(size)));
            out.Append(Coloured(Part::PineHigh, leaves),
                       Placed(at + Vec3(0, 3.4f * size, 0), yaw + 20, Vec3(size)));
            break;
        case TreeKind::Palm:
            out.Append(p.palmTrunk, Placed(at + Vec3(0, 3.0f * size, 0), yaw, Vec3(size)));
            for (int i = 0; i < 5; ++i) {
                // Five leaves stand 72 degrees apart at the trunk's top. Each is tipped down by
                // 0.35 radians, about 20 degrees, and then pushed 1.5 m out along its own tilted
                // axis; pushing it out before the tilt would leave it swinging about the wrong
                // point.
                Mat4 m = Placed(at + Vec3(0, 6.0f * size, 0), yaw + i * 72.0f, Vec3(size));
                m = glm::rotate(m, 0.35f, Vec3(1, 0, 0));
                out.Append(Coloured(Part::PalmLeaf, leaves),
                           m * glm::translate(Mat4(1.0f), Vec3(0, 0, 1.5f)));
            }
            break;
        case TreeKind::Cactus: {
            // Cacti use their own two greens and ignore the look's leaf colours.
            const Vec4 green = dark ? palette::Hex(0x4E7F3A) : palette::Hex(0x5E9444);
            out.Append(Coloured(Part::CactusBody, green),
                       Placed(at + Vec3(0, 2.0f * size, 0), yaw, Vec3(size)));
            out.Append(Coloured(Part::CactusArm, green),
                       Placed(at + Vec3(0.75f * size, 2.4f * size, 0), yaw, Vec3(size)));
            out.Append(Coloured(Part::CactusStub, green),
                       Placed(at + Vec3(0.4f * size, 1.7f * size, 0), yaw, Vec3(size)));
            break;
        }
    }
}

// Ground height beside the road: the grass falls from the road's edge toward its outer rim.
float GrassHeight(float lateral, const RoadStyle& style) {
    const float edge = style.halfWidth + 2.0f, rim = style.halfWidth + style.grassWidth;
    if (lateral <= edge) return -0.25f;
    return -0.25f - 0.95f * math::Clamp01((lateral - edge) / std::max(rim - edge, 1.0f));
}

void AddMesh(engine::Transform& parent, const char* name, Copies&& copies) {
    // An empty list makes no object at all, so a stretch without scenery costs nothing to draw.
    if (copies.empty()) return;
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    auto* r = go->AddComponent<engine::MeshRenderer>(std::move(copies).MergedLater(), VertexColourMaterial());
    r->castShadows = false;  // cheap: the scenery casts no shadow
    // On the minimap (and far beyond the fog's start) trees, rocks and stands are a few pixels:
    // half-metre cubes keep their shapes.
    r->lowDetailCell = 0.5f;
    r->lowDetailBelowPixelsPerMetre = 2.5f;
}

}  // namespace

// The looks are built on the first call and last as long as the program, so callers may keep the
// reference. Names must match exactly; an unknown one gets the meadow.
const SceneryLook& LookForScene(const std::string& sceneName) {
    static const SceneryLook meadow =
        Look("meadow", 0x5FA04E, 0x4B8A3E, 0x8C8F93, 0x6E8F6A, TreeKind::Round, TreeKind::Pine, 0x3F8C3A,
             0x2F6E34, 6, 2.5f, 4, 0x4A90D9, 0xCFE8F7, 0xFFF4E0, 1.0f);
    static const SceneryLook farmland =
        Look("farmland", 0x8DB255, 0x7A9E48, 0x9A958C, 0x7C9A70, TreeKind::Round, TreeKind::Round, 0x5E9B3C,
             0x4A8232, 3, 0.8f, 5, 0x5C9EE0, 0xE2EEF5, 0xFFF8E8, 1.05f);
    static const SceneryLook desert =
        Look("desert", 0xD9B36C, 0xC89E58, 0xB5754A, 0xC98F5E, TreeKind::Cactus, TreeKind::Cactus, 0x5E9444,
             0x4E7F3A, 2.5f, 4, 1.5f, 0x3F86D6, 0xF3DDB8, 0xFFE9C2, 1.15f);
    static const SceneryLook forest =
        Look("forest", 0x4C8A3F, 0x3C7433, 0x7C8084, 0x4F7354, TreeKind::Pine, TreeKind::Pine, 0x2E6B35,
             0x23562B, 14, 1.5f, 6, 0x5B8FC4, 0xBFD8D2, 0xF6F0DC, 0.9f);
    static const SceneryLook coast =
        Look("coast", 0xE6D39A, 0x9FC46A, 0xA8A39A, 0x7FA38C, TreeKind::Palm, TreeKind::Round, 0x4FA24A,
             0x3B8A3E, 4, 2, 3, 0x2F8FE0, 0xBFE6F5, 0xFFF6E6, 1.1f);
    static const SceneryLook dusk =
        Look("dusk", 0x4D7A45, 0x3E6639, 0x6C6670, 0x5A4E66, TreeKind::Pine, TreeKind::Round, 0x2F5E34,
             0x254B2A, 6, 2.5f, 3, 0x3A3F7A, 0xF29A5C, 0xFFB070, 0.8f);
    if (sceneName == "Level2_1") return desert;
    if (sceneName == "Level2_2") return forest;
    if (sceneName == "Level2_3") return coast;
    if (sceneName == "Level2_4") return dusk;
    if (sceneName == "Level3" || sceneName == "EndlessTraffic") return farmland;
    return meadow;
}

// Gives null when there is no engine or it has no renderer, so both callers check before touching
// the settings.
engine::Renderer* CurrentRenderer() {
    engine::Engine* engine = engine::Engine::TryGet();
    return engine ? engine->FindSystem<engine::Renderer>() : nullptr;
}

void ApplyDefaultLook() {
    if (engine::Renderer* renderer = CurrentRenderer()) renderer->settings = RenderSettings{};
}

void ApplyLook(const SceneryLook& look) {
    engine::Renderer* renderer = CurrentRenderer();
    if (!renderer) return;
    // Starting from fresh settings resets whatever the look does not cover, so nothing from the
    // previous scene's look lingers.
    RenderSettings s;
    s.skyZenith = look.skyZenith;
    s.skyHorizon = look.skyHorizon;
    // Below the horizon the sky is half horizon colour and half dark grass, which softens the step
    // where the ground ends.
    s.skyGround = glm::mix(look.skyHorizon, Vec3(look.grassDark), 0.5f);
    s.fogColor = look.fog;
    s.sunColor = look.sunColour;
    s.sunIntensity = look.sunIntensity;
    s.ambientColor = look.ambient;
    renderer->settings = s;
}

void AddRoadsideScenery(engine::Transform& parent, const engine::SplinePath& path, float fromM, float toM,
                        const RoadStyle& style, const SceneryLook& look, std::uint32_t seed,
                        bool checkOtherRoad, float groundY) {
    const float len = toM - fromM;
    if (len <= 0) return;
    // Everything below draws from this one generator in a fixed sequence. Adding, removing or
    // moving a draw shifts everything placed after it, even with the same seed.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Far enough out that nothing stands on the road, its barriers or another part of a lap.
    auto clear = [&](const Vec3& p) {
        if (!checkOtherRoad) return true;
        engine::RoadSample onRoad;
        if (!path.ProjectLocal(p, onRoad, 0, 1, true, 2)) return true;
        Vec3 d = p - onRoad.position;
        d.y = 0;
        return glm::length(d) > style.barrierOffset + 2.5f;
    };
    // Picks a random place on either side and reports whether it is free. `at` is written even
    // when the answer is false, so callers must skip that place. A NaN groundY means the sloping
    // grass decides the height, less 0.1 m so that nothing hovers over it.
    auto spot = [&](float lateralMin, float lateralMax, Vec3& at) {
        const float along = fromM + unit(rng) * len;
        const float side = unit(rng) < 0.5f ? -1.0f : 1.0f;
        const float lateral = lateralMin + unit(rng) * (lateralMax - lateralMin);
        engine::RoadSample s = PlaceOnRoad(path, along, side * lateral);
        at = s.position;
        at.y = std::isnan(groundY) ? at.y + GrassHeight(lateral, style) - 0.1f : groundY;
        return clear(at);
    };
    // Turns a density into a whole number while keeping the average right. Six per 100 m on an 80
    // m stretch gives 9.6 for both sides: nine for certain, and a tenth with a 60% chance. Simply
    // cutting off the fraction would leave short stretches too bare.
    auto count = [&](float per100m) {
        const float n = per100m * 2 * len / 100.0f;  // both sides
        const int whole = static_cast<int>(n);
        return whole + (unit(rng) < n - static_cast<float>(whole) ? 1 : 0);
    };

    // From a little behind the barriers' wall to the outer rim of the grass.
    const float near = style.barrierOffset + 3.5f, far = near + 42.0f;
    Copies mesh;
    Vec3 at;
    for (int i = 0, n = count(look.treesPer100m); i < n; ++i) {
        // A rejected place is not tried again, so a stretch close to another part of the lap
        // simply gets fewer trees.
        if (!spot(near + 1.0f, far, at)) continue;
        const TreeKind kind = unit(rng) < 0.7f ? look.mainTree : look.otherTree;
        AddTree(mesh, kind, at, 0.8f + 0.6f * unit(rng), unit(rng) * 360, look, unit(rng) < 0.4f);
    }
    for (int i = 0, n = count(look.rocksPer100m); i < n; ++i) {
        if (!spot(near, far, at)) continue;
        const float size = 0.6f + 1.6f * unit(rng);
        // Rocks are wider than they are high and centred on the ground point, so the lower half is
        // buried.
        mesh.Append(Coloured(Part::Rock, look.rock),
                    Placed(at, unit(rng) * 360, Vec3(size * 1.3f, size * 0.7f, size)));
    }
    for (int i = 0, n = count(look.bushesPer100m); i < n; ++i) {
        // Bushes keep to the inner 24 m, where they are near enough to be noticed.
        if (!spot(near, near + 24.0f, at)) continue;
        const float size = 0.7f + 0.6f * unit(rng);
        mesh.Append(
            Coloured(Part::Bush, unit(rng) < 0.5f ? look.leaves : look.leavesDark),
            Placed(at + Vec3(0, 0.3f * size, 0), unit(rng) * 360, Vec3(size * 1.4f, size, size * 1.2f)));
    }
    // Tyre stacks and flags behind the barriers, now on one side, now on the other.
    const Pieces& p = Shared();
    // The counter's parity picks the side and its place in a group of four picks the object: two
    // tyre stacks, one on each side, then two flags. It advances even when a place is skipped, so
    // the pattern holds. The seed's parity decides which side a stretch starts on.
    int k = static_cast<int>(seed % 2);
    for (float along = fromM + 12.0f; along < toM; along += 40.0f, ++k) {
        const float side = k % 2 ? 1.0f : -1.0f;
        engine::RoadSample s = PlaceOnRoad(path, along, side * (style.barrierOffset + 3.2f), -0.25f);
        if (!clear(s.position)) continue;
        if (k % 4 < 2) {
            // Stacks three, two and one tyres as a pyramid along the road. The rows sit at -1.15,
            // 0 and 1.15 m, then at -0.575 and 0.575 m, then at 0; each layer is one tyre
            // thickness, 0.38 m, higher.
            for (int layer = 0; layer < 3; ++layer)
                for (int t = 0; t < 3 - layer; ++t)
                    mesh.Append(p.tyre, Placed(s.position + s.forward * ((t - 1 + 0.5f * layer) * 1.15f) +
                                                   Vec3(0, 0.19f + 0.38f * layer, 0),
                                               0));
        } else {
            // Dividing by four gives both flags of a group the same colour: counters 2 and 3 take
            // the first entry, 6 and 7 the second.
            static const unsigned kFlags[] = {0xFF8A1F, 0x2F80ED, 0xF2C230, 0xE74C3C};
            mesh.Append(p.pole, Placed(s.position + Vec3(0, 2.25f, 0), 0));
            mesh.Append(Coloured(Part::Flag, palette::Hex(kFlags[(k / 4) % 4])),
                        Placed(s.position + Vec3(0, 4.0f, 0) + s.forward * 0.7f, 0));
        }
    }
    AddMesh(parent, "Scenery", std::move(mesh));
}

void AddMountains(engine::Transform& parent, const Vec3& centre, float innerRadius, float outerRadius,
                  int count, const SceneryLook& look, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Copies mesh;
    for (int i = 0; i < count; ++i) {
        // Each mountain keeps to its own slice of the circle and wanders over at most 80% of it.
        // With ten mountains, the fourth lies between 108 and 136.8 degrees, so there are no large
        // gaps and no bunching on one side.
        const float a = (i + unit(rng) * 0.8f) / count * math::kPi * 2;
        const float r = innerRadius + unit(rng) * (outerRadius - innerRadius);
        const float width = 90 + unit(rng) * 120, height = 50 + unit(rng) * 110;
        const Vec4 colour = glm::mix(look.hill, look.grassDark, 0.3f * unit(rng));
        // The width is the cone's radius, so a mountain is 180 to 420 m across. Its foot sits 8 m
        // below the centre, which hides the base edge, and its peak ends 42 to 152 m above it.
        mesh.Append(ConeLater(width, height, 6, colour),
                    Placed(centre + Vec3(std::cos(a) * r, -8.0f, std::sin(a) * r), unit(rng) * 60));
    }
    AddMesh(parent, "Mountains", std::move(mesh));
}

void AddMountainsBeside(engine::Transform& parent, const engine::RoadSample& at, const SceneryLook& look,
                        std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Copies mesh;
    for (float side : {-1.0f, 1.0f}) {
        // Each side is left out with a 35% chance, so about 42% of stretches get both mountains
        // and about 12% get none.
        if (unit(rng) < 0.35f) continue;
        const float width = 90 + unit(rng) * 120, height = 50 + unit(rng) * 110;
        // Centres lie 320 to 520 m out and the radius stays below 210 m, so at least 110 m remains
        // between the road's centre line and the foot beside it.
        const Vec3 p = at.position + at.right * (side * (320 + unit(rng) * 200)) + Vec3(0, -8.0f, 0);
        mesh.Append(ConeLater(width, height, 6, glm::mix(look.hill, look.grassDark, 0.3f * unit(rng))),
                    Placed(p, unit(rng) * 60));
    }
    AddMesh(parent, "Mountains", std::move(mesh));
}

void AddGrandstands(engine::Transform& parent, const engine::RoadSample& at, float halfGap) {
    static const unsigned kCrowd[] = {0xE74C3C, 0x2F80ED, 0xF2C230, 0xF2F2F2, 0x2ECC71, 0xFF8A1F};
    Copies mesh;
    // The fixed seed gives the same crowd at every grandstand.
    std::mt19937 rng(7);
    const Vec4 concrete = palette::Hex(0xB9BEC6), roof = palette::Hex(0x2B3E5C);
    for (float side : {-1.0f, 1.0f}) {
        // Tiers rise away from the road; the stand faces it.
        const Mat4 frame = glm::translate(Mat4(1.0f), at.position + at.right * (side * halfGap)) *
                           glm::mat4_cast(at.rotation) *
                           glm::rotate(Mat4(1.0f), side > 0 ? 0.0f : math::kPi, Vec3(0, 1, 0));
        for (int tier = 0; tier < 4; ++tier) {
            // Here y is half the tier's height. Each block starts 0.5 m below the road and ends at
            // 2y - 0.5, so the tops climb from 0.5 m to 5.9 m and no gap shows under the stand.
            // The seats, 0.7 m high and centred at 2y - 0.15, rest exactly on those tops.
            const float x = 1.5f + tier * 1.6f, y = 0.5f + tier * 0.9f;
            mesh.Append(BoxLater(Vec3(1.6f, 2 * y, 30), concrete),
                        frame * glm::translate(Mat4(1.0f), Vec3(x, y - 0.5f, 0)));
            for (int seat = 0; seat < 18; ++seat)
                mesh.Append(Coloured(Part::Seat, palette::Hex(kCrowd[rng() % 6])),
                            frame * glm::translate(Mat4(1.0f), Vec3(x, 2 * y - 0.15f, -13.5f + seat * 1.6f)));
        }
        // The roof's underside is at 6.65 m, just above the highest seats at 6.6 m. Its posts
        // stand at 7.8 m, behind the last tier, which ends at 7.1 m.
        mesh.Append(BoxLater(Vec3(8, 0.3f, 31), roof),
                    frame * glm::translate(Mat4(1.0f), Vec3(4.4f, 6.8f, 0)));
        for (float z : {-14.5f, 14.5f})
            mesh.Append(BoxLater(Vec3(0.3f, 6.8f, 0.3f), roof),
                        frame * glm::translate(Mat4(1.0f), Vec3(7.8f, 3.4f, z)));
    }
    AddMesh(parent, "Grandstands", std::move(mesh));
}

}  // namespace content
