/*
 * Holds the layouts of the closed circuits and turns one of them into a drivable lap in the scene.
 * A layout describes half a lap; it is doubled, traced into points and closed into a spline path,
 * and the road, lamps, triggers and ground are then placed by distance along that path or by its
 * extent. The path must therefore have its points before anything else is built. The objects hang
 * under one root that stays at the origin, so path positions can be used directly as local ones.
 */
#include "content/roads/Circuits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/roads/RoadBuilder.h"
#include "content/roads/RoadProps.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/roads/SplinePath.h"

namespace content {

using engine::GameObject;
using engine::RoadSample;
using engine::Vec3;

namespace {

// Each half must turn 180 degrees and rise 0 in total, or the doubled lap won't meet its own
// start. Level2_2 turns 90 - 60 + 150 - 60 + 60 = 180; Level2_3 rises 8 + 4 - 6 - 6 = 0. Check
// both sums after changing a piece.
const std::vector<CircuitLayout>& Layouts() {
    // Pieces: {length, turn (deg, + right), rise (m), bank (deg)}.
    static const std::vector<CircuitLayout> layouts = {
        {"Level2_1", "banked oval", {{130}, {300, 180, 0, 12}, {130}}, 60.0f},
        {"Level2_2",
         "technical, with hairpins",
         {{80},
          {80, 90, 0, 4},
          {50},
          {50, -60, 0, -3},
          {40},
          {110, 150, 0, 5},
          {40},
          {60, -60, 0, -3},
          {60, 60, 0, 3},
          {80}},
         50.0f},
        {"Level2_3",
         "hilly",
         {{130}, {120, 60, 8, 4}, {80, 0, 4}, {100, 60, -6, 4}, {80, 0, -6}, {110, 60, 0, 4}, {120}},
         70.0f},
        {"Level2_4",
         "long straight",
         {{260}, {70, 75, 0, 6}, {60, -30, 0, -3}, {90, 135, 0, 8}, {120}},
         60.0f},
    };
    return layouts;
}

RoadStyle CircuitStyle() {
    RoadStyle s;
    s.asphalt = true;
    s.laneDashes = true;
    s.halfWidth = kCircuitHalfWidth;
    // With a half width of 15 the shoulder starts at 13.5 and the barrier stands at 15.5, just
    // outside the road.
    s.shoulder = kCircuitHalfWidth - 1.5f;
    s.barrierOffset = kCircuitBarrierOffset;
    // Other parts of the lap may pass close by: keep the grass and the volumes narrow.
    s.grassWidth = 8.0f;
    s.sideVolumeWidth = 11.0f;
    s.volumeLength = 8.0f;
    s.volumeBelow = false;
    return s;
}

// Sizes the ground from the path's bounding box plus 150 m on each side, so it follows a layout
// change without new numbers.
void AddGround(engine::Transform& parent, const engine::SplinePath& path) {
    // Starting from inverted extremes makes the first sample set both corners.
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int i = 0; i <= 200; ++i) {
        Vec3 p = path.EvaluatePosition(i / 200.0f);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float margin = 150.0f;
    Vec3 size(hi.x - lo.x + 2 * margin, 1.0f, hi.z - lo.z + 2 * margin);
    // The slab is 1 thick, so its top lies 1.5 below the lowest point of the road and can't cut
    // through it. The visible plane sits half a unit above the centre, on that top.
    Vec3 centre(0.5f * (lo.x + hi.x), lo.y - 2.0f, 0.5f * (lo.z + hi.z));
    GameObject* ground = GameObject::Create("Ground", &parent);
    ground->transform().SetLocalPosition(centre);
    ground->AddComponent<engine::BoxCollider>()->size = size;
    auto mesh = engine::ProceduralMesh::Plane(engine::Vec2(size.x, size.z), palette::GrassDark());
    GameObject* look = GameObject::Create("GroundLook", &ground->transform());
    look->transform().SetLocalPosition(Vec3(0, 0.5f, 0));
    look->AddComponent<engine::MeshRenderer>(mesh, engine::Material::Create(engine::Vec4(1.0f)));
    // Anything that falls below the ground is put back.
    GameObject* below = GameObject::Create("OutOfPist", &parent);
    below->tag = "OutOfPist";
    // The trigger is 10 high and centred 15 below the slab, spanning 12 to 22 under the lowest
    // road point, clear of the slab's underside at 2.5.
    below->transform().SetLocalPosition(centre - Vec3(0, 15.0f, 0));
    auto* box = below->AddComponent<engine::BoxCollider>();
    box->size = Vec3(size.x, 10.0f, size.z);
    box->isTrigger = true;
}

}  // namespace

const CircuitLayout* FindCircuit(int n) {
    if (n < 1 || n > kCircuitCount) return nullptr;
    // Circuits count from 1 and are found by place in the table, so its order and kCircuitCount
    // must match. The table is static, so the pointer stays valid.
    return &Layouts()[n - 1];
}

const std::vector<Vec3>& CircuitStartGrid() {
    // All places lie between the "PreFinish" trigger, 60 m before the line, and the line itself,
    // so a truck meets the line first. The player's place is the rearmost.
    static const std::vector<Vec3> grid = {{4, 2, -28.5f}, {-4, 2, -24}, {4, 2, -19.5f}, {-4, 2, -15}};
    return grid;
}

engine::SplinePath* BuildCircuit(int n) {
    const CircuitLayout* layout = FindCircuit(n);
    if (!layout) {
        engine::Log::Warning("No circuit number " + std::to_string(n));
        return nullptr;
    }
    GameObject* root = GameObject::Create("Circuit");
    auto* path = root->AddComponent<engine::SplinePath>();
    auto points = TraceRoad(Twice(layout->half));
    // The closing flag joins the last point to the first, so keeping the repeated point would
    // leave a zero-length piece there.
    points.pop_back();  // the lap ends where it began
    path->SetPoints(std::move(points), true);
    const float len = path->length();

    const RoadStyle style = CircuitStyle();
    // Cuts the lap into pieces of roughly 80 m: a lap of 1120 m gives 14. Neighbours compute their
    // common edge with the same formula, so they meet exactly.
    const int stretches = std::max(1, static_cast<int>(std::round(len / 80.0f)));
    for (int k = 0; k < stretches; ++k) {
        GameObject* stretch = GameObject::Create("Stretch" + std::to_string(k), &root->transform());
        BuildRoadStretch(stretch->transform(), *path, len * k / stretches, len * (k + 1) / stretches, style);
    }
    GameObject* props = GameObject::Create("Props", &root->transform());
    int side = 0;
    // Starts half a spacing in and stops 10 m short of the lap's end, which keeps lamps away from
    // the gantry at distance 0.
    for (float along = layout->lampSpacing * 0.5f; along < len - 10.0f; along += layout->lampSpacing) {
        bool left = (side++ % 2) == 0;
        // 0.6 inside the road's edge, so 14.4 from the middle; negative offsets are on the left.
        const float lampX = style.halfWidth - 0.6f;
        RoadSample at = PlaceOnRoad(*path, along, left ? -lampX : lampX);
        if (left) at.rotation = at.rotation * engine::math::AngleAxis(180.0f, engine::math::kUp);
        MakeStreetLamp(props->transform(), at);
    }
    MakeFinishGantry(props->transform(), PlaceOnRoad(*path, 0.0f, 0.0f), style.halfWidth);
    MakeRoadTrigger(props->transform(), PlaceOnRoad(*path, len - kCircuitPreFinishBefore, 0.0f), "PreFinish",
                    style.halfWidth);
    AddGround(root->transform(), *path);
    return path;
}

}  // namespace content
