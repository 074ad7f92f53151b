#include "content/trucks/TruckDrivers.h"

#include <algorithm>

#include "content/trucks/TruckDesign.h"
#include "content/trucks/TruckLayout.h"
#include "drivers/AiController.h"
#include "drivers/PlayerController.h"
#include "platform/core/GameObject.h"

namespace content {

namespace {

engine::GameObject* Marked(engine::GameObject& truck, const char* name) {
    engine::Transform* t = truck.transform().Find(name);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

void AddDrivers(engine::GameObject& truck, const TruckDesign& d) {
    // Just ahead of the body and the front tyres, at mid-chassis height: the rays start clear of
    // the truck's own shape and meet a block, a car or another truck's body.
    const TruckLayout layout = LayoutOf(d);
    const float front = std::max(0.5f * d.bodySize.z, d.wheelBaseHalf + d.wheelRadius) + 0.2f;
    engine::GameObject* sensor = engine::GameObject::Create("sensorStartTr", &truck.transform());
    sensor->transform().SetLocalPosition(engine::Vec3(0, 0.5f * (layout.bodyBottom + layout.bodyTop), front));

    auto* player = truck.AddComponent<game::PlayerController>();
    player->tracker = Marked(truck, "tracker");
    player->camPos = Marked(truck, "camPos");
    auto* ai = truck.AddComponent<game::AiController>();
    ai->tracker = player->tracker;
    ai->sensorStartTr = sensor;
}

}  // namespace content
