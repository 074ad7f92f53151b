/*
 * Builds the road for a table of scene names and checks which of the two results, generator or
 * circuit, comes back set; a name that gets neither must leave a line in the log.
 */
#include "content/roads/RaceRoads.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/SplinePath.h"
#include "support/EngineFixture.h"

namespace {

class RaceRoadsTest : public testing_support::EngineTest {};

TEST_F(RaceRoadsTest, EachRaceSceneGetsItsKindOfRoad) {
    struct Case {
        const char* scene;
        bool generator;
        bool circuit;
    };
    // Level2_4 still gives a circuit while Level2_5 gives nothing, which pins where the circuit
    // names end.
    const Case cases[] = {
        {"Level1", true, false},         {"Level3", true, false},         {"Level4", true, false},
        {"EndlessOffroad", true, false}, {"EndlessTraffic", true, false}, {"Level2_1", false, true},
        {"Level2_4", false, true},       {"MainMenu", false, false},      {"Level2_5", false, false},
    };
    for (const Case& c : cases) {
        // Without this, the line MainMenu leaves in the log would satisfy the check for Level2_5
        // as well.
        engine::Log::Clear();
        content::RaceRoad road = content::BuildRaceRoad(c.scene, 3);
        EXPECT_EQ(road.generator != nullptr, c.generator) << c.scene;
        EXPECT_EQ(road.circuit != nullptr, c.circuit) << c.scene;
        if (road.circuit) {
            EXPECT_TRUE(road.circuit->closed()) << c.scene;
        }
        if (!c.generator && !c.circuit) {
            EXPECT_TRUE(engine::Log::Contains("has no race road")) << c.scene;
        }
        if (road.generator) engine::Destroy(&road.generator->gameObject());
        if (road.circuit) engine::Destroy(&road.circuit->gameObject());
        Frames(1);
    }
}

}  // namespace
