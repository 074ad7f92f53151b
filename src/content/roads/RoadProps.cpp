/*
 * Builds objects as small trees: a root placed by a road sample, with any meshes hung beneath it
 * as children in the root's own frame. Tags, layers and colliders go on the root, except on the
 * finish gantry, where each post carries its own collider and the lap trigger is a child. Data
 * also leaves the tree twice: a block's component gets its collider and both looks, and the finish
 * tile gets the gantry's effects, which needs the tile to be there first.
 */
#include "content/roads/RoadProps.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/Layers.h"
#include "content/roads/GantryEffects.h"
#include "content/roads/RoadStyle.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "race/TileStartFinish.h"
#include "vehicle/Block.h"

namespace content {

using engine::GameObject;
using engine::ProceduralMesh;
using engine::Vec3;
using engine::Vec4;

namespace {

engine::MaterialPtr Glowing(const Vec4& colour) {
    auto m = engine::Material::Create(Vec4(1.0f));
    m->SetColor("_EmissionColor", colour);
    return m;
}

// Takes only position and rotation from the sample, so a sideways offset or height must already be
// worked into it, as PlaceOnRoad does.
GameObject* Placed(engine::Transform& parent, const char* name, const engine::RoadSample& at) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().SetLocalPosition(at.position);
    go->transform().SetLocalRotation(at.rotation);
    return go;
}

GameObject* Visual(engine::Transform& parent, const char* name, engine::MeshPtr mesh, const Vec3& at,
                   engine::MaterialPtr material = VertexColourMaterial()) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().SetLocalPosition(at);
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

engine::BoxCollider* Box(GameObject& go, const Vec3& size, const Vec3& center, bool trigger) {
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    box->isTrigger = trigger;
    return box;
}

}  // namespace

GameObject* MakeStreetLamp(engine::Transform& parent, const engine::RoadSample& at) {
    GameObject* lamp = Placed(parent, "StreetLamb", at);
    lamp->tag = "StreetLamb";
    lamp->layer = InterActiveLayer();
    auto* body = lamp->AddComponent<engine::Rigidbody>();
    // The mass has no effect while the body is kinematic; it counts once the lamp is made dynamic.
    body->SetMass(150.0f);
    body->SetIsKinematic(true);
    Box(*lamp, Vec3(0.35f, 8.0f, 0.35f), Vec3(0, 4.0f, 0), false);
    // Wide enough to be seen a step or two before the pole is reached, even at speed.
    Box(*lamp, Vec3(3.0f, 3.0f, 3.0f), Vec3(0, 1.5f, 0), true);
    // Pole, foot and arm in one grey mesh (one draw), the same for every lamp. The arm reaches over
    // the road (toward the centre line: the lamp's −x when it stands on the right, so arms are
    // placed by the caller's rotation).
    static const engine::MeshPtr steel = [] {
        const Vec4 grey = palette::Hex(0x8C939B);
        const auto moved = [](const Vec3& p) { return glm::translate(engine::Mat4(1.0f), p); };
        auto mesh = std::make_shared<engine::Mesh>();
        // Cylinders are centred on their origin, so the 8 m pole is raised by 4 m to stand on the
        // ground.
        mesh->Append(*ProceduralMesh::Cylinder(0.15f, 8.0f, 8, grey), moved(Vec3(0, 4.0f, 0)));
        mesh->Append(*ProceduralMesh::Cylinder(0.35f, 0.6f, 8, grey), moved(Vec3(0, 0.3f, 0)));
        // Spans x from -2.3 to 0.1, so the arm's inner end is buried in the pole and its tip
        // carries the light at -2.1.
        mesh->Append(*ProceduralMesh::Box(Vec3(2.4f, 0.15f, 0.2f), grey), moved(Vec3(-1.1f, 7.9f, 0)));
        mesh->MarkChanged();
        return mesh;
    }();
    static const engine::MeshPtr light = ProceduralMesh::Box(Vec3(0.8f, 0.2f, 0.4f), palette::Hex(0xFFF3C4));
    Visual(lamp->transform(), "Pole", steel, Vec3(0.0f));
    Visual(lamp->transform(), "Light", light, Vec3(-2.1f, 7.75f, 0), Glowing(palette::Hex(0xFFE9A0)));
    return lamp;
}

