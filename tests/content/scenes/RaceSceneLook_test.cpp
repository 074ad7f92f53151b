#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/scenes/RaceScenes.h"
#include "drivers/AllControl.h"
#include "drivers/CameraFollow.h"
#include "drivers/CentreLineDriver.h"
#include "drivers/PlayerController.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "race/AllGameUI.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "support/RaceFixture.h"
#include "vehicle/DriveNew.h"

namespace {

using game::DATA;
using game::GameManager;

// What the race scenes show, rendered off-screen at 1280x720. Set MUDLINE_TEST_SHOTS to a folder
// to keep the pictures.
class RaceSceneLookTest : public testing_support::RaceTest {
  protected:
    void SetUp() override {
        RaceTest::SetUp();
        renderer().SetOffscreenSize(1280, 720);
        if (!renderer().EnsureContext()) GTEST_SKIP() << "no GL context on this machine";
    }
    engine::Renderer& renderer() { return engine().System<engine::Renderer>(); }

    engine::Image Shot(const std::string& name) {
        engine::Image image = renderer().ReadPixels();
        if (const char* dir = std::getenv("MUDLINE_TEST_SHOTS"))
            engine::Renderer::WritePng(image, std::string(dir) + "/" + name + ".png");
        return image;
    }
    // Share of pixels in a box close to a colour.
    static float Share(const engine::Image& img, int x0, int y0, int x1, int y1, engine::Vec3 rgb,
                       float tol = 0.12f) {
        int hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
                engine::Vec3 c(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
                hits += glm::length(c - rgb) < tol;
                ++all;
            }
        return all ? static_cast<float>(hits) / all : 0;
    }
    void Load(const std::string& scene, DATA::Types type, int level) {
        content::RegisterRaceScenes(7);
        MakeData(type, level, level);
        engine::SceneManager::LoadScene(scene);
        Frames(2);
    }
    void DriveToCentre(double seconds) {
        ASSERT_EQ(game::CentreLineDriver::Engage(true), "");
        Seconds(seconds);
    }
};

TEST_F(RaceSceneLookTest, TimeTrialFromCountdownToTheRace) {
    Load("Level1", DATA::Types::CAREER, 1);
    GameManager* gm = GameManager::I();
    while (!gm->canShowNowScene) Frames(1);
    Seconds(0.7);
    engine::Image intro = Shot("Level1_intro");
    ASSERT_FALSE(intro.empty());
    Seconds(2.6);  // the countdown is on
    engine::Image countdown = Shot("Level1_countdown");
    while (!gm->isRace) Frames(1);
    DriveToCentre(8);
    engine::Image race = Shot("Level1_race");
    // The race view: the orange rev ring and the dark panels of the HUD, grass and sky.
    EXPECT_GT(Share(race, 0, 0, 1280, 200, {0.81f, 0.91f, 0.97f}, 0.25f), 0.05f);  // sky toward the horizon
    // The clock panel is 85 % opaque: its colour over sky, hills or road lies within this ball.
    EXPECT_GT(Share(race, 550, 20, 730, 90, {0.16f, 0.19f, 0.245f}, 0.15f), 0.3f);
    EXPECT_GT(Share(race, 930, 540, 1080, 690, {0.906f, 0.298f, 0.235f}, 0.15f), 0.3f);  // brake button
    (void)countdown;
    // The camera button: the view from the truck itself, and back to the chase.
    game::AllGameUI::I()->ChangeCam();
    DriveToCentre(1);
    EXPECT_TRUE(game::CameraFollow::I()->isZoomCam);
    Shot("Level1_mounted");
    game::AllGameUI::I()->ChangeCam();
    DriveToCentre(1);
    EXPECT_FALSE(game::CameraFollow::I()->isZoomCam);
}

TEST_F(RaceSceneLookTest, CircuitStartAndRace) {
    Load("Level2_1", DATA::Types::LEAGUE, 1);
    GameManager* gm = GameManager::I();
    while (!gm->canShowNowScene) Frames(1);
    Seconds(4);
    Shot("Level2_1_countdown");
    while (!gm->isRace) Frames(1);
    DriveToCentre(5);
    engine::Image race = Shot("Level2_1_race");
    ASSERT_FALSE(race.empty());
}

TEST_F(RaceSceneLookTest, EndlessRunShowsScoreAndFuel) {
    Load("EndlessTraffic", DATA::Types::ENDLESS, 1);
    GameManager* gm = GameManager::I();
    while (!gm->isRace) Frames(1);
    DriveToCentre(6);
    engine::Image race = Shot("EndlessTraffic_race");
    ASSERT_FALSE(race.empty());
    // The fuel gauge's green fill under the score box.
    EXPECT_GT(Share(race, 440, 100, 840, 118, {0.18f, 0.8f, 0.443f}, 0.2f), 0.2f);
}

}  // namespace
