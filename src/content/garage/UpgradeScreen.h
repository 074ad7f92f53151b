#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The upgrade screen: per ability its bar, level, next-level price, buy button and free-upgrade
// offer; the balance, the free-money offer, back and home. Loaded by key under the menu's screen
// container.
engine::GameObject* BuildUpgradeScreen();
// Registers it as "UI_UpgradeMenu" with the asset-loading service.
void RegisterUpgradeScreen();

}  // namespace content
