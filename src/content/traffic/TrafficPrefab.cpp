#include "content/traffic/TrafficPrefab.h"

#include <array>

#include "content/Layers.h"
#include "content/traffic/TrafficDesign.h"
#include "content/traffic/TrafficLooks.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "race/TrafficCar.h"
#include "race/TrafficCarPooler.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;

GameObject* Child(const std::string& name, GameObject* parent, const Vec3& at = Vec3(0.0f)) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    go->transform().SetLocalPosition(at);
    return go;
}

void TagAll(GameObject* go, int layer) {
    go->tag = "TrafficCar";  // what a truck's contacts and the opponents' rays recognise
    go->layer = layer;
    for (engine::Transform* child : go->transform().children()) TagAll(&child->gameObject(), layer);
}

const engine::MaterialPtr& Paint() {
    // Vertex colours carry the paint; one plain material serves every car.
    static const engine::MaterialPtr paint = [] {
        auto m = engine::Material::Create(engine::Vec4(1.0f));
        m->SetFloat("_Glossiness", 0.4f);
        return m;
    }();
    return paint;
}

struct WheelPlace {
    const char* name;
    float side, front;
};
// Front wheels first: the car steers the first two.
constexpr std::array<WheelPlace, 4> kWheels = {{
    {"WheelFL", -1, 1},
    {"WheelFR", 1, 1},
    {"WheelRL", -1, -1},
    {"WheelRR", 1, -1},
}};
constexpr float kSuspensionDistance = 0.2f;

}  // namespace

GameObject* BuildTrafficCar(int index) {
    const TrafficDesign& d = GetTrafficDesign(index);
    GameObject* root = GameObject::Create(game::TrafficCarPooler::TrafficKey(index));

    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(d.mass);
    body->SetDrag(0.1f);
    body->SetAngularDrag(1.0f);
    auto* lower = Child("BodyCollider", root)->AddComponent<engine::BoxCollider>();
    lower->size = Vec3(d.width, d.beltY - d.sillY, d.length);
    lower->center = Vec3(0, 0.5f * (d.sillY + d.beltY), 0);
    auto* cabin = Child("CabinCollider", root)->AddComponent<engine::BoxCollider>();
    cabin->size = Vec3(d.width * 0.86f, d.roofY - d.beltY, d.cabinFrontZ - d.cabinRearZ);
    cabin->center = Vec3(0, 0.5f * (d.roofY + d.beltY), 0.5f * (d.cabinFrontZ + d.cabinRearZ));

    auto* car = root->AddComponent<game::TrafficCar>();
    car->assignedSpeed = d.assignedSpeed;
    car->minSpeedKmH = d.minSpeed;
    // The ground ray starts just under the body, the sensors just ahead of the front bumper.
    car->forcePoint = Child("forcePoint", root, Vec3(0, d.sillY - 0.08f, 0));
    car->sensorStartTr = Child("sensorStart", root, Vec3(0, 0.65f, d.length * 0.5f + 0.3f));

    // The looks are made when first drawn: a race without a window never needs them.
    auto* looks = Child("Body", root)
                      ->AddComponent<engine::MeshRenderer>(
                          engine::Mesh::MadeLater([d] { return MakeTrafficBody(d); }), Paint());
    looks->lowDetailCell = kTrafficFarBodyCell;
    looks->lowDetailBelowPixelsPerMetre = kTrafficFarBodyBelowPixelsPerMetre;
    const engine::MeshPtr tyreMesh = engine::Mesh::MadeLater([d] { return MakeTrafficTyre(d); }),
                          plainTyre = engine::Mesh::MadeLater([d] { return MakeTrafficPlainTyre(d); });
    const float halfTrack = d.width * 0.5f - 0.16f;
    for (const WheelPlace& w : kWheels) {
        GameObject* mount =
            Child(w.name, root, Vec3(w.side * halfTrack, d.wheelRadius, w.front * d.wheelBaseHalf));
        auto* wheel = mount->AddComponent<engine::WheelCollider>();
        wheel->radius = d.wheelRadius;
        wheel->suspensionDistance = kSuspensionDistance;
        wheel->suspensionSpring = {d.mass * 30.0f, d.mass * 4.0f, 0.5f};
        wheel->center = Vec3(0, kSuspensionDistance * 0.5f, 0);  // at rest the wheel sits at the mount
        wheel->mass = 15;
        // The car's own grip force holds it in its lane; the tyres only carry and roll.
        wheel->sidewaysStiffness = 0.05f;
        wheel->forwardStiffness = 0.05f;
        wheel->rollingResistance = 0.005f;
        GameObject* tyre = Child("Tyre", mount);
        auto* look = tyre->AddComponent<engine::MeshRenderer>(tyreMesh, Paint());
        look->lowDetailMesh = plainTyre;
        look->lowDetailBelowPixelsPerMetre = kTrafficPlainTyreBelowPixelsPerMetre;
        car->allWheels.push_back(mount);
        car->tireMeshes.push_back(tyre);
    }
    TagAll(root, InterActiveLayer());
    // The lane point: no part of the car's shape, so it keeps the default layer and no tag.
    car->tracker = Child("tracker", root, Vec3(0, 0, car->lookAheadDistance));
    return root;
}

void RegisterTrafficPrefabs() {
    for (int i = 0; i < kTrafficCarCount; ++i)
        engine::Assets::Register(game::TrafficCarPooler::TrafficKey(i), [i] { return BuildTrafficCar(i); });
}

game::TrafficCarPooler* AddTrafficPool(std::uint32_t seed) {
    auto* pool = GameObject::Create("TrafficCarPooler")->AddComponent<game::TrafficCarPooler>();
    pool->seed = seed;
    return pool;
}

}  // namespace content
