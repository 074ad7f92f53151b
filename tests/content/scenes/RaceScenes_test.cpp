/*
 * Checks the entry points that start a race scene directly: which scene and type pairs are
 * accepted, what game data they leave behind, and that the data object is shared between calls.
 */
#include "content/scenes/RaceScenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneManager.h"
#include "support/RaceFixture.h"

namespace {

using game::DATA;

class RaceScenesTest : public testing_support::RaceTest {};

TEST_F(RaceScenesTest, DirectStartSetsTheGameTypeOrRefusesNonsense) {
    struct Case {
        const char* scene;
        const char* type;
        bool ok;
        bool makesData;
        DATA::Types expected;
    };
    // Accepted and "makes data" are separate columns because the menu without a type is accepted
    // yet creates nothing. The expected type is read only on rows that make data.
    const std::vector<Case> cases{
        {"Level1", "", true, true, DATA::Types::CAREER},
        {"Level2_3", "league", true, true, DATA::Types::LEAGUE},
        {"EndlessTraffic", "", true, true, DATA::Types::ENDLESS},
        {"Level4", "endless", true, true, DATA::Types::ENDLESS},
        {"Level3", "arcade", false, false, DATA::Types::CAREER},
        {"MainMenu", "", true, false, DATA::Types::CAREER},
        {"MainMenu", "career", false, false, DATA::Types::CAREER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.type);
        std::string error;
        EXPECT_EQ(content::PrepareDirectRaceStart(c.scene, c.type, error), c.ok);
        EXPECT_EQ(error.empty(), c.ok);
        ASSERT_EQ(DATA::I() != nullptr, c.makesData);
        if (DATA::I()) {
            EXPECT_EQ(DATA::I()->GAMETYPE, c.expected);
            EXPECT_TRUE(engine::SceneManager::IsRegistered(c.scene));
            // The data object has to go before the next row, or its check for the presence of data
            // would see this row's object.
            engine::Destroy(&DATA::I()->gameObject());
            Frames(1);
        }
    }
    for (const std::string& name : content::RaceSceneNames())
        EXPECT_TRUE(engine::SceneManager::IsRegistered(name));
}

TEST_F(RaceScenesTest, GameDataIsMadeOnceAndKept) {
    DATA* first = content::EnsureGameData(DATA::Types::LEAGUE);
    // The second call returns the same object but still switches its type.
    DATA* again = content::EnsureGameData(DATA::Types::ENDLESS);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->GAMETYPE, DATA::Types::ENDLESS);
}

}  // namespace
