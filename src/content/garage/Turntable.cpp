#include "content/garage/Turntable.h"

#include "content/trucks/TruckPictures.h"
#include "garage/CarContainer.h"
#include "garage/RotatePlatform.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Animator.h"

namespace content {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kDeckHalfWidth = 4.2f;
// The display models stand at 1.1 m; their tyres reach down to about 0.55 m.
constexpr float kDeckTop = 0.55f;
constexpr float kDeckThickness = 0.3f;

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

Turntable TakeOverPlatform(GameObject* platform, GameObject* placeholderTruck) {
    engine::ConstructionScope scope;  // the parts wake once their fields are set
    if (placeholderTruck) engine::Destroy(placeholderTruck);
    if (auto* idle = platform->GetComponent<engine::ui::Animator>()) engine::Destroy(idle);
    platform->transform().SetPosition(Vec3(0, kDeckTop - 0.5f * kDeckThickness, 0));
    auto* deck = platform->AddComponent<engine::BoxCollider>();
    deck->size = Vec3(2 * kDeckHalfWidth, kDeckThickness, 2 * kDeckHalfWidth);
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
