// The menu's 3D set: a bright workshop with the chosen truck turning on a platform, and the menu
// camera gliding between its four views.
#include "content/menu/MenuScene.h"
#include "content/trucks/TruckPictures.h"
#include "data/DATA.h"
#include "menu/MenuController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/ui/Animator.h"

namespace content {

namespace {

using engine::GameObject;
using engine::ProceduralMesh;
using engine::Vec3;
using engine::Vec4;
using engine::ui::AnimationClip;
using engine::ui::TweenProperty;

// Takes 0xRRGGBB, shifts each byte down and scales it to 0..1, with alpha fixed at 1: 0x8C96A3
// gives 140, 150 and 163, so about 0.55, 0.59 and 0.64.
Vec4 Hex(unsigned rgb) {
    return Vec4(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f);
}

// The material is made on the first call and shared from then on, so a change to it shows on
// everything in the set that uses it. It stays white because the colours are given to the meshes
// instead.
engine::MaterialPtr Paint() {
    static const engine::MaterialPtr paint = [] {
        auto m = engine::Material::Create(Vec4(1.0f));
        m->SetFloat("_Glossiness", 0.2f);
        return m;
    }();
    return paint;
}

// Position and angles are relative to the parent; with a null parent the prop becomes a root
// object. The mesh is held by pointer, so one mesh can serve many props.
GameObject* Prop(const std::string& name, GameObject* parent, engine::MeshPtr mesh, const Vec3& at,
                 const Vec3& euler = Vec3(0.0f)) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->transform().SetLocalPosition(at);
    go->transform().SetLocalEulerAngles(euler);
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), Paint());
    return go;
}

// A camera view: where it stands and its Euler angles (pitch down, yaw about up).
struct View {
    // Doubles as the trigger name in the camera's animator, so a renamed view must also be renamed
    // wherever that trigger is fired.
    const char* state;
    Vec3 position;
    Vec3 euler;
};
// The truck stands at the origin facing the camera's side; every yaw stays within 140..220
// degrees, so glides between views never turn the long way round.
constexpr View kViews[] = {
    {"StartMenuCam", {-5.0f, 3.2f, 10.5f}, {9.0f, 142.0f, 0.0f}},
    {"CarsMenuCam", {0.0f, 3.0f, 9.0f}, {9.0f, 180.0f, 0.0f}},
    {"GameModesMenuCam", {6.5f, 4.2f, 8.0f}, {14.0f, 205.0f, 0.0f}},
    {"UpgradeMenuCam", {-5.5f, 2.2f, 5.5f}, {6.0f, 140.0f, 0.0f}},
};

// Needs scene.controller to be set already, since the finished animator is stored in it at the
// end.
void AddCamera(MenuScene& scene) {
    GameObject* cameraObject = GameObject::Create("MenuCamera");
    cameraObject->tag = "MainCamera";
    // The camera starts in the first view without a glide. From there the platform bears about
    // 154.5 degrees (atan2 of 5 and -10.5) while the yaw is 142, so the truck sits right of the
    // middle, beside the start screen's buttons.
    cameraObject->transform().SetPosition(kViews[0].position);
    cameraObject->transform().SetEulerAngles(kViews[0].euler);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    camera->farClipPlane = 300.0f;
    cameraObject->AddComponent<engine::AudioListener>();
    auto* states = cameraObject->AddComponent<engine::ui::Animator>();
    // One clip per view, moving position and rotation over the same 0.8 s with the same easing, so
    // the camera arrives and stops turning together.
    for (const View& v : kViews) {
        AnimationClip glide;
        glide.Add(TweenProperty::Position,
                  {{0.0f, Vec4(0.0f)}, {0.8f, Vec4(v.position, 0.0f), engine::ui::Ease::InOut}}, false, true);
        glide.Add(TweenProperty::Rotation,
                  {{0.0f, Vec4(0.0f)}, {0.8f, Vec4(v.euler, 0.0f), engine::ui::Ease::InOut}}, false, true);
        states->AddTrigger(v.state, glide);
    }
    scene.controller->animCamera = states;
}

