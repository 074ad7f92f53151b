#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class LevelGenerator;
}

namespace content {

// What a generated road carries, by scene.
struct GeneratorSetup {
    std::string scene;
    bool asphalt = false;             // three marked lanes and street lamps
    std::vector<std::string> shapes;  // segment shapes to choose from
    int finishSegment = -1;           // absolute index of the finish segment; -1: endless
    int runOutSegments = 4;           // straight segments after the finish before the road ends
    int gasCanEvery = 0;              // a fuel can on every n-th segment (0: none)
    int nosEvery = 0;
    float blockChance = 0.0f;  // per segment
};

// The finish line stands this far into the finish segment; the "PreFinish" trigger stands on
// the segment before it, about 100 m before the line.
inline constexpr float kFinishLineAlong = 20.0f;
inline constexpr float kPreFinishAlong = 2.0f;
// Segments kept ahead of the front of the race, and behind the last truck.
inline constexpr int kSegmentsAhead = 5;
inline constexpr int kSegmentsBehind = 2;

// The set-up of a generator scene ("Level1", "Level3", "Level4", "EndlessOffroad",
// "EndlessTraffic"); null for any other name.
const GeneratorSetup* FindGeneratorSetup(const std::string& sceneName);

// Configures `generator` for the scene: designs, chooser, counts and seed. False (with a log
// line, leaving the generator alone) for a scene without a generator road.
bool MakeGeneratorSetup(const std::string& sceneName, engine::LevelGenerator& generator, std::uint32_t seed);

// Creates the generator object ("LevelGenerator", at the origin) in the current scene, set up for
// the scene; it builds its first segments when it starts. Null for an unknown scene.
engine::LevelGenerator* BuildGeneratorRoad(const std::string& sceneName, std::uint32_t seed);

}  // namespace content
