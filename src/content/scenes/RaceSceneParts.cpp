/*
 * Assembles the parts that race scenes share: sun, game components, sounds, chase camera with its
 * start views, minimap, spark effect and start gantry. BuildRaceFrame comes first and returns a
 * RaceScene holding pointers to what it made, with the gantry still bare. One of the two placing
 * functions then positions the gantry and calls BuildGantry to give it posts, lamps, flames and
 * fireworks. AddTrafficDestroyer can be called on the same RaceScene, since it needs only the
 * manager.
 */
#include "content/scenes/RaceSceneParts.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/Layers.h"
#include "content/hud/RaceHud.h"
#include "content/roads/GantryEffects.h"
#include "content/roads/Scenery.h"
#include "content/scenes/RaceSounds.h"
#include "drivers/AllControl.h"
#include "drivers/CameraFollow.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/roads/SplinePath.h"
#include "platform/ui/Animator.h"
#include "race/AllGameUI.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/SesGame.h"
#include "race/TileStartFinish.h"

namespace content {

using engine::GameObject;
using engine::ProceduralMesh;
using engine::Vec3;
using engine::Vec4;
namespace math = engine::math;

namespace {

engine::MaterialPtr Lit(const Vec4& colour) {
    return engine::Material::Create(colour);
}

// The emission matches the base colour, so a lamp keeps its full colour whatever the light.
engine::MaterialPtr Glowing(const Vec4& colour) {
    auto m = engine::Material::Create(colour);
    m->SetColor("_EmissionColor", colour);
    return m;
}

GameObject* Visual(engine::Transform& parent, const std::string& name, engine::MeshPtr mesh, const Vec3& at,
                   engine::MaterialPtr material) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().SetLocalPosition(at);
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

Vec4 Rgb(unsigned hex, float a = 1.0f) {
    return Vec4(((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, a);
}

// A chequered strip across the road, its cells in one mesh coloured per vertex (one draw).
GameObject* StartLine(engine::Transform& parent, const std::string& name, float halfWidth, const Vec3& at) {
    GameObject* line = GameObject::Create(name, &parent);
    line->transform().SetLocalPosition(at);
    const float cell = 0.75f;
    auto cells = std::make_shared<engine::Mesh>();
    int i = 0;
    // The strip is filled with whole cells from the left edge. A half width of 2.25 m gives six
    // columns and, with two rows, twelve cells; a width that is not a multiple of 0.75 m rounds up
    // to the next cell.
    for (float x = -halfWidth; x < halfWidth; x += cell, ++i) {
        for (int row = 0; row < 2; ++row) {
            const bool white = (i + row) % 2 == 0;
            cells->Append(
                *ProceduralMesh::Plane(engine::Vec2(cell, cell), white ? Rgb(0xF2F2F2) : Rgb(0x22252A)),
                glm::translate(engine::Mat4(1.0f), Vec3(x + cell / 2, 0, row * cell)));
        }
    }
    cells->MarkChanged();
    // The material is white so that it does not tint the cells' own colours.
    Visual(line->transform(), "Cells", cells, Vec3(0.0f), Lit(Vec4(1.0f)));
    return line;
}

// Posts stand 1 m outside the given half width. For 9.5 m they are at 10.5 m on each side, and the
// 22 m beam reaches just past their outer faces. The banner hangs on the beam's -z side, the side
// the trucks start from.
void BuildGantry(game::TileStartFinish& gantry, engine::Transform& at, float halfWidth) {
    const Vec4 post = Rgb(0xD43A2F);
    for (int side = -1; side <= 1; side += 2) {
        Visual(at, "Post", ProceduralMesh::Box(Vec3(0.8f, 8, 0.8f)), Vec3(side * (halfWidth + 1), 4, 0),
               Lit(post));
        Visual(at, "PostStripe", ProceduralMesh::Box(Vec3(0.85f, 0.6f, 0.85f)),
               Vec3(side * (halfWidth + 1), 6, 0), Lit(Rgb(0xF2F2F2)));
    }
    Visual(at, "Beam", ProceduralMesh::Box(Vec3(2 * halfWidth + 3, 1.6f, 1.0f)), Vec3(0, 8.4f, 0),
           Lit(Rgb(0x1B2230)));
    Visual(at, "Banner", ProceduralMesh::Box(Vec3(8, 1.2f, 0.2f)), Vec3(0, 8.4f, -0.55f), Lit(Rgb(0xFF8A1F)));
    // Three red lamps (the first set) give way one by one to three green ones (the second set).
    gantry.lambs.clear();
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < 3; ++i) {
            // Red lamps go to -2.65, -0.45 and 1.75 m and green ones 0.9 m to the right of each,
            // just enough for spheres 0.84 m across not to touch.
            const float x = (i - 1) * 2.2f + (set == 0 ? -0.45f : 0.45f);
            GameObject* lamp =
                Visual(at, "Lamp" + std::to_string(set * 3 + i), ProceduralMesh::Sphere(0.42f, 8, 12),
                       Vec3(x, 9.9f, -0.2f), Glowing(set == 0 ? Rgb(0xE74C3C) : Rgb(0x2ECC71)));
            // Only the red set is lit at first.
            lamp->SetActive(set == 0);
            gantry.lambs.push_back(lamp);
        }
    gantry.flames = {MakeFlame(at, 0, Vec3(-(halfWidth + 1), 8.2f, 0)),
                     MakeFlame(at, 1, Vec3(halfWidth + 1, 8.2f, 0))};
    gantry.fiseks.clear();
    for (int i = 0; i < 5; ++i)
        gantry.fiseks.push_back(
            MakeFirework(at, i, Vec3((i - 2) * (halfWidth / 2.2f), 14 + (i % 2) * 3.0f, 4)));
}

// One fly-in: the camera glides through world placements (position, Euler angles) over time.
struct Shot {
    float time;
    Vec3 position;
    Vec3 angles;
};
// Position and rotation become two tracks with the same key times, so the camera moves and turns
// together.
engine::ui::AnimationClip FlyIn(const std::vector<Shot>& shots) {
    std::vector<engine::ui::TweenKey> positions, angles;
    for (const Shot& s : shots) {
        positions.push_back({s.time, Vec4(s.position, 0), engine::ui::Ease::InOut});
        angles.push_back({s.time, Vec4(s.angles, 0), engine::ui::Ease::InOut});
    }
    engine::ui::AnimationClip clip;
    clip.Add(engine::ui::TweenProperty::Position, positions, false);
    clip.Add(engine::ui::TweenProperty::Rotation, angles, false);
    return clip;
}

// The start views: down the road onto the grid, ending where the chase view takes over. They
// pass over the gantry's beam and lamps, not through them, and end far enough back that the
// lamps stay in view through the countdown.
struct FlyInPlan {
    // Has to match a name returned by FlyInOf, or the camera will not start on this plan's first
    // view.
    const char* trigger;
    std::vector<Shot> shots;
};
const std::vector<FlyInPlan>& FlyIns() {
    // Yaw ends at 360 rather than 0 because the angles are plain numbers between keys: from 150
    // the view turns on through 210 degrees, where a 0 would swing it back the other way.
    static const std::vector<FlyInPlan> plans = {
        {"road",
         {{0, {16, 16, 75}, {22, 200, 0}},
          {3.2f, {-9, 13, 42}, {18, 150, 0}},
          {6.4f, {0, 5.5f, 4}, {12, 360, 0}}}},
        {"offroadRace",
         {{0, {-16, 16, 75}, {22, 160, 0}},
          {3.2f, {12, 13, 42}, {18, 210, 0}},
          {6.4f, {4, 5.5f, 4}, {12, 360, 0}}}},
        {"pist",
         {{0, {-30, 24, 25}, {28, 140, 0}},
          {5, {22, 10, -8}, {14, 240, 0}},
          {8.8f, {4, 5.5f, -49.5f}, {12, 360, 0}}}},
    };
    return plans;
}

// The fly-in a scene's race starts with.
const char* FlyInOf(const std::string& sceneName) {
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    if (sceneName.rfind("Level2_", 0) == 0) return "pist";
    return sceneName == "Level4" ? "offroadRace" : "road";
}

void AddCameraFlyIns(GameObject& camera, const std::string& sceneName) {
    auto* animator = camera.AddComponent<engine::ui::Animator>();
    // Every camera learns all the plans, but only the one chosen for this scene sets its starting
    // pose.
    for (const FlyInPlan& plan : FlyIns()) {
        animator->AddTrigger(plan.trigger, FlyIn(plan.shots));
        // Until the race starts the fly-in, the camera waits on its first view: no jump.
        if (FlyInOf(sceneName) == std::string(plan.trigger)) {
            const Shot& first = plan.shots.front();
            camera.transform().SetPosition(first.position);
            camera.transform().SetRotation(math::Euler(first.angles.x, first.angles.y, first.angles.z));
        }
    }
}

}  // namespace

RaceScene BuildRaceFrame(const std::string& sceneName) {
    RaceScene scene;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(math::Euler(50, -30, 0));
    sun->AddComponent<engine::Light>();

    GameObject* managers = GameObject::Create("GameManager");
    scene.manager = managers->AddComponent<game::GameManager>();
    scene.ui = GameObject::Create("GameUI")->AddComponent<game::GameUI>();
    scene.control = GameObject::Create("AllControl")->AddComponent<game::AllControl>();
    scene.menus = GameObject::Create("AllGameUI")->AddComponent<game::AllGameUI>();

    GameObject* sounds = GameObject::Create("SesGame");
    auto* effects = sounds->AddComponent<engine::AudioSource>();
    scene.sounds = sounds->AddComponent<game::SesGame>();
    scene.sounds->myAudio = effects;

    GameObject* cameraObject = GameObject::Create("RaceCamera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->farClipPlane = 900;
    camera->cullingMask = RaceViewMask();  // the minimap's markers are for the minimap alone
    cameraObject->AddComponent<engine::AudioListener>();
    scene.camera = cameraObject->AddComponent<game::CameraFollow>();
    scene.camera->cam = camera;
    // Monster trucks are big: the chase view sits further back and higher than a car's.
    scene.camera->height = 4.2f;
    scene.manager->desireDistance = 9;
    AddCameraFlyIns(*cameraObject, sceneName);

    // The minimap: a second view looking straight down from above the player's truck.
    GameObject* miniCam = GameObject::Create("MiniMapCamera");
    auto* mini = miniCam->AddComponent<engine::Camera>();
    mini->orthographic = true;
    mini->orthographicSize = 60;
    mini->depth = 1;
    // The view takes 0.16 of the width and 0.2844 of the height, which is square on a 16:9 screen:
    // about 307 by 307 pixels at 1920 by 1080.
    mini->rect = Vec4(0.015f, 0.52f, 0.16f, 0.2844f);
    mini->clearFlags = engine::Camera::ClearFlags::SolidColor;
    // Beyond the ground's edge the minimap shows the ground's own colour, not dark wedges.
    mini->backgroundColor = LookForScene(sceneName).grassDark;
    mini->farClipPlane = 80;
    scene.manager->miniCam = miniCam;

    GameObject* electric = GameObject::Create("Electric");
    auto* sparks = electric->AddComponent<engine::ParticleEmitter>();
    sparks->startColor = Rgb(0x9AD8FF);
    sparks->spreadAngle = 180;
    sparks->speedMin = 3;
    sparks->speedMax = 7;
    sparks->emissionRate = 120;
    sparks->lifetimeMin = 0.2f;
    sparks->lifetimeMax = 0.5f;
    sparks->additive = true;
    // The sparks start switched off; the manager holds the object so that it can turn them on.
    electric->SetActive(false);
    scene.manager->electric = electric;

    GameObject* intro = GameObject::Create("IntroMusic");
    scene.manager->introAudio = intro->AddComponent<engine::AudioSource>();

    GameObject* gantry = GameObject::Create("TileStartFinish");
    scene.gantry = gantry->AddComponent<game::TileStartFinish>();

    // Sounds and HUD come last because both are handed the scene, whose manager, menus, camera and
    // gantry must already be filled in.
    AttachRaceSounds(scene);
    AttachRaceHud(scene, sceneName);
    return scene;
}

void PlaceStartGantryOnGeneratedRoad(RaceScene& scene) {
    engine::Transform& at = scene.gantry->transform();
    // Generated roads start at the origin heading +z, so the gantry needs no path: it stands 34 m
    // ahead. The lines are its children at -6 m, which puts them at 28 m, raised 3 cm to keep them
    // from flickering against the road.
    at.SetPosition(Vec3(0, 0, 34));
    BuildGantry(*scene.gantry, at, 9.5f);
    // Time trial and endless runs start from one full line; the rival race from two lane marks.
    scene.gantry->endOffStartLine = StartLine(at, "endOffStartLine", 9.5f, Vec3(0, 0.03f, -6));
    // A shared parent lets both lane marks be shown or hidden through one pointer.
    GameObject* lanes = GameObject::Create("levOffStartLines", &at);
    StartLine(lanes->transform(), "Left", 2.25f, Vec3(-4, 0.03f, -6));
    StartLine(lanes->transform(), "Right", 2.25f, Vec3(4, 0.03f, -6));
    scene.gantry->levOffStartLines = lanes;
}

void PlaceStartGantry(RaceScene& scene, engine::Transform& parent, const engine::SplinePath& path,
                      bool circuit) {
    (void)parent;
    engine::Transform& at = scene.gantry->transform();
    // On a circuit the lamps stand between the grid and the line.
    engine::RoadSample sample;
    // Projecting a fixed point onto the path finds the road near it. Taking both position and
    // rotation from the sample sets the gantry square across the road even where it bends.
    path.Project(Vec3(0, 0, circuit ? -8 : 34), sample);
    at.SetPositionAndRotation(sample.position, sample.rotation);
    BuildGantry(*scene.gantry, at, 9.5f);
}

void AddTrafficDestroyer(RaceScene& scene) {
    GameObject* destroyer = GameObject::Create("TrafficDestroyer");
    destroyer->tag = "Destroyer";
    auto* box = destroyer->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // At 40 m wide, the box reaches 20 m to each side, well past a road surface of 12 m on each
    // side.
    box->size = Vec3(40, 10, 2);
    scene.manager->trafficDestroyer = destroyer;
}

}  // namespace content
