#include "content/trucks/MonsterPrefab.h"

#include <array>

#include "content/trucks/TruckDesign.h"
#include "content/trucks/TruckLayout.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "race/CarInfo.h"
#include "vehicle/DriveNew.h"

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

}  // namespace

std::string MonsterKey(int index) {
    return "Monster" + std::to_string(index);
}

GameObject* BuildMonster(int index) {
    const TruckDesign& d = GetTruckDesign(index);
    GameObject* root = GameObject::Create(MonsterKey(index));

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

    // Wheels: a mount at each wheel centre; the front ones steer through a pivot, every tyre
    // visual spins about its own right axis.
    for (std::size_t i = 0; i < kWheels.size(); ++i) {
        const Wheel& w = kWheels[i];
        GameObject* mount =
            Child(w.name, root, Vec3(w.side * d.trackHalfWidth, kWheelCentreY, w.front * d.wheelBaseHalf));
        GameObject* holder = mount;
        if (w.front > 0) {
            holder = Child("Pivot", mount);
            drive->TurnTires.push_back(holder);
        }
        GameObject* tyre = Child("Tyre", holder);
        drive->TireMeshes.push_back(tyre);
    }

    // Effects, hidden until used.
    const float rearZ = -0.5f * d.bodySize.z;
    const float bodyY = kWheelCentreY + d.rideHeight;
    for (float side : {-0.45f, 0.45f})
        drive->nosObjects.push_back(Hidden(Child("Nos", root, Vec3(side, bodyY + 0.3f, rearZ - 0.3f))));
    drive->egsozPatlama = Hidden(Child("egsozPatlama", root, Vec3(0.7f, bodyY + 0.15f, rearZ - 0.25f)));
    drive->frenLamba = Hidden(Child("frenLamba", root, Vec3(0, bodyY + 0.4f, rearZ - 0.02f)));
    drive->sparkAudio = Hidden(Child("sparkAudio", root));
    Child("MiniMapIcon", root, Vec3(0, 12, 0));

    auto* info = root->AddComponent<game::CarInfo>();
    info->car = root;

    // The look-ahead point the driver steers at; the race moves it onto the road.
    Child("tracker", root, Vec3(0, 0, 20));
    return root;
}

void RegisterTruckPrefabs() {
    for (int i = 0; i < kTruckCount; ++i)
        engine::Assets::Register(MonsterKey(i), [i] { return BuildMonster(i); });
}

}  // namespace content
