#include "content/trucks/TruckStability.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/AntiRollBar.h"

namespace content {

void AddAntiRollBar(engine::GameObject& truck, const std::array<engine::WheelCollider*, 4>& wheels) {
    auto* bar = truck.AddComponent<game::AntiRollBar>();
    bar->wheelLFront = wheels[0];
    bar->wheelRFront = wheels[1];
    bar->wheelLBack = wheels[2];
    bar->wheelRBack = wheels[3];
    // The body's own origin: the low point the drive model also keeps the centre of mass at.
    engine::GameObject* com = engine::GameObject::Create("COM", &truck.transform());
    bar->COM = com;
}

}  // namespace content
