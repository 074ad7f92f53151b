#pragma once

namespace engine {
class GameObject;
}
namespace game {
class DriveNew;
}

namespace content {

struct TruckDesign;

// Gives a built truck its look: the body in one flat-shaded mesh, the tyres, the nitro flames, the
// exhaust flash, the brake lights and the minimap icon.
void AddTruckLooks(engine::GameObject* root, const TruckDesign& design, game::DriveNew& drive);

}  // namespace content
