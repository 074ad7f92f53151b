#pragma once

namespace content {

struct MenuScene;

// Adds the garage to the menu scene: takes the set's platform over for the showroom, builds the
// truck screen among the screens and the daily gift among the overlays, and hands both to the
// menu controller. Call inside the menu scene's build, after its screens.
void BuildGarage(MenuScene& scene);

// Registers the upgrade screen ("UI_UpgradeMenu") with the asset-loading service.
void RegisterGarageScreens();

}  // namespace content
