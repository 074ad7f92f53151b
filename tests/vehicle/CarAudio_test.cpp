// The engine sound: the four-loop crossfade by revs and throttle, the pitch by revs, sources only
// near the camera, silence after the finish.
#include "vehicle/CarAudio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/audio/SoundLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "support/DriveFixture.h"

namespace game {
namespace {

using engine::Vec3;

struct MixCase {
    float revs, throttle;
    CarAudio::Mix expect;
};

TEST(CarAudioMix, CrossfadeByRevsAndThrottle) {
    const std::vector<MixCase> cases = {
        {0.2f, 1, {1, 0, 0, 0}},   // low revs on throttle: only the low accelerating loop
        {0.0f, 0, {0, 1, 0, 0}},   // below 0.2 revs count as low
        {0.8f, -1, {0, 0, 1, 0}},  // braking counts as throttle: |vertical|
        {1.0f, 0, {0, 0, 0, 1}},   // high revs off throttle
        {0.5f, 0.5f, {0.5625f, 0.5625f, 0.5625f, 0.5625f}},  // each fade is 1 - (1 - x)^2
        {0.35f, 0.25f, {0.9375f * 0.4375f, 0.9375f * 0.9375f, 0.4375f * 0.4375f, 0.4375f * 0.9375f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("revs " + std::to_string(c.revs) + " throttle " + std::to_string(c.throttle));
        const CarAudio::Mix m = CarAudio::Crossfade(c.revs, c.throttle);
        EXPECT_NEAR(m.lowAccel, c.expect.lowAccel, 1e-5f);
        EXPECT_NEAR(m.lowDecel, c.expect.lowDecel, 1e-5f);
        EXPECT_NEAR(m.highAccel, c.expect.highAccel, 1e-5f);
        EXPECT_NEAR(m.highDecel, c.expect.highDecel, 1e-5f);
    }
}

class CarAudioTest : public testing_support::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        camera = engine::GameObject::Create("Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<engine::Camera>();
    }
    CarAudio* AddSound(DriveNew* d) {
        auto* audio = d->gameObject().AddComponent<CarAudio>();
        audio->lowAccelClip = content::SoundLibrary::Get("EngineLowAccel");
        audio->lowDecelClip = content::SoundLibrary::Get("EngineLowDecel");
        audio->highAccelClip = content::SoundLibrary::Get("EngineHighAccel");
        audio->highDecelClip = content::SoundLibrary::Get("EngineHighDecel");
        return audio;
    }
    std::size_t Sources(DriveNew* d) { return d->gameObject().GetComponents<engine::AudioSource>().size(); }

    engine::GameObject* camera = nullptr;
};

TEST_F(CarAudioTest, SourcesLiveOnlyNearTheCameraAndUntilTheFinish) {
    DriveNew* d = MakeTruck(false);
    CarAudio* audio = AddSound(d);
    camera->transform().SetPosition(Vec3(0, 0, 499));
    Frames(1);
    EXPECT_TRUE(audio->m_StartedSound);
    EXPECT_EQ(Sources(d), 4u);
    for (auto* s : d->gameObject().GetComponents<engine::AudioSource>()) {
        EXPECT_TRUE(s->isPlaying());
        EXPECT_TRUE(s->loop());
        EXPECT_EQ(s->minDistance(), 5);
        EXPECT_EQ(s->maxDistance(), 500);
    }
    camera->transform().SetPosition(Vec3(0, 0, 501));
    Frames(2);
    EXPECT_FALSE(audio->m_StartedSound);
    EXPECT_EQ(Sources(d), 0u);
    camera->transform().SetPosition(Vec3(0, 0, 20));
    Frames(1);
    EXPECT_EQ(Sources(d), 4u);
    manager->isFinish = true;
    Frames(2);
    EXPECT_EQ(Sources(d), 0u);
    Frames(10);
    EXPECT_FALSE(audio->m_StartedSound);  // and it stays silent
}

TEST_F(CarAudioTest, PitchAndVolumeFollowRevsThrottleAndMultiplier) {
    manager->isRace = false;  // the revs are set by hand, not by the drive model
    DriveNew* d = MakeTruck(false);
    CarAudio* audio = AddSound(d);
    audio->volumeMultiplier = 0.3f;
    audio->useDoppler = false;
    Frames(1);
    d->Revs = 0.5f;
    d->vertical = 1;
    Frames(1);
    const float pitch = 1 + 0.5f * 5;  // ULerp(1, 6, 0.5)
    EXPECT_NEAR(audio->m_LowAccel->pitch(), pitch, 1e-4f);
    EXPECT_NEAR(audio->m_HighAccel->pitch(), pitch * 0.25f, 1e-4f);
    EXPECT_NEAR(audio->m_LowAccel->volume(), 0.75f * 0.3f, 1e-4f);  // half-way revs, full throttle
    EXPECT_NEAR(audio->m_LowDecel->volume(), 0.0f, 1e-4f);
    EXPECT_NEAR(audio->m_HighAccel->volume(), 0.75f * 0.3f, 1e-4f);
    EXPECT_EQ(audio->m_HighAccel->dopplerLevel(), 0);
    d->Revs = 1;
    Frames(1);
    EXPECT_NEAR(audio->m_LowAccel->pitch(), 6, 1e-4f);  // the ceiling

    // One loop only in the simple style, at full volume.
    DriveNew* simple = MakeTruck(false, "Simple");
    CarAudio* one = AddSound(simple);
    one->engineSoundStyle = CarAudio::EngineAudioOptions::Simple;
    Frames(2);
    EXPECT_EQ(Sources(simple), 1u);
    EXPECT_EQ(one->m_HighAccel->volume(), 1);
    EXPECT_EQ(one->m_HighAccel->dopplerLevel(), 1);
}

}  // namespace
}  // namespace game
