#pragma once

namespace engine {
class GameObject;
}
namespace game {
class CarContainer;
class RotatePlatform;
}  // namespace game

namespace content {

struct Turntable {
    game::CarContainer* container;
    game::RotatePlatform* platform;
};

// Takes the menu set's platform over for the garage: a light body that a swipe sets spinning, the
// showroom with each truck's display model (its race look, without physics) and the truck
// pictures. The set's own idle turn and the truck it stood there go; the showroom puts the chosen
// truck on the platform itself. The truck screen adds the arrows.
Turntable TakeOverPlatform(engine::GameObject* platform, engine::GameObject* placeholderTruck);

}  // namespace content
