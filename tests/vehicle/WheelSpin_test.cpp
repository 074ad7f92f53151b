// The tyres' skid check of a grounded physics step: which wheels smoke, lay marks and squeal for a
// sideways slide, for the player's steering and for the player's brake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/audio/SoundLibrary.h"
#include "content/trucks/TruckEffects.h"
#include "drivers/AllControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEmitter.h"
#include "support/DriveFixture.h"
#include "vehicle/WheelEffects.h"

namespace game {
namespace {

using engine::Vec3;

class WheelSpinTest : public testing_support::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        input = engine::GameObject::Create("AllControl")->AddComponent<AllControl>();
    }

    // A floating truck body with four wheels carrying the game's own smoke, marks and squeal.
    DriveNew* MakeWheeledTruck(bool isPlayer) {
        DriveNew* drive = nullptr;
        {
            engine::ConstructionScope scope;
            engine::GameObject* go = engine::GameObject::Create(isPlayer ? "Player" : "Opponent");
            body = go->AddComponent<engine::Rigidbody>();
            body->SetMass(1000);
            body->SetUseGravity(false);
            go->AddComponent<CarInfo>()->car = go;
            drive = go->AddComponent<DriveNew>();
            drive->isPlayer = isPlayer;
            const Vec3 at[] = {{-1, 0, 1.5f}, {1, 0, 1.5f}, {-1, 0, -1.5f}, {1, 0, -1.5f}};
            for (int i = 0; i < 4; ++i) {
                engine::GameObject* wheel =
                    engine::GameObject::Create("Wheel" + std::to_string(i), &go->transform());
                wheel->transform().SetLocalPosition(at[i]);
                auto* squeal = wheel->AddComponent<engine::AudioSource>();
                squeal->SetLoop(true);
                squeal->SetClip(content::SoundLibrary::Get("Skid"));
                auto* effects = wheel->AddComponent<WheelEffects>();
                effects->rbWheel = body;
                effects->skidSmokeTemplate = [] { return content::BuildTyreSmoke(); };
                effects->skidTrailTemplate = [] { return content::BuildSkidTrail(0.6f); };
                drive->m_WheelEffects[static_cast<std::size_t>(i)] = effects;
            }
        }
        drive->grounded = true;  // the step before was on the ground
        return drive;
    }
    WheelEffects& Wheel(DriveNew* d, int i) { return *d->m_WheelEffects[static_cast<std::size_t>(i)]; }
    int Squealing(DriveNew* d) {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += Wheel(d, i).PlayingAudio && Wheel(d, i).m_SkidSound->isPlaying();
        return n;
    }

    AllControl* input = nullptr;
    engine::Rigidbody* body = nullptr;
};

struct SlideCase {
    std::string name;
    bool isPlayer;
    float slide;     // sideways speed, m/s (truck's SkidEnable is 5)
    float steering;  // the input's steering
    bool smoke;
    int squeals;
};