// Boxes and cylinders are placed by their centres, so a piece standing on the floor has a y of
// half its height.
void AddWorkshop() {
    GameObject* set = GameObject::Create("Workshop");
    // 0.2 thick and centred at -0.1, which puts the top of the floor at y 0, the level the other
    // heights count from.
    Prop("Floor", set, ProceduralMesh::Box({60, 0.2f, 60}, Hex(0x8C96A3)), {0, -0.1f, 0});
    // Painted floor bays.
    for (int i = -2; i <= 2; ++i)
        Prop("FloorStripe", set, ProceduralMesh::Box({0.3f, 0.02f, 14}, Hex(0xF2C230)),
             {i * 7.0f, 0.01f, -4});
    Prop("BackWall", set, ProceduralMesh::Box({60, 14, 0.4f}, Hex(0x2F80ED)), {0, 7, -14});
    // The wall's front face is at z -13.8 (-14 plus half of 0.4). The band fills -13.8 to -13.7,
    // flush against it.
    Prop("WallBand", set, ProceduralMesh::Box({60, 1.2f, 0.1f}, Hex(0xFF8A1F)), {0, 3.2f, -13.75f});
    for (float x : {-20.0f, 20.0f})
        Prop("SideWall", set, ProceduralMesh::Box({0.4f, 14, 40}, Hex(0x3C6FB8)), {x, 7, 4});
    // Roller doors, tyre stacks, barrels and barriers.
    for (float x : {-11.0f, 11.0f}) {
        // The door reaches forward to z -13.6, 0.1 beyond the wall band, so it covers the band
        // where the two cross instead of flickering with it.
        Prop("Door", set, ProceduralMesh::Box({7, 6, 0.2f}, Hex(0xD8DDE3)), {x, 3, -13.7f});
        for (int s = 0; s < 6; ++s)
            Prop("DoorSlat", set, ProceduralMesh::Box({7, 0.08f, 0.05f}, Hex(0xA9B1BC)),
                 {x, 0.6f + s, -13.55f});
    }
    // One mesh shared by the nine tyres of the three stacks.
    const engine::MeshPtr tyre = ProceduralMesh::Tyre(0.9f, 0.7f, 12, 0.08f, Hex(0x222222), Hex(0x555555));
    // The quarter turn about z lays each tyre flat. Levels are 0.7 apart, the tyre's width, and
    // the lowest centre is at 0.35, so the stack rests on the floor without gaps.
    for (Vec3 base : {Vec3(-8, 0, -6), Vec3(8.5f, 0, -7), Vec3(-13, 0, 2)})
        for (int level = 0; level < 3; ++level)
            Prop("TyreStack", set, tyre, base + Vec3(0, 0.35f + level * 0.7f, 0), {0, 0, 90});
    const engine::MeshPtr barrel = ProceduralMesh::Cylinder(0.5f, 1.3f, 14, Hex(0xD43A2F));
    for (Vec3 at : {Vec3(10, 0.65f, -2), Vec3(11.2f, 0.65f, -2.6f), Vec3(10.6f, 0.65f, -1.2f)})
        Prop("Barrel", set, barrel, at);
    // The step of 1.6 equals the box width, so the six pieces join into one barrier from x -6.8 to
    // 2.8, red first and then alternating with white.
    for (int i = 0; i < 6; ++i)
        Prop("Barrier", set, ProceduralMesh::Box({1.6f, 0.8f, 0.4f}, i % 2 ? Hex(0xF2F2F2) : Hex(0xD43A2F)),
             {-6.0f + i * 1.6f, 0.4f, -10.5f});
    // Work bench with a toolbox.
    Prop("Bench", set, ProceduralMesh::Box({4, 1, 1.4f}, Hex(0x6B4A2B)), {-14, 0.5f, -9});
    // The bench top is at y 1, so a 0.6 high box centred at 1.3 stands on it.
    Prop("Toolbox", set, ProceduralMesh::Box({1.2f, 0.6f, 0.6f}, Hex(0xE74C3C)), {-14.5f, 1.3f, -9});
}

// Rim and truck are children of the platform, so turning that one object turns them too.
void AddPlatform(MenuScene& scene) {
    GameObject* platform = GameObject::Create("CarPlatform");
    platform->AddComponent<engine::MeshRenderer>(ProceduralMesh::Cylinder(4.2f, 0.3f, 40, Hex(0x3C3F44)),
                                                 Paint());
    platform->transform().SetPosition({0, 0.15f, 0});
    Prop("PlatformRim", platform, ProceduralMesh::Cylinder(4.4f, 0.18f, 40, Hex(0xFF8A1F)), {0, -0.06f, 0});
    // A slow idle turn (the showroom takes the platform over when it is added).
    auto* spin = platform->AddComponent<engine::ui::Animator>();
    AnimationClip turn;
    // 360 degrees in 18 s is a steady 20 degrees a second. The end pose equals the start pose, so
    // the loop repeats without a jump, and linear easing keeps it from slowing at the seam.
    turn.loop = true;
    turn.Add(TweenProperty::Rotation,
             {{0.0f, Vec4(0.0f)}, {18.0f, Vec4(0, 360, 0, 0), engine::ui::Ease::Linear}});
    spin->AddFlag("Spin", turn);
    spin->SetBool("Spin", true);
    scene.platform = platform;

    // Without game data the first truck, number 0, is shown.
    const game::DATA* data = game::DATA::I();
    const int truck = data ? data->hangiCar : 0;
    GameObject* model = BuildTruckDisplayModel(truck);
    model->transform().SetParent(&platform->transform(), false);
    // Counted from the platform's centre at y 0.15, so the model's origin lands on the top face at
    // y 0.3.
    model->transform().SetLocalPosition({0, 0.15f, 0});
    scene.truckOnShow = model;
}

}  // namespace

// The caller must have set scene.controller; scene.platform and scene.truckOnShow are filled in
// here.
void BuildShowroom(MenuScene& scene) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(engine::math::Euler(55, -35, 0));
    sun->AddComponent<engine::Light>();
    AddWorkshop();
    AddPlatform(scene);
    AddCamera(scene);
}

}  // namespace content
