#pragma once
#include <cstdint>
#include <string>

namespace engine {
class LevelGenerator;
class SplinePath;
}  // namespace engine

namespace content {

// The road of a race scene: a generator for the generated-road scenes, a closed path for the
// circuits "Level2_1" … "Level2_4"; both empty for any other scene.
struct RaceRoad {
    engine::LevelGenerator* generator = nullptr;
    engine::SplinePath* circuit = nullptr;
};

RaceRoad BuildRaceRoad(const std::string& sceneName, std::uint32_t seed);

}  // namespace content
