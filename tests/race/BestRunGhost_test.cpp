// The ghost of the best run: the compact recording and its file, and a race recorded, saved and
// driven again beside the ghost.
#include "race/BestRunGhost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "data/GhostTrack.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "race/GameManager.h"
#include "support/RaceFixture.h"
#include "vehicle/Ghost.h"

namespace {

using game::GhostPose;
using game::GhostTrack;

// A seeded drive: a truck wandering forward along z, turning and rocking a little.
GhostTrack SeededDrive(std::uint32_t seed, int steps) {
    // The same seed gives the same drive again within one build. The tests compare with the track
    // made here and not with fixed numbers, so another library's distribution does no harm.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> wobble(-1, 1);
    GhostTrack track;
    track.seed = seed;
    track.result = 61.5f;
    engine::Vec3 at(0, 1, 0);
    float heading = 0;
    for (int i = 0; i < steps; ++i) {
        heading += 0.01f * wobble(rng);
        // The sine and cosine form a unit direction, so each step covers 0.9 on the ground, and
        // the height changes by at most 0.02 * 0.9 = 0.018. Small steps like these resemble a real
        // drive, which matters to the size limit checked below.
        at += engine::Vec3(std::sin(heading), 0.02f * wobble(rng), std::cos(heading)) * 0.9f;
        // The roll of at most 0.05 radians stands on the right and so applies about the truck's
        // own forward axis, before the heading turns it.
        const engine::Quat turn = glm::angleAxis(heading, engine::Vec3(0, 1, 0)) *
                                  glm::angleAxis(0.05f * wobble(rng), engine::Vec3(0, 0, 1));
        track.poses.push_back(GhostPose::From(at, turn));
    }
    return track;
}

// A minute is 3000 steps, so the recording must stay under 42000 bytes, against 66000 for raw
// poses. The poses are compared for equality and not within a tolerance, so encoding may lose
// nothing beyond what a pose already lost when it was made.
TEST(GhostTrack, RoundTripGivesBackEveryPoseAndStaysCompact) {
    const int minute = 60 * 50;  // physics steps at 50 a second
    const GhostTrack track = SeededDrive(2026, minute);
    const std::string bytes = track.Encode();
    std::string error;
    const std::optional<GhostTrack> back = GhostTrack::Decode(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, 2026u);
    EXPECT_FLOAT_EQ(back->result, 61.5f);
    ASSERT_EQ(back->poses.size(), track.poses.size());
    for (std::size_t i = 0; i < track.poses.size(); ++i) ASSERT_EQ(back->poses[i], track.poses[i]) << i;
    // Quantised to a millimetre and a thirty-thousandth.
    EXPECT_NEAR(back->poses.back().position().z, track.poses.back().position().z, 1e-3f);
    std::cout << "ghost recording: " << bytes.size() << " bytes a minute (" << minute << " steps)\n";
    RecordProperty("bytesPerMinute", static_cast<int>(bytes.size()));
    EXPECT_LT(bytes.size(), static_cast<std::size_t>(minute) * 14) << "raw poses take 22 bytes a step";
}

TEST(GhostTrack, ADamagedRecordingIsRefusedWithAReason) {
    const std::string good = SeededDrive(7, 200).Encode();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // The exclusive or changes exactly one bit in the middle of the recording; the length and the
    // beginning stay valid, so only a check of the contents can notice it.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
    const Case cases[] = {
        {"empty", ""},
        {"another file", "PNG\x89 not a ghost at all, just text"},
        {"a flipped byte", flipped},
        {"cut short", good.substr(0, good.size() - 30)},
        {"the checksum alone cut", good.substr(0, good.size() - 1)},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a reason left by an earlier one can't pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(GhostTrack::Decode(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

class BestRunGhostTest : public testing_support::RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        engine::Log::SetEcho(false);
        MakeData(game::DATA::Types::CAREER, 5);
        engine::GameObject* go = engine::GameObject::Create("GameManager");
        go->SetActive(false);  // the orchestrator's fields alone: no start routine
        gm = go->AddComponent<game::GameManager>();
        // The component is disabled while its object is still inactive. Activating the object
        // first would let the start routine run.
        gm->SetEnabled(false);
        go->SetActive(true);
        gm->playerCar = engine::GameObject::Create("YOU");
    }

    // One race: the truck drives its path one pose a physics step, then finishes (passed or not);
    // `replayed` collects where the ghost was at each step.
    game::BestRunGhost* Race(const GhostTrack& path, bool passed) {
        // The previous race left both flags set, so they are cleared before the new recorder sees
        // its first frame.
        gm->isRace = false;
        gm->isFinish = false;
        gm->isTimeFailed = !passed;
        auto* ghost = engine::GameObject::Create("Ghosts")->AddComponent<game::BestRunGhost>();
        // The model maker must be in place before that first frame. The body gets a collider so
        // that the check for switched-off colliders has something to find.
        ghost->makeModel = [](int) {
            engine::GameObject* model = engine::GameObject::Create("Model");
            engine::GameObject::Create("Body", &model->transform())->AddComponent<engine::BoxCollider>();
            return model;
        };
        // One frame with the race not yet running lets the recorder set itself up before the
        // start.
        Frames(1);
        gm->isRace = true;
        gm->raceStartTime = engine::Time::time();
        replayed.clear();
        for (const GhostPose& pose : path.poses) {
            gm->playerCar->transform().SetPositionAndRotation(pose.position(), pose.rotation());
            // Frames of 1/60 s against steps of 1/50 s: on until the next physics step ran.
            const std::size_t before = ghost->recording().poses.size();
            // A step of 20 ms is reached within two frames of 16.7 ms, so three are enough. The
            // limit also keeps the loop finite when nothing is being recorded.
            for (int i = 0; i < 3 && ghost->recording().poses.size() == before; ++i) Frames(1);
            // The ghost is absent without a best run and may be hidden, so fewer poses than the
            // path has can be collected.
            if (ghost->ghost() && ghost->ghost()->activeSelf()) {
                const engine::Transform& t = ghost->ghost()->transform();
                replayed.push_back(GhostPose::From(t.position(), t.rotation()));
            }
        }
        gm->isFinish = true;
        // The finish is noticed in a frame, not by setting the flag, so these frames must run
        // before a test looks for the saved file.
        Frames(2);
        return ghost;
    }

    game::GameManager* gm = nullptr;
    std::vector<GhostPose> replayed;
};

TEST_F(BestRunGhostTest, APassedRunIsSavedAndDrivesBesideTheNextRaceTouchingNothing) {
    const GhostTrack first = SeededDrive(11, 120);
    game::BestRunGhost* recorder = Race(first, true);
    EXPECT_EQ(recorder->level(), "career-5");
    EXPECT_FALSE(recorder->ghost()) << "no best run yet";
    const std::string path = GhostTrack::PathFor("career-5");
    ASSERT_TRUE(std::filesystem::exists(path));
    std::optional<GhostTrack> saved = GhostTrack::Load(path);
    ASSERT_TRUE(saved);
    // The path has 120 poses; the lower bound leaves room for a few steps lost around the start
    // and the finish.
    EXPECT_GE(saved->poses.size(), 100u);
    engine::Destroy(&recorder->gameObject());

    // Raced again: the ghost shows the saved run step by step, its colliders off.
    game::BestRunGhost* second = Race(SeededDrive(12, saved->poses.size()), true);
    ASSERT_TRUE(second->ghost());
    ASSERT_GE(replayed.size(), saved->poses.size() - 1);
    for (std::size_t i = 0; i < replayed.size(); ++i) ASSERT_EQ(replayed[i], saved->poses[i]) << i;
    for (engine::Collider* c : second->ghost()->GetComponentsInChildren<engine::Collider>(true))
        EXPECT_FALSE(c->enabled());
}

TEST_F(BestRunGhostTest, ADamagedFileIsIgnoredWithALogLineAndGhostsCanBeSwitchedOff) {
    const std::string path = GhostTrack::PathFor("career-5");
    // The stream is a temporary, closed at the end of this statement, so the damaged bytes are on
    // disk before the recorder looks for them.
    std::ofstream(path, std::ios::binary) << "MLGHOST1 damaged beyond repair";
    game::BestRunGhost* first = Race(SeededDrive(3, 60), true);
    EXPECT_FALSE(first->ghost());
    EXPECT_TRUE(engine::Log::Contains("Ghost file " + path + " ignored"));
    EXPECT_TRUE(GhostTrack::Load(path)) << "the passed run replaced it";
    engine::Destroy(&first->gameObject());

    // By now a valid recording is on disk, so a missing ghost in the next race is due to the
    // switch and not to a missing file. The switch is set before the recorder is created.
    game::SetGhostsOn(false);
    game::BestRunGhost* off = Race(SeededDrive(3, 60), true);
    EXPECT_FALSE(off->ghost());
    EXPECT_EQ(off->level(), "");
}

}  // namespace
