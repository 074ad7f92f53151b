#pragma once

namespace app {

// Registers the scenes the program can start in that nothing else has registered yet: the menu
// scene "MainMenu" holds only the game data until the menu itself registers it.
void RegisterStartScenes();

}  // namespace app
