#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Registers the race scene's screens with the asset service: "UI_PauseMenu",
// "UI_FinishCareer" and "UI_FinishEndless" (loaded under the in-race menu host).
void RegisterRaceScreens();

// The screens themselves, each a canvas with its component wired.
engine::GameObject* BuildPauseScreen();
engine::GameObject* BuildCareerResultScreen();
engine::GameObject* BuildEndlessResultScreen();

}  // namespace content
