/*
 * Turns a scene name into its road: circuits are tried first, then generator scenes, and an
 * unmatched name logs a warning and returns both pointers null. The seed reaches only generated
 * roads.
 */
#include "content/roads/RaceRoads.h"

#include "content/roads/Circuits.h"
#include "content/roads/GeneratorSetups.h"
#include "platform/log/Log.h"

namespace content {

RaceRoad BuildRaceRoad(const std::string& sceneName, std::uint32_t seed) {
    RaceRoad road;
    for (int n = 1; n <= kCircuitCount; ++n) {
        if (FindCircuit(n)->scene == sceneName) {
            road.circuit = BuildCircuit(n);
            return road;
        }
    }
    if (FindGeneratorSetup(sceneName)) {
        road.generator = BuildGeneratorRoad(sceneName, seed);
        return road;
    }
    engine::Log::Warning("Scene \"" + sceneName + "\" has no race road");
    return road;
}

}  // namespace content