TEST_F(WheelSpinTest, SlidingWheelsSmokeMarkAndSqueal) {
    const std::vector<SlideCase> cases = {
        {"skid to the left", true, -6, 0, true, 1},
        {"skid to the right", true, 6, 0, true, 1},
        {"half the skid speed while steering smokes quietly", true, 3, 0.5f, true, 0},
        {"half the skid speed without steering is grip", true, 3, 0.05f, false, 0},
        {"an opponent's skid never squeals", false, 6, 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DriveNew* d = MakeWheeledTruck(c.isPlayer);
        input->horizontal = c.steering;
        body->SetVelocity(Vec3(c.slide, 0, 20));
        for (int step = 0; step < 3; ++step) d->CheckForWheelSpin();
        for (int i = 0; i < 4; ++i) {
            WheelEffects& w = Wheel(d, i);
            EXPECT_EQ(w.skidParticles->particleCount() > 0, c.smoke) << "wheel " << i;
            EXPECT_EQ(w.skidding, c.smoke) << "wheel " << i;
            EXPECT_EQ(static_cast<bool>(w.m_SkidTrail), c.smoke) << "wheel " << i;
            if (w.m_SkidTrail) {
                EXPECT_TRUE(w.m_SkidTrail->transform().IsChildOf(&w.transform()));
            }
        }
        EXPECT_EQ(Squealing(d), c.squeals);
        EXPECT_EQ(d->AnySkidSoundPlaying(), c.squeals > 0);
        engine::Destroy(&d->gameObject());
        Frames(1);
    }
}

// When the slide stops the squeal stops and each mark stays on the ground, under the shared
// parent, for ten seconds.
TEST_F(WheelSpinTest, MarksStayBehindForTenSecondsAfterTheSkid) {
    DriveNew* d = MakeWheeledTruck(true);
    body->SetVelocity(Vec3(7, 0, 20));
    d->CheckForWheelSpin();
    ASSERT_EQ(Squealing(d), 1);
    engine::Ref<engine::GameObject> mark = Wheel(d, 2).m_SkidTrail;
    ASSERT_TRUE(mark);
    body->SetVelocity(Vec3(0.5f, 0, 20));
    d->CheckForWheelSpin();
    EXPECT_EQ(Squealing(d), 0);
    EXPECT_FALSE(Wheel(d, 2).skidding);
    ASSERT_TRUE(mark);
    const engine::Transform* parent = mark->transform().parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->gameObject().name, "Skid Trails - Detached");
    Seconds(9.9);
    EXPECT_TRUE(mark);
    Seconds(0.2);
    EXPECT_FALSE(mark);
}

// Braking smokes the front wheels at once and squeals one of them after half a second.
TEST_F(WheelSpinTest, PlayersBrakeSmokesFrontWheelsAndSquealsAfterHalfASecond) {
    DriveNew* d = MakeWheeledTruck(true);
    input->isBrake = true;
    body->SetVelocity(Vec3(0, 0, 20));  // straight: no slide at all
    d->CheckForWheelSpin();
    EXPECT_GT(Wheel(d, 0).skidParticles->particleCount(), 0);
    EXPECT_GT(Wheel(d, 1).skidParticles->particleCount(), 0);
    EXPECT_EQ(Wheel(d, 2).skidParticles->particleCount(), 0);
    EXPECT_EQ(Wheel(d, 3).skidParticles->particleCount(), 0);
    for (int step = 1; step < 24; ++step) d->CheckForWheelSpin();  // 0.48 s of 0.02 s steps
    EXPECT_NEAR(d->brakeTime, 0.48f, 1e-4f);
    EXPECT_EQ(Squealing(d), 0);
    d->CheckForWheelSpin();
    d->CheckForWheelSpin();  // past half a second
    EXPECT_EQ(Squealing(d), 1);
    EXPECT_TRUE(Wheel(d, 0).PlayingAudio);
    // Letting go: the timer resets and the quiet wheels stop squealing.
    input->isBrake = false;
    d->CheckForWheelSpin();
    EXPECT_EQ(d->brakeTime, 0);
    EXPECT_EQ(Squealing(d), 0);
}

// A step right after landing checks nothing; neither does an opponent's brake.
TEST_F(WheelSpinTest, NothingJustAfterLandingNorForAnOpponentsBrake) {
    DriveNew* player = MakeWheeledTruck(true);
    player->grounded = false;
    body->SetVelocity(Vec3(8, 0, 20));
    player->CheckForWheelSpin();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Wheel(player, i).skidParticles->particleCount(), 0);
    engine::Destroy(&player->gameObject());
    Frames(1);

    DriveNew* opponent = MakeWheeledTruck(false);
    input->isBrake = true;
    body->SetVelocity(Vec3(0, 0, 20));
    for (int step = 0; step < 30; ++step) opponent->CheckForWheelSpin();
    EXPECT_EQ(opponent->brakeTime, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Wheel(opponent, i).skidParticles->particleCount(), 0);
}

}  // namespace
}  // namespace game