GameObject* MakeBlock(engine::Transform& parent, const engine::RoadSample& at) {
    GameObject* block = Placed(parent, "Block", at);
    block->tag = "Block";
    block->layer = InterActiveLayer();
    engine::BoxCollider* solid = Box(*block, Vec3(3.0f, 2.0f, 3.0f), Vec3(0, 1.0f, 0), false);
    const Vec4 wood = palette::Hex(0xC8893E), dark = palette::Hex(0x8A5A28);
    GameObject* full = Visual(block->transform(), "blockFull",
                              ProceduralMesh::Box(Vec3(3.0f, 2.0f, 3.0f), wood), Vec3(0, 1.0f, 0));
    // A child of the full look, so it disappears with it; being 5 cm wider, it stands 2.5 cm proud
    // of each side instead of flickering in the same plane.
    Visual(full->transform(), "Band", ProceduralMesh::Box(Vec3(3.05f, 0.3f, 3.05f), dark), Vec3(0));
    // Hung on the block and not on the full look, so that either can be shown without the other.
    GameObject* broken = GameObject::Create("blockExploded", &block->transform());
    const Vec3 bits[] = {
        {-0.9f, 0.3f, -0.7f}, {0.8f, 0.25f, 0.9f}, {0.2f, 0.35f, -1.1f}, {-1.0f, 0.2f, 0.8f}};
    int i = 0;
    for (const Vec3& p : bits)
        Visual(broken->transform(), "Bit", ProceduralMesh::Box(Vec3(0.9f, 0.5f, 0.7f), i++ % 2 ? wood : dark),
               p);
    broken->SetActive(false);
    auto* breakable = block->AddComponent<game::Block>();
    breakable->bc = solid;
    breakable->blockFull = full;
    breakable->blockExploded = broken;
    return block;
}

GameObject* MakeGasCan(engine::Transform& parent, const engine::RoadSample& at) {
    GameObject* can = Placed(parent, "GasCan", at);
    can->tag = "GasCan";
    // A trigger and not a solid, so trucks drive through it; at 3 m across against the can's 1.2
    // m, a near miss still touches it.
    Box(*can, Vec3(3.0f, 3.0f, 3.0f), Vec3(0, 1.5f, 0), true);
    const Vec4 red = palette::Hex(0xE23B2E);
    Visual(can->transform(), "Can", ProceduralMesh::RoundedBox(Vec3(1.2f, 1.5f, 0.6f), 0.12f, 2, red),
           Vec3(0, 1.25f, 0), Glowing(palette::Hex(0x401008)));
    Visual(can->transform(), "Cap", ProceduralMesh::Cylinder(0.14f, 0.3f, 8, palette::Hex(0xFFC83D)),
           Vec3(0.35f, 2.1f, 0));
    return can;
}

GameObject* MakeNos(engine::Transform& parent, const engine::RoadSample& at) {
    GameObject* nos = Placed(parent, "Nos", at);
    nos->tag = "Nos";
    Box(*nos, Vec3(3.0f, 3.0f, 3.0f), Vec3(0, 1.5f, 0), true);
    const Vec4 blue = palette::Hex(0x2F80ED);
    Visual(nos->transform(), "Bottle", ProceduralMesh::Cylinder(0.4f, 1.6f, 12, blue), Vec3(0, 1.3f, 0),
           Glowing(palette::Hex(0x0E2A55)));
    Visual(nos->transform(), "Valve", ProceduralMesh::Cylinder(0.15f, 0.35f, 8, palette::Hex(0xDDE3EA)),
           Vec3(0, 2.25f, 0));
    return nos;
}

