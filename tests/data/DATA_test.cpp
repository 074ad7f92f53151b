/*
 * Runs the game-data object against a real preferences store on disk and checks both what its
 * methods return and what ends up stored. The fixture opens an empty store first and then creates
 * the object, so nothing carries over between tests. Inside a test, though, the cases of a loop
 * share one store and one object, so each case sets the values it depends on. Many checks read
 * Prefs directly because the level getters limit what they return without writing the limited
 * value back. The single-instance rule is tested with a second object and with a scene that brings
 * its own.
 */
#include "data/DATA.h"

#include <gtest/gtest.h>

#include <limits>

#include <filesystem>
#include <string>
#include <vector>

#include "data/PrefKeys.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using engine::Prefs;

// A game-data object over a fresh preferences store in its own directory.
class DATATest : public testing_support::EngineTest {
  protected:
    // The process id and the test name together keep test processes running side by side out of
    // each other's directories. The removal clears anything left by an earlier run that happened
    // to have the same id.
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("mudline_data_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Prefs::Open(dir_.string());
        data_ = engine::GameObject::Create("DATA")->AddComponent<DATA>();
    }
    // The store is closed before its directory is deleted, so nothing is still using the files.
    void TearDown() override {
        Prefs::Close();
        EngineTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    // Belongs to its game object, so the fixture does not delete it.
    DATA* data_ = nullptr;
};

TEST_F(DATATest, EmptyStoreReadsDefaults) {
    ASSERT_EQ(DATA::I(), data_);
    EXPECT_EQ(data_->GetAllMoney(), 0);
    EXPECT_EQ(data_->GetCareerLevel(), 1);
    EXPECT_EQ(data_->GetLeagueLevel(), 1);
    EXPECT_TRUE(data_->GetIsNewLeague());
    EXPECT_EQ(data_->GetLeagueNamePrefix(), "C");
    EXPECT_EQ(data_->GetOffroadHighScores(), 0);
    EXPECT_EQ(data_->GetTrafficHighScores(), 0);
    EXPECT_EQ(data_->GAMETYPE, DATA::Types::CAREER);
    EXPECT_EQ(data_->hangiCar, 0);
    EXPECT_FALSE(data_->isDailyGiftTaken);
    EXPECT_FALSE(data_->didComeBackFromLeague);
    EXPECT_FALSE(data_->didComeBackFromCareer);
}

TEST_F(DATATest, TimeLimitFollowsCareerLevel) {
    // Both ends of each four-level band, so a boundary that is off by one shows up: levels 1 to 4
    // give 75 seconds, 5 to 8 give 70, and from 33 on it stays at 45. Level -3 is treated as level
    // 1.
    const std::vector<std::pair<int, int>> cases = {
        {-3, 75}, {1, 75},  {4, 75},  {5, 70},  {8, 70},  {9, 65},  {12, 65}, {13, 60}, {16, 60}, {17, 57},
        {20, 57}, {21, 55}, {24, 55}, {25, 53}, {28, 53}, {29, 50}, {32, 50}, {33, 45}, {100, 45}};
    for (auto [level, seconds] : cases) {
        data_->SetCareerLevel(level);
        EXPECT_EQ(data_->GetCareerLevel(), std::max(level, 1));
        EXPECT_EQ(data_->GetTimeObjective(), seconds) << "career level " << level;
    }
}

TEST_F(DATATest, LeagueLetterFollowsLeagueLevel) {
    // Four races to a letter. Level 13, one past the last race of A, still reads as A.
    const std::vector<std::pair<int, std::string>> cases = {{1, "C"}, {4, "C"},  {5, "B"}, {8, "B"},
                                                            {9, "A"}, {12, "A"}, {13, "A"}};
    for (const auto& [level, letter] : cases) {
        data_->SetLeagueLevel(level);
        EXPECT_EQ(data_->GetLeagueNamePrefix(), letter) << "league level " << level;
    }
}

// Only the last race of a league flags a new one; the flag is never cleared by the step.
TEST_F(DATATest, LeagueStepSetsNewLeagueFlagAtLeagueEnds) {
    struct Case {
        int level;
        bool flagBefore;  // true: new-league flag set beforehand
        // The raw number in the store after the step, which may lie above what the getter would
        // return.
        int stored;
        bool flagAfter;
    };
    // Stepping from 4, 8 or 12 finishes a league and raises the flag. The case starting at 5 with
    // the flag set shows that an ordinary step leaves it up. From 13 the store goes on to 14
    // without a new flag.
    const std::vector<Case> cases = {{1, false, 2, false}, {3, false, 4, false},  {4, false, 5, true},
                                     {5, false, 6, false}, {8, false, 9, true},   {12, false, 13, true},
                                     {5, true, 6, true},   {13, false, 14, false}};
    for (const auto& c : cases) {
        data_->SetLeagueLevel(c.level);
        // Set explicitly either way, because the previous case may have left the flag up.
        if (c.flagBefore)
            data_->SetNewLeague();
        else
            data_->SetIsNewLeagueFalse();
        data_->SetOneUpLeagueLevel();
        // Read from the store because the getter stops at 13 and would hide the 14 of the last
        // case.
        EXPECT_EQ(Prefs::GetInt(keys::kLeagueLevel), c.stored) << "from league level " << c.level;
        EXPECT_EQ(data_->GetIsNewLeague(), c.flagAfter) << "from league level " << c.level;
        // The stored number is the reverse of the flag: 0 means a new league, 1 means none. The
        // default of -1 makes a missing key fail instead of passing for a 0.
        EXPECT_EQ(Prefs::GetInt(keys::kLeagueFirstStart, -1), c.flagAfter ? 0 : 1);
    }
}

TEST_F(DATATest, MoneyAddsAndSubtractsWithoutLimit) {
    data_->SetIncreaseOrDecreaseMoney(1000);
    data_->SetIncreaseOrDecreaseMoney(-300);
    EXPECT_EQ(data_->GetAllMoney(), 700);
    data_->SetIncreaseOrDecreaseMoney(0);
    EXPECT_EQ(data_->GetAllMoney(), 700);
    data_->SetIncreaseOrDecreaseMoney(-1000);  // callers check the balance; the store does not
    EXPECT_EQ(data_->GetAllMoney(), -300);
    EXPECT_EQ(Prefs::GetInt(keys::kMoney), -300);
    // A hand-edited balance at the edge of the range stays there instead of wrapping round.
    Prefs::SetInt(keys::kMoney, std::numeric_limits<int>::max() - 5);
    // The sum would be 995 past the largest int, so the balance is held at that limit.
    data_->SetIncreaseOrDecreaseMoney(1000);
    EXPECT_EQ(data_->GetAllMoney(), std::numeric_limits<int>::max());
}

// Every value goes through the store: a change made behind the object's back is read at once.
TEST_F(DATATest, GettersReadTheStoreEveryCall) {
    // Keys are spelled out here instead of taken from the constants, so changing a constant's
    // text, which would orphan existing saves, fails this test.
    Prefs::SetInt("money", 42);
    Prefs::SetInt("careerLevel", 9);
    Prefs::SetInt("leagueLevel", 6);
    Prefs::SetInt("ligFirstStart", 1);
    Prefs::SetInt("offroad", 1234);
    Prefs::SetInt("traffic", 567);
    EXPECT_EQ(data_->GetAllMoney(), 42);
    EXPECT_EQ(data_->GetCareerLevel(), 9);
    EXPECT_EQ(data_->GetTimeObjective(), 65);
    EXPECT_EQ(data_->GetLeagueLevel(), 6);
    EXPECT_FALSE(data_->GetIsNewLeague());
    EXPECT_EQ(data_->GetOffroadHighScores(), 1234);
    EXPECT_EQ(data_->GetTrafficHighScores(), 567);
    data_->SetOffroadHighScores(2000);
    data_->SetTrafficHighScores(3000);
    EXPECT_EQ(Prefs::GetInt("offroad"), 2000);
    EXPECT_EQ(Prefs::GetInt("traffic"), 3000);
}

TEST_F(DATATest, SecondCopyRemovesItselfAndFirstSurvivesSceneLoads) {
    // A scene that creates its own DATA, as happens when a scene holding the object is loaded
    // again.
    engine::SceneManager::Register("Next", [] { engine::GameObject::Create("DATA")->AddComponent<DATA>(); });
    // A value that lives only in memory and differs from the default 0, so a replacement object
    // would be noticed.
    data_->hangiCar = 7;
    engine::GameObject* second = engine::GameObject::Create("DATA copy");
    second->AddComponent<DATA>();
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::GameObject> secondRef(second);
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(DATA::I(), data_);

    engine::SceneManager::LoadScene("Next");
    // The load takes effect during later frames, not inside the LoadScene call.
    Frames(3);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Next");
    ASSERT_EQ(DATA::I(), data_);  // the first one lives on, with its in-memory state
    EXPECT_EQ(DATA::I()->hangiCar, 7);
    // The surviving object is not listed among the new scene's objects, so the right count is 0,
    // not 1.
    int copies = 0;
    for (auto* go : engine::SceneManager::ActiveScene()->Objects())
        if (go->GetComponent<DATA>()) ++copies;
    EXPECT_EQ(copies, 0);  // the scene's own copy removed itself
}

// Plain string building that needs neither engine nor store, hence no fixture. The number is
// appended without padding, so 10 gives two digits.
TEST(PrefKeys, NumberedKeysAndTruckNames) {
    EXPECT_EQ(keys::CarOwned(0), "car0");
    EXPECT_EQ(keys::MaxSpeedLevel(9), "maxSpeed9");
    EXPECT_EQ(keys::AccelLevel(3), "accel3");
    EXPECT_EQ(keys::StabilLevel(10), "stabil10");
    EXPECT_EQ(keys::NosLevel(2), "nos2");
    EXPECT_EQ(keys::WellDoneGiftTaken(13), "isPassed4race13");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(DATATest, DamagedLevelsReadAsTheNearestValidLevel) {
    struct Case {
        const char* key;
        int stored, read;
    };
    const Case cases[] = {
        {keys::kCareerLevel, -6, 1},
        {keys::kCareerLevel, 0, 1},
        {keys::kCareerLevel, 37, 37},
        {keys::kCareerLevel, std::numeric_limits<int>::max(), 1'000'000},
        {keys::kLeagueLevel, -1, 1},
        {keys::kLeagueLevel, 13, 13},  // a finished final, settled by the league screen
        {keys::kLeagueLevel, 99, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        Prefs::SetInt(c.key, c.stored);
        // Wrapped in std::string so that the text of the keys is compared, not their addresses.
        const int read =
            std::string(c.key) == keys::kCareerLevel ? data_->GetCareerLevel() : data_->GetLeagueLevel();
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(Prefs::GetInt(c.key), c.stored);  // nothing is rewritten
        // Checks both directions: a corrected value must be logged with its key and stored number,
        // and a valid one such as 37 must not be.
        EXPECT_EQ(engine::Log::Contains(std::string("\"") + c.key + "\" = " + std::to_string(c.stored)),
                  c.read != c.stored);
    }
}

}  // namespace
}  // namespace game
