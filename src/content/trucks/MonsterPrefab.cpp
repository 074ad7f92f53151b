#include "content/trucks/MonsterPrefab.h"

#include <array>

#include "content/Layers.h"
#include "content/trucks/TruckDesign.h"
#include "content/trucks/TruckDrivers.h"
#include "content/trucks/TruckEffects.h"
#include "content/trucks/TruckLayout.h"
#include "content/trucks/TruckLooks.h"
#include "content/trucks/TruckStability.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "race/CarInfo.h"
#include "vehicle/DriveNew.h"
#include "vehicle/Suspension.h"
#include "vehicle/WheelEffects.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;

GameObject* Child(const std::string& name, GameObject* parent, const Vec3& localPosition = Vec3(0.0f)) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    go->transform().SetLocalPosition(localPosition);
    return go;
}

GameObject* Hidden(GameObject* go) {
    go->SetActive(false);
    return go;
}

struct Wheel {
    const char* name;
    float side;   // -1 left, +1 right
    float front;  // +1 front axle, -1 rear
};
constexpr std::array<Wheel, 4> kWheels = {{
    {"WheelFL", -1, 1},
    {"WheelFR", 1, 1},
    {"WheelRL", -1, -1},
    {"WheelRR", 1, -1},
}};

void SetLayerRecursively(GameObject* go, int layer) {
    go->layer = layer;
    for (engine::Transform* child : go->transform().children())
        SetLayerRecursively(&child->gameObject(), layer);
}

// Mass and suspension for every truck: light enough that the top-speed push (a fifth of the
// full drive force) still beats the damping at top speed, soft and long-travel like a monster truck.
constexpr float kMass = 1250;
constexpr float kSpring = 32000;
constexpr float kDamper = 4800;

}  // namespace

std::string MonsterKey(int index) {
    return "Monster" + std::to_string(index);
}

GameObject* BuildMonster(int index) {
    const TruckDesign& d = GetTruckDesign(index);
    GameObject* root = GameObject::Create(MonsterKey(index));
    const TruckLayout layout = LayoutOf(d);

    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(kMass);
    body->SetDrag(0.1f);
    body->SetAngularDrag(0.1f);
    // Compound body: the chassis (reaching down to the belly) and the cab.
    GameObject* chassis = Child("ChassisCollider", root);
    auto* chassisBox = chassis->AddComponent<engine::BoxCollider>();
    chassisBox->size = Vec3(d.bodySize.x, layout.bodyTop - kBellyY, d.bodySize.z);
    chassisBox->center = Vec3(0, 0.5f * (layout.bodyTop + kBellyY), 0);
    GameObject* cab = Child("CabCollider", root);
    auto* cabBox = cab->AddComponent<engine::BoxCollider>();
    cabBox->size = d.cabSize;
    cabBox->center = Vec3(0, layout.bodyTop + 0.5f * d.cabSize.y, d.cabOffsetZ);

    auto* drive = root->AddComponent<game::DriveNew>();
    drive->CAR_ID = index + 1;  // an opponent gets the levels its model starts with in the garage
    drive->TurnAngle = d.turnAngle;
    drive->frictionCurve = d.frictionCurve;
    drive->turnCurve = d.turnCurve;
    drive->driftCurve = d.driftCurve;

    // Marker points of the drive model.
    drive->groundCheck = Child("groundCheck", root);
    drive->fricAt = Child("fricAt", root, Vec3(0, 0.15f, 0));
    drive->CentreOfMass = Child("CentreOfMass", root, Vec3(0, kAirCentreOfMassY, 0));
    Child("camPos", root, Vec3(0, 3.2f, -7.5f));

    std::array<engine::WheelCollider*, 4> wheels{};
    // Wheels: a mount at each wheel centre; the front ones steer through a pivot, every tyre
    // visual spins about its own right axis.
    for (std::size_t i = 0; i < kWheels.size(); ++i) {
        const Wheel& w = kWheels[i];
        GameObject* mount =
            Child(w.name, root, Vec3(w.side * d.trackHalfWidth, kWheelCentreY, w.front * d.wheelBaseHalf));
        auto* wheel = mount->AddComponent<engine::WheelCollider>();
        wheel->radius = d.wheelRadius;
        wheel->suspensionDistance = kSuspensionDistance;
        // The mount is the wheel's rest position: fully compressed it rides up by the target share.
        wheel->suspensionSpring = {kSpring, kDamper, 0.5f};
        wheel->center = Vec3(0, kSuspensionDistance * wheel->suspensionSpring.targetPosition, 0);
        wheel->mass = 60;
        // The drive model provides the grip; the tyres only roll.
        wheel->sidewaysStiffness = 0.05f;
        wheel->forwardStiffness = 0.05f;
        wheel->rollingResistance = 0.005f;
        // The wheel's visible pose rides up and down with the suspension; the tyre spins and
        // the front ones steer inside it.
        GameObject* pose = Child("WheelPose", mount);
        auto* follower = mount->AddComponent<game::Suspension>();
        follower->wheelModel = pose;
        follower->cancelSteerAngle = true;  // the drive model turns the front tyres itself
        GameObject* holder = pose;
        if (w.front > 0) {
            holder = Child("Pivot", pose);
            drive->TurnTires.push_back(holder);
        }
        GameObject* tyre = Child("Tyre", holder);
        drive->TireMeshes.push_back(tyre);
        drive->m_WheelEffects[i] = AddWheelEffects(*pose, *body, d);
        wheels[i] = wheel;
    }
    AddAntiRollBar(*root, wheels);

    // Effects, hidden until used.
    const float rearZ = -0.5f * d.bodySize.z;
    const float bodyY = kWheelCentreY + d.rideHeight;
    for (float side : {-0.45f, 0.45f})
        drive->nosObjects.push_back(Hidden(Child("Nos", root, Vec3(side, bodyY + 0.3f, rearZ - 0.3f))));
    drive->egsozPatlama = Hidden(Child("egsozPatlama", root, Vec3(0.7f, bodyY + 0.15f, rearZ - 0.25f)));
    drive->frenLamba = Hidden(Child("frenLamba", root, Vec3(0, bodyY + 0.4f, rearZ - 0.02f)));
    drive->sparkAudio = Hidden(Child("sparkAudio", root));
    AddScrapeSound(*drive->sparkAudio);
    AddEngineSound(*root);
    Child("MiniMapIcon", root, Vec3(0, 12, 0));

    auto* info = root->AddComponent<game::CarInfo>();
    info->car = root;

    AddTruckLooks(root, d, *drive);
    SetLayerRecursively(root, InterActiveLayer());  // trucks are what the opponents' rays look for

    // The look-ahead point the driver steers at; the race moves it onto the road. It is no part
    // of the truck's shape, so it keeps the default layer.
    Child("tracker", root, Vec3(0, 0, 20));
    AddDrivers(*root, d);
    return root;
}

void RegisterTruckPrefabs() {
    for (int i = 0; i < kTruckCount; ++i)
        engine::Assets::Register(MonsterKey(i), [i] { return BuildMonster(i); });
}

}  // namespace content