// With the default half width of 12 the box is 25 m wide, half a metre past each edge, and reaches
// from 5 m below the road to 35 m above it.
GameObject* MakeRoadTrigger(engine::Transform& parent, const engine::RoadSample& at, const char* tag,
                            float roadHalfWidth) {
    GameObject* t = Placed(parent, tag, at);
    t->tag = tag;
    // Tall enough that a truck flying off a crest at speed still passes through it.
    Box(*t, Vec3(2 * roadHalfWidth + 1.0f, 40.0f, 1.5f), Vec3(0, 15.0f, 0), true);
    return t;
}

GameObject* MakeFinishGantry(engine::Transform& parent, const engine::RoadSample& at, float roadHalfWidth) {
    GameObject* gantry = Placed(parent, "FinishGantry", at);
    const Vec4 steel = palette::Hex(0x2B2F36), banner = palette::Hex(0xFF8A1F);
    // For a half width of 12 the posts stand at 13.6, their inner faces 1.2 m clear of the road's
    // edge.
    const float postX = roadHalfWidth + 1.6f;
    for (float x : {-postX, postX}) {
        GameObject* post = Visual(gantry->transform(), "Post",
                                  ProceduralMesh::Box(Vec3(0.8f, 9.0f, 0.8f), steel), Vec3(x, 4.5f, 0));
        post->layer = InterActiveLayer();
        Box(*post, Vec3(0.8f, 9.0f, 0.8f), Vec3(0), false);
    }
    Visual(gantry->transform(), "Beam", ProceduralMesh::Box(Vec3(2 * postX + 0.8f, 1.0f, 1.0f), steel),
           Vec3(0, 8.8f, 0));
    Visual(gantry->transform(), "Banner", ProceduralMesh::Box(Vec3(18.0f, 2.6f, 0.3f), banner),
           Vec3(0, 7.2f, 0));
    Visual(gantry->transform(), "FINISH", BlockLetters("FINISH", 0.4f, palette::Hex(0xFFFFFF)),
           Vec3(0, 7.2f, -0.3f), Glowing(palette::Hex(0x505050)));
    // Its own fireworks over the line and flames on the posts, started at the pre-finish line.
    std::vector<engine::Ref<GameObject>> fireworks, flames;
    // Places them at x = -11, -5.5, 0, 5.5 and 11, with heights alternating between 15 and 18.
    for (int i = 0; i < 5; ++i)
        fireworks.push_back(
            MakeFirework(gantry->transform(), i, Vec3((i - 2) * 5.5f, 15 + (i % 2) * 3.0f, 6)));
    // The list's size before each push is the flame's index: 0 on the left post, 1 on the right.
    for (float x : {-postX, postX})
        flames.push_back(MakeFlame(gantry->transform(), static_cast<int>(flames.size()), Vec3(x, 9.2f, 0)));
    // Replaces whatever lists the tile held, so the last gantry built is the one it refers to.
    // With no tile the effects still exist under the gantry, but nothing is handed over.
    if (game::TileStartFinish* tile = game::TileStartFinish::I()) {
        tile->finishFiseks = std::move(fireworks);
        tile->finishFlames = std::move(flames);
    }
    // Chequered line: two rows of squares.
    auto line = std::make_shared<engine::Mesh>();
    for (int row = 0; row < 2; ++row) {
        // Square centres run from -11.5 to 11.5, so the line is 24 m wide, matching a half width
        // of 12. The 3 cm lift keeps it from flickering against the road surface.
        for (int i = 0; i < 24; ++i) {
            Vec4 c = (i + row) % 2 ? palette::Hex(0x111111) : palette::Hex(0xF2F2F2);
            auto square = ProceduralMesh::Plane(engine::Vec2(1.0f, 1.0f), c);
            line->Append(*square, glm::translate(engine::Mat4(1.0f), Vec3(-11.5f + i, 0.03f, row - 0.5f)));
        }
    }
    line->MarkChanged();
    Visual(gantry->transform(), "Line", line, Vec3(0));
    // A default sample, since the gantry already holds the road placement; passing `at` again
    // would apply it twice.
    MakeRoadTrigger(gantry->transform(), engine::RoadSample{}, "Lap", roadHalfWidth);
    return gantry;
}

}  // namespace content
