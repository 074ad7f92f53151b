#include "content/garage/Showroom.h"

#include "content/trucks/TruckPictures.h"
#include "garage/CarContainer.h"
#include "garage/RotatePlatform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/ui/Animator.h"

namespace content {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kPlatformRadius = 4.2f;
constexpr float kPlatformTop = 0.55f;  // where the display model's tyres stand

// The turntable: a dark base, a light deck with orange marks, a ring of lights round the edge.
void AddPlatformLook(GameObject* platform) {
    engine::MeshPtr mesh = std::make_shared<engine::Mesh>();
    auto at = [](float y) { return glm::translate(engine::Mat4(1.0f), Vec3(0, y, 0)); };
    mesh->Append(
        *engine::ProceduralMesh::Cylinder(kPlatformRadius + 0.25f, 0.35f, 40, Vec4(0.23f, 0.25f, 0.28f, 1)),
        at(0.175f));
    mesh->Append(*engine::ProceduralMesh::Cylinder(kPlatformRadius, 0.2f, 40, Vec4(0.62f, 0.65f, 0.7f, 1)),
                 at(kPlatformTop - 0.1f));
    for (int i = 0; i < 8; ++i) {  // marks that show the spin
        const float a = static_cast<float>(i) * 0.785398f;
        const Vec3 p(std::sin(a) * (kPlatformRadius - 0.45f), kPlatformTop + 0.005f,
                     std::cos(a) * (kPlatformRadius - 0.45f));
        mesh->Append(*engine::ProceduralMesh::Box(Vec3(0.5f, 0.02f, 0.5f), Vec4(1.0f, 0.541f, 0.122f, 1)),
                     glm::translate(engine::Mat4(1.0f), p));
    }
    mesh->MarkChanged();
    auto material = engine::Material::Create(Vec4(1.0f));
    material->SetFloat("_Glossiness", 0.5f);
    platform->AddComponent<engine::MeshRenderer>(mesh, material);
}

// The hop and spin of a truck just bought or upgraded.
void AddCelebration(GameObject* model) {
    auto* animator = model->AddComponent<engine::ui::Animator>();
    engine::ui::AnimationClip hop;
    hop.Add(engine::ui::TweenProperty::Position,
            {{0.0f, Vec4(0)}, {0.25f, Vec4(0, 0.9f, 0, 0)}, {0.55f, Vec4(0)}});
    hop.Add(engine::ui::TweenProperty::Rotation, {{0.0f, Vec4(0)}, {0.55f, Vec4(0, 360, 0, 0)}});
    hop.Scale({{0.0f, 1.0f}, {0.55f, 1.0f}, {0.65f, 0.92f}, {0.8f, 1.0f}});
    animator->AddTrigger("buy", hop);
    animator->AddTrigger("upgrade", hop);
}

}  // namespace

Showroom BuildShowroom() {
    engine::ConstructionScope scope;  // the parts wake once their fields are set
    GameObject* platform = GameObject::Create("CarPlatform");
    AddPlatformLook(platform);
    auto* deck = platform->AddComponent<engine::BoxCollider>();
    deck->size = Vec3(2 * kPlatformRadius, kPlatformTop, 2 * kPlatformRadius);
    deck->center = Vec3(0, kPlatformTop * 0.5f, 0);
    auto* body = platform->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetMass(0.05f);  // light: a swipe of a few hundred pixels turns it about once a second
    body->SetAngularDrag(1.2f);
    auto* turner = platform->AddComponent<game::RotatePlatform>();

    GameObject* holder = GameObject::Create("CarContainer");
    auto* container = holder->AddComponent<game::CarContainer>();
    for (int i = 0; i < 10; ++i)
        container->carTemplates.push_back([i] {
            GameObject* model = BuildTruckDisplayModel(i);
            AddCelebration(model);
            return model;
        });
    container->carPlatform = platform;
    container->monsterSPs = TruckPictures();
    return {container, turner};
}

}  // namespace content
