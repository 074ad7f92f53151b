// Stats assigned to a truck from its stored levels (player) or its model number (opponent).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/DATA.h"
#include "data/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "support/DriveFixture.h"

namespace game {
namespace {

using engine::Prefs;

// Opens a preferences store in a folder of its own for each test, so stored levels can be written
// raw and read back without touching another test's. The main test runs a table of cases through
// one store, clearing the level keys before each; the other two check what is logged for a missing
// race record and a level out of range.
class StatsAssignTest : public testing_support::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        // The process id and test name keep test processes running side by side out of each
        // other's folders. Anything left under the same name is removed first, since old keys
        // would change the results.
        dir_ = std::filesystem::temp_directory_path() /
               ("mudline_stats_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Prefs::Open(dir_.string());
        data = engine::GameObject::Create("DATA")->AddComponent<DATA>();
    }
    void TearDown() override {
        // The store is closed before its folder is deleted, so its files are no longer in use.
        Prefs::Close();
        DriveTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    // Writes top speed, acceleration, stability and nitro levels in that order, with no range
    // check, so tests can store damaged values such as -36.
    void StoreLevels(int truck, int s, int a, int t, int n) {
        Prefs::SetInt(keys::MaxSpeedLevel(truck), s);
        Prefs::SetInt(keys::AccelLevel(truck), a);
        Prefs::SetInt(keys::StabilLevel(truck), t);
        Prefs::SetInt(keys::NosLevel(truck), n);
    }
    std::filesystem::path dir_;
    DATA* data = nullptr;
};

struct AssignCase {
    std::string name;
    bool isPlayer;
    // Index of the player's truck, which also picks the keys that StoreLevels writes. It is
    // separate from `carId`: the career player row uses truck 5 with CAR_ID 1.
    int hangiCar;
    bool storeLevels;  // store S/A/T/N below for the current truck
    int s, a, t, n;
    // Opponent stats follow this number: 3 gives torque 2000 + 50 x 3 = 2150 and friction 4000 +
    // 500 x 3 = 5500.
    int carId;
    bool career;
    int careerLevel;
    // Player rows follow the levels held to 1..10: speed 180 + 5s, torque 2000 + 50a, friction
    // 4000 + 500t, drag 4 + 0.25t and nitro 7000 + 400n. Levels 3/4/5/6 thus give 195, 2200, 6500,
    // 5.25 and 9400.
    float maxSpeed, maxTorque, friction, dragAmount, nosForce, brake;
    float secondKeyTime, secondKeyValue;
};

TEST_F(StatsAssignTest, StatsFromStoredLevelsOrModelNumber) {
    const std::vector<AssignCase> cases = {
        {"player levels 1/1/1/1", true, 0, true, 1, 1, 1, 1, 1, false, 1, 185, 2050, 4500, 4.25f, 7400, 250,
         107, 0.78f},
        {"player acceleration 9", true, 0, true, 1, 9, 1, 1, 1, false, 1, 185, 2450, 4500, 4.25f, 7400, 250,
         107, 0.78f},
        {"player acceleration 10", true, 0, true, 1, 10, 1, 1, 1, false, 1, 185, 2500, 4500, 4.25f, 7400, 250,
         125, 0.9f},
        {"player truck 2 with no keys reads 2 everywhere", true, 2, false, 0, 0, 0, 0, 7, false, 1, 190, 2100,
         5000, 4.5f, 7800, 250, 112, 0.78f},
        {"player in a career race keeps its own top speed", true, 5, true, 3, 4, 5, 6, 1, true, 29, 195, 2200,
         6500, 5.25f, 9400, 250, 117, 0.78f},
        {"opponent 3 in a league race", false, 0, false, 0, 0, 0, 0, 3, false, 9, 195, 2150, 5500, 4.75f,
         5900, 100, 107, 0.68f},
        {"opponent 3 in a career race at level 9", false, 0, false, 0, 0, 0, 0, 3, true, 9, 200, 2150, 5500,
         4.75f, 5900, 100, 112, 0.68f},
        // Damaged stores: levels are held to 1..10 and the career level to 1 or more.
        {"player top-speed level -36 drives as level 1", true, 0, true, -36, 1, 1, 1, 1, false, 1, 185, 2050,
         4500, 4.25f, 7400, 250, 107, 0.78f},
        {"player levels far past 10 drive as 10", true, 0, true, 2147483647, 2147483647, 99, 11, 1, false, 1,
         230, 2500, 9000, 6.5f, 11000, 250, 170, 0.9f},
        {"truck 0 with no keys drives as level 1", true, 0, false, 0, 0, 0, 0, 1, false, 1, 185, 2050, 4500,
         4.25f, 7400, 250, 107, 0.78f},
        {"opponent at career level -5 takes the first level's top speed", false, 0, false, 0, 0, 0, 0, 3,
         true, -5, 180, 2150, 5500, 4.75f, 5900, 100, 92, 0.68f},
        {"opponent ignores the player's stored levels", false, 0, true, 9, 9, 9, 9, 3, false, 1, 195, 2150,
         5500, 4.75f, 5900, 100, 107, 0.68f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one store, so levels left by an earlier row would spoil the rows that
        // expect no keys.
        for (int truck = 0; truck < 10; ++truck) {
            for (const auto& key : {keys::MaxSpeedLevel(truck), keys::AccelLevel(truck),
                                    keys::StabilLevel(truck), keys::NosLevel(truck)})
                Prefs::DeleteKey(key);
        }
        if (c.storeLevels) StoreLevels(c.hangiCar, c.s, c.a, c.t, c.n);
        data->hangiCar = c.hangiCar;
        data->SetCareerLevel(c.careerLevel);
        manager->isCareer = c.career;
        DriveNew* drive = MakeTruck(c.isPlayer, c.name);
        // The levels, career state and CAR_ID must all be in place before the stats are assigned.
        drive->CAR_ID = c.carId;
        drive->ArabaOzellikleriAta();
        EXPECT_FLOAT_EQ(drive->maxSpeed, c.maxSpeed);
        EXPECT_FLOAT_EQ(drive->maxTorque, c.maxTorque);
        EXPECT_FLOAT_EQ(drive->friction, c.friction);
        EXPECT_FLOAT_EQ(drive->dragAmount, c.dragAmount);
        EXPECT_FLOAT_EQ(drive->nosForce, c.nosForce);
        EXPECT_FLOAT_EQ(drive->brake, c.brake);
        const auto& k = drive->torqueCurve.keys();
        // The size is asserted before the keys are indexed; a failure here ends the whole table,
        // not just this case.
        ASSERT_EQ(k.size(), 4u);
        // The second key sits a fixed distance below top speed: 78 for players, 60 for players at
        // acceleration 10, and 88 for opponents. For example, 185 - 78 = 107, but 185 - 60 = 125.
        EXPECT_NEAR(k[1].time, c.secondKeyTime, 1e-4);
        EXPECT_NEAR(k[1].value, c.secondKeyValue, 1e-5);
        EXPECT_FLOAT_EQ(k[2].time, c.maxSpeed);
        EXPECT_FLOAT_EQ(k[3].time, c.maxSpeed + 5);
        EXPECT_FLOAT_EQ(drive->GetComponent<CarInfo>()->maxSpeedReal, c.maxSpeed);
        engine::Destroy(&drive->gameObject());
        Frames(1);
    }
}

TEST_F(StatsAssignTest, TruckWithoutRaceRecordIsReported) {
    engine::GameObject* go = engine::GameObject::Create("Broken");
    // The object gets DriveNew but no CarInfo, the record that the table test reads maxSpeedReal
    // from.
    auto* drive = go->AddComponent<DriveNew>();
    drive->CAR_ID = 4;
    drive->ArabaOzellikleriAta();
    // Here 200 is 180 + 5 x 4, the same step that gives opponent 3 its 195 in a league race.
    EXPECT_FLOAT_EQ(drive->maxSpeed, 200);  // the stats are still set
    EXPECT_TRUE(engine::Log::Contains("has no race record"));
}

TEST_F(StatsAssignTest, ALevelOutOfRangeIsReportedByItsKey) {
    StoreLevels(0, -36, 1, 1, 1);
    data->hangiCar = 0;
    DriveNew* drive = MakeTruck(true, "Player");
    drive->ArabaOzellikleriAta();
    // The level -36 is held to 1, giving 180 + 5 = 185.
    EXPECT_FLOAT_EQ(drive->maxSpeed, 185);
    EXPECT_TRUE(engine::Log::Contains("\"maxSpeed0\" = -36 is out of range"));
    EXPECT_EQ(Prefs::GetInt(keys::MaxSpeedLevel(0)), -36);  // the store is left as it was
}

}  // namespace
}  // namespace game
