#pragma once

namespace engine {
class GameObject;
}

namespace content {

// Registers the league screen ("UI_LeagueMenu", loaded by the menu) and the league race result
// ("UI_FinishLeague", loaded by the race when a league race ends) with the asset service.
void RegisterLeagueScreens();

// What the registered factories build: each screen on its own canvas, wired to its component.
engine::GameObject* BuildLeagueMenuScreen();
engine::GameObject* BuildFinishLeagueScreen();

}  // namespace content
