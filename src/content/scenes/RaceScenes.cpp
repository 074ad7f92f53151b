/*
 * Turns race scene names into registered builders, each of which fills a scene when run.
 * Registration stores one closure per name, and all of them lead to BuildRaceScene, which lays
 * down the shared frame and then picks a circuit or a generated road from the name.
 * PrepareDirectRaceStart covers a start that skips the menu: it validates its arguments, then
 * registers the scenes if needed and sets the game type. The name list and the name tests in
 * BuildRaceScene have to change together.
 */
#include "content/scenes/RaceScenes.h"

#include <algorithm>
#include <cstdlib>

#include "ads/ReklamScript.h"
#include "content/pools/SparkPrefab.h"
#include "content/roads/Circuits.h"
#include "content/roads/GeneratorSetups.h"
#include "content/scenes/RaceSceneParts.h"
#include "content/traffic/TrafficPrefab.h"
#include "content/trucks/MonsterPrefab.h"
#include "content/trucks/TruckPictures.h"
#include "content/ui/GameDataObject.h"
#include "content/ui/RaceScreens.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/SplinePath.h"
#include "race/BestRunGhost.h"
#include "race/GameManager.h"

namespace content {

const std::vector<std::string>& RaceSceneNames() {
    static const std::vector<std::string> names{"Level1",         "Level3",         "Level4",
                                                "EndlessOffroad", "EndlessTraffic", "Level2_1",
                                                "Level2_2",       "Level2_3",       "Level2_4"};
    return names;
}

void RegisterRaceScenes(std::uint32_t seed) {
    RegisterTruckPrefabs();
    RegisterRaceScreens();
    RegisterSparkPrefab();
    RegisterTrafficPrefabs();
    // The closure copies the name and seed because it runs later, when this call's arguments are
    // gone.
    for (const std::string& name : RaceSceneNames())
        engine::SceneManager::Register(name, [name, seed] { BuildRaceScene(name, seed); });
}

game::DATA* EnsureGameData(game::DATA::Types type) {
    game::DATA* data = CreateGameDataObject();
    data->GAMETYPE = type;
    return data;
}

// On false, type keeps the value the caller gave it.
bool ParseGameType(const std::string& text, game::DATA::Types& type) {
    if (text == "career")
        type = game::DATA::Types::CAREER;
    else if (text == "league")
        type = game::DATA::Types::LEAGUE;
    else if (text == "endless")
        type = game::DATA::Types::ENDLESS;
    else
        return false;
    return true;
}

bool PrepareDirectRaceStart(const std::string& scene, const std::string& gameType, std::string& error) {
    const auto& names = RaceSceneNames();
    const bool isRace = std::find(names.begin(), names.end(), scene) != names.end();
    // Both refusals return before anything is registered or created, so a failed call changes
    // nothing but the error text.
    if (!isRace) {
        if (!gameType.empty()) {
            error = "--game-type applies to race scenes only, not '" + scene + "'";
            return false;
        }
        return true;
    }
    // A prefix test: "EndlessTraffic" defaults to ENDLESS, "Level2_3" to CAREER. A valid game type
    // then overrides the default.
    game::DATA::Types type =
        scene.rfind("Endless", 0) == 0 ? game::DATA::Types::ENDLESS : game::DATA::Types::CAREER;
    if (!gameType.empty() && !ParseGameType(gameType, type)) {
        error = "--game-type must be career, league or endless, not '" + gameType + "'";
        return false;
    }
    // Scenes registered earlier keep the seed they were given; otherwise the default seed applies.
    if (!engine::SceneManager::IsRegistered(scene)) RegisterRaceScenes();
    EnsureGameData(type);
    // The banner belongs to the menu, which this start skips.
    if (game::ReklamScript* ads = game::ReklamScript::Instance()) ads->DestroyBannerAd();
    return true;
}

void BuildRaceScene(const std::string& sceneName, std::uint32_t seed) {
    RaceScene scene = BuildRaceFrame(sceneName);
    AddObjectPooler();  // the sparks every truck throws
    if (sceneName.rfind("Level2_", 0) == 0) {
        // The prefix is seven characters long, so "Level2_3" is read from its "3" and gives
        // circuit 3.
        const int n = std::atoi(sceneName.c_str() + 7);
        engine::SplinePath* circuit = BuildCircuit(n);
        // A missing circuit is logged and the build goes on, leaving circuitPath null and the
        // scene without a gantry. The road branch does the same.
        if (!circuit) engine::Log::Error("Race scene " + sceneName + ": no circuit " + std::to_string(n));
        scene.manager->circuitPath = circuit;
        if (circuit) PlaceStartGantry(scene, circuit->gameObject().transform(), *circuit, true);
    } else {
        engine::LevelGenerator* road = BuildGeneratorRoad(sceneName, seed);
        if (!road) engine::Log::Error("Race scene " + sceneName + ": no generated road");
        scene.manager->roadGenerator = road;
        if (road) PlaceStartGantryOnGeneratedRoad(scene);
        if (sceneName == "EndlessTraffic" || sceneName == "Level3") {
            AddTrafficDestroyer(scene);
            AddTrafficPool(seed);
        }
        // Level4 matches neither this test nor the traffic test, so it gets only its road and
        // gantry.
        if (sceneName == "Level1" || sceneName == "EndlessOffroad") {
            auto* ghost = scene.manager->gameObject().AddComponent<game::BestRunGhost>();
            ghost->kind = sceneName == "Level1" ? game::BestRunGhost::Kind::TimeTrial
                                                : game::BestRunGhost::Kind::Offroad;
            ghost->makeModel = [](int truck) { return BuildTruckDisplayModel(truck); };
        }
    }
}

}  // namespace content
