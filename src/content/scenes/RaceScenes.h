#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/DATA.h"

namespace content {

// The race scene names: the generated-road scenes and the four circuits.
const std::vector<std::string>& RaceSceneNames();

// Registers every race scene with the scene manager ("Level1", "Level3", "Level4",
// "EndlessOffroad", "EndlessTraffic", "Level2_1".."Level2_4") and the truck prefabs they load.
// `seed` fixes the generated roads, so runs repeat exactly.
void RegisterRaceScenes(std::uint32_t seed = 1);

// Creates the game-data object when none lives yet, as the first scene does, and sets the game
// type a race scene started directly (mudline --scene NAME --game-type ...) should run.
game::DATA* EnsureGameData(game::DATA::Types type);
// "career", "league" or "endless"; false for anything else.
bool ParseGameType(const std::string& text, game::DATA::Types& type);

// For `mudline --scene NAME [--game-type career|league|endless]`, with the engine running and
// before the scene is loaded: registers the race scenes and creates the game data with the game
// type (empty: endless for the endless scenes, career for the others). False, with `error` set,
// for a race scene or game type that does not exist; true and nothing done for other scenes.
bool PrepareDirectRaceStart(const std::string& scene, const std::string& gameType, std::string& error);

// Builds a race scene in the current scene (what the registered builders do).
void BuildRaceScene(const std::string& sceneName, std::uint32_t seed);

}  // namespace content
