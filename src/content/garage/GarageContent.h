#pragma once

namespace engine {
class GameObject;
}

namespace content {

// What the garage adds to the menu scene.
struct GarageScreens {
    engine::GameObject* carsMenu;        // the truck screen, built shown
    engine::GameObject* dailyChestMenu;  // the daily gift, built hidden
};

// Builds the showroom on its turning platform at the world origin, the truck screen and the
// daily gift screen. Call inside the menu scene's build.
GarageScreens BuildGarage();

// Registers the upgrade screen ("UI_UpgradeMenu") with the asset-loading service.
void RegisterGarageScreens();

}  // namespace content
