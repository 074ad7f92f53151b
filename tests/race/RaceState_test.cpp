// The race orchestrator's record and the per-truck race record.
#include <gtest/gtest.h>

#include "platform/core/Ref.h"
#include "support/DriveFixture.h"

namespace game {
namespace {

using testing_support::DriveTest;

class RaceStateTest : public DriveTest {};

TEST_F(RaceStateTest, SecondOrchestratorRemovesItself) {
    Frames(1);  // the first one has started its race
    engine::Log::Clear();
    engine::GameObject* other = engine::GameObject::Create("Second GameManager");
    other->AddComponent<GameManager>();
    engine::Ref<engine::GameObject> otherRef(other);
    Frames(1);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(GameManager::I(), manager);
    // The copy stops at creation: it never starts a second race of its own.
    EXPECT_FALSE(engine::Log::Contains("GameManager: no game data"));
}

TEST_F(RaceStateTest, FlagsStartClearedWithTheirDefaults) {
    engine::Destroy(&manager->gameObject());
    Frames(1);
    ASSERT_EQ(GameManager::I(), nullptr);
    auto* fresh = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    ASSERT_EQ(GameManager::I(), fresh);
    EXPECT_FALSE(fresh->isRace);
    EXPECT_FALSE(fresh->isFinish);
    EXPECT_FALSE(fresh->isTimeFailed);
    EXPECT_FALSE(fresh->canShowNowScene);
    EXPECT_FLOAT_EQ(fresh->updateInterval, 0.1f);
    EXPECT_FLOAT_EQ(fresh->desireDistance, 3.75f);
}

// The minimap camera looks straight down from above the truck, whatever turned it meanwhile.
TEST_F(RaceStateTest, TheMinimapIsTurnedBackToLookStraightDown) {
    engine::GameObject* mini = engine::GameObject::Create("MiniMapCamera");
    manager->miniCam = mini;
    const engine::Vec3 down(0, -1, 0);
    Frames(1);
    EXPECT_LT(glm::distance(mini->transform().rotation() * engine::math::kForward, down), 1e-5f);
    mini->transform().SetLocalRotation(engine::math::Euler(10, 30, 0));
    Frames(1);
    EXPECT_LT(glm::distance(mini->transform().rotation() * engine::math::kForward, down), 1e-5f);
}

// The standings hold a leader back and release it; the record's own flag is left alone.
TEST_F(RaceStateTest, SlowDownCapsAndRestoresTopSpeed) {
    DriveNew* drive = MakeTruck(false);
    auto* info = drive->GetComponent<CarInfo>();
    drive->maxSpeed = 200;
    info->maxSpeedReal = 200;
    struct Step {
        bool slow;
        float slowed;
        float expect;
    };
    const Step steps[] = {
        {true, 150, 150}, {true, 120, 120}, {false, 0, 200}, {false, 90, 200}, {true, 210, 210}};
    for (const auto& s : steps) {
        info->SlowDown(s.slow, s.slowed);
        EXPECT_FLOAT_EQ(drive->maxSpeed, s.expect) << s.slow << " " << s.slowed;
        EXPECT_FALSE(info->isSlowDown);
    }
}

// The slowed top speed is what the gearbox works with from then on.
TEST_F(RaceStateTest, SlowedTopSpeedMovesTheGearbox) {
    DriveNew* drive = MakeTruck(true);
    auto* info = drive->GetComponent<CarInfo>();
    drive->maxSpeed = info->maxSpeedReal = 180;
    drive->speedKmH = 100;
    for (int i = 0; i < 6; ++i) Frames(1);
    EXPECT_EQ(drive->m_GearNum, 3);  // 100 / 180 is in the fourth sixth
    info->SlowDown(true, 110);
    for (int i = 0; i < 6; ++i) Frames(1);
    EXPECT_EQ(drive->m_GearNum, 5);  // 100 / 110 is in the top sixth
}

}  // namespace
}  // namespace game
