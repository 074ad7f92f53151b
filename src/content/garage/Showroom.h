#pragma once

namespace game {
class CarContainer;
class RotatePlatform;
}  // namespace game

namespace content {

struct Showroom {
    game::CarContainer* container;
    game::RotatePlatform* platform;
};

// The turning platform at the world origin with the showroom on it: the display model of each
// truck (its race look, without physics), the truck pictures, and a light platform body that a
// swipe sets spinning. The truck screen adds the arrows.
Showroom BuildShowroom();

}  // namespace content
