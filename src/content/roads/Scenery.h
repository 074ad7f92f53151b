#pragma once
#include <cstdint>
#include <limits>
#include <string>

#include "content/roads/RoadStyle.h"
#include "platform/math/Math.h"
#include "platform/roads/RoadSample.h"

namespace engine {
class SplinePath;
class Transform;
}  // namespace engine

namespace content {

// What grows beside a road.
enum class TreeKind { Round, Pine, Palm, Cactus };

// The look of a race scene: ground, trees, sky and light.
struct SceneryLook {
    std::string name;
    engine::Vec4 grass, grassDark;  // the ground beside the road
    engine::Vec4 rock, hill;
    TreeKind mainTree = TreeKind::Round;
    TreeKind otherTree = TreeKind::Pine;
    engine::Vec4 leaves, leavesDark;
    float treesPer100m = 6;  // per side
    float rocksPer100m = 2;
    float bushesPer100m = 4;
    engine::Vec3 skyZenith, skyHorizon, fog, sunColour, ambient;
    float sunIntensity = 1.0f;
};

// The look of a scene: desert, forest, coast and dusk for the four circuits, meadow for the
// offroad roads, farmland for the asphalt ones.
const SceneryLook& LookForScene(const std::string& sceneName);

// Sets the renderer's sky, fog and light for the look (when there is a renderer).
void ApplyLook(const SceneryLook& look);
// Puts the renderer's own sky, fog and light back (scenes without a look of their own).
void ApplyDefaultLook();

// Trees, rocks and bushes on both sides of a stretch of road, tyre stacks and flags just behind
// the barriers, all merged into one mesh under `parent` (in the path's frame). `seed` makes the
// same stretch look the same every time. With `checkOtherRoad` nothing is put where the road
// passes close by elsewhere (another part of a lap). Things stand on the grass beside the road,
// or at `groundY` where the scene has a flat ground of its own.
void AddRoadsideScenery(engine::Transform& parent, const engine::SplinePath& path, float fromM, float toM,
                        const RoadStyle& style, const SceneryLook& look, std::uint32_t seed,
                        bool checkOtherRoad, float groundY = std::numeric_limits<float>::quiet_NaN());

// Distant low-poly mountains around `centre` between two radii, one merged mesh.
void AddMountains(engine::Transform& parent, const engine::Vec3& centre, float innerRadius, float outerRadius,
                  int count, const SceneryLook& look, std::uint32_t seed);

// Mountains on one side of a stretch, far out (generated roads add them segment by segment).
void AddMountainsBeside(engine::Transform& parent, const engine::RoadSample& at, const SceneryLook& look,
                        std::uint32_t seed);

// Grandstands with a crowd on both sides of the road at a start or finish line.
void AddGrandstands(engine::Transform& parent, const engine::RoadSample& at, float halfGap);

}  // namespace content
