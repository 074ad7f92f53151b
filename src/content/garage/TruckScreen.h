#pragma once

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}
namespace game {
class CarContainer;
class RotatePlatform;
}  // namespace game

namespace content {

// The truck screen ("CarsMenu"): the four ability bars, name, price with the lock, balance, buy,
// upgrade and free-money buttons, the showroom's arrows, back and the way on, and a touch area
// over the turning platform, filling `parent`. Built shown; the menu hides it at its start.
engine::GameObject* BuildTruckScreen(engine::ui::RectTransform* parent, game::CarContainer& showroom,
                                     game::RotatePlatform* platform);

}  // namespace content
