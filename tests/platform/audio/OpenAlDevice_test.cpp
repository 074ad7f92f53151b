// A real OpenAL Soft device: the null driver (a device that mixes in real time and plays nowhere)
// and loopback mixing, whose output the tests read back to check what a listener would hear.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

using namespace engine;

namespace {

// OpenAL reads its driver list once, at its first call in the process: pick the null driver
// before any test runs, so a machine without a sound card still has a device to open.
const bool g_nullDriver = [] {
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

AudioClipPtr Tone(float hz, double seconds, int rate = 44100) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(6.2831853f * hz * i / rate);
    return AudioClip::FromFloat("tone", std::move(s), rate);
}

TEST(NullDeviceTest, OpensAndPlaysInRealTime) {
    EngineConfig config;
    config.headless = false;  // a windowed run opens the system's device
    Engine engine(config);
    AudioDevice& device = engine.System<AudioDevice>();
    ASSERT_FALSE(device.silent()) << "the null driver gave no device";
    EXPECT_FALSE(Audio::IsSilent());

    auto* go = GameObject::Create("player");
    auto* music = go->AddComponent<AudioSource>();
    music->SetClip(Tone(440, 2.0));
    music->SetLoop(true);
    music->Play();
    auto* effects = go->AddComponent<AudioSource>();
    const AudioClipPtr blip = Tone(880, 0.05);
    effects->PlayOneShot(blip);
    effects->PlayOneShot(blip);
    EXPECT_EQ(device.deviceVoiceCount(), 3);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(effects->playingOneShots(), 2);

    // The blips end on the device's own clock; the looping music goes on.
    // (Polled for up to two seconds: a busy machine may mix late.)
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        engine.Frame(0.02);
    } while (effects->isPlaying() && std::chrono::steady_clock::now() < deadline);
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_EQ(device.deviceVoiceCount(), 1);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_GT(music->time(), 0.05);

    // Paused, the position holds however long the device runs.
    Audio::Pause();
    const double held = music->time();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    engine.Frame(0.1);
    EXPECT_NEAR(music->time(), held, 1e-3);
    Audio::Resume();
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(device.deviceVoiceCount(), 0);

    // Voices are reused rather than made anew.
    for (int i = 0; i < 3 * AudioDevice::kMaxVoices; ++i) {
        music->Play();
        music->Stop();
    }
    EXPECT_EQ(device.deviceVoiceCount(), 0);
}

// Without any usable driver the device cannot open: the run goes on silently, with one line.
// (In a fresh process of its own, since OpenAL reads the driver list only once.)
TEST(NoDeviceTest, FallsBackToSilenceWithOneLogLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            Log::Clear();
            EngineConfig config;
            config.headless = false;
            Engine engine(config);
            auto* source = GameObject::Create("s")->AddComponent<AudioSource>();
            source->SetClip(Tone(440, 0.5));
            source->Play();
            engine.Frame(0.1);
            const bool ok = Audio::IsSilent() && source->isPlaying() &&
                            Log::Contains("Audio: no sound device could be opened, playing silently") &&
                            Log::Count() == 1;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A headless engine whose device mixes into memory. One frame of the engine is followed by one
// frame's worth of mixing, so motion and sound advance together.
class LoopbackTest : public ::testing::Test {
  protected:
    static constexpr int kRate = 48000;
    void SetUp() override {
        EngineConfig config;
        config.headless = true;
        engine_ = std::make_unique<Engine>(config);
        engine_->AddSystem(std::make_unique<AudioDevice>(AudioDevice::Backend::Loopback, kRate));
        device_ = &engine_->System<AudioDevice>();
        ASSERT_FALSE(device_->silent());
        auto* ears = GameObject::Create("ears");
        ears->AddComponent<AudioListener>();
        listener_ = &ears->transform();
    }
    void TearDown() override { engine_.reset(); }

    AudioSource* Source(const Vec3& at, float blend, AudioClipPtr clip) {
        auto* go = GameObject::Create("source");
        go->transform().SetPosition(at);
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        s->SetLoop(true);
        s->SetSpatialBlend(blend);
        return s;
    }
    // Steps one engine frame and mixes it; returns the interleaved stereo samples.
    std::vector<float> Frame() {
        engine_->StepFrames(1);
        return device_->RenderLoopback(kRate / 60);
    }
    struct Levels {
        double left = 0, right = 0;
    };
    static Levels Rms(const std::vector<float>& lr) {
        Levels l;
        for (std::size_t i = 0; i + 1 < lr.size(); i += 2) {
            l.left += lr[i] * lr[i];
            l.right += lr[i + 1] * lr[i + 1];
        }
        const double n = std::max<std::size_t>(lr.size() / 2, 1);
        return {std::sqrt(l.left / n), std::sqrt(l.right / n)};
    }
    // Mixes `frames` frames after a few to settle (OpenAL fades gain changes in).
    Levels Listen(int frames = 6) {
        for (int i = 0; i < 3; ++i) Frame();
        std::vector<float> all;
        for (int i = 0; i < frames; ++i) {
            std::vector<float> f = Frame();
            all.insert(all.end(), f.begin(), f.end());
        }
        return Rms(all);
    }

    std::unique_ptr<Engine> engine_;
    AudioDevice* device_ = nullptr;
    Transform* listener_ = nullptr;
    AudioClipPtr tone_ = Tone(500, 1.0, kRate);
};

TEST_F(LoopbackTest, SoundsComeFromTheirSide) {
    struct Case {
        const char* what;
        float listenerYaw;  // degrees, positive turns to the right
        Vec3 source;
        bool rightLouder;
    };
    const Case cases[] = {
        {"right of a listener facing forward", 0, {6, 0, 0}, true},
        {"left of a listener facing forward", 0, {-6, 0, 0}, false},
        {"right of a listener turned round", 180, {6, 0, 0}, false},
        {"ahead of a listener turned right", 90, {0, 0, 6}, false},
        {"behind a listener turned right", 90, {0, 0, -6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener_->SetEulerAngles({0, c.listenerYaw, 0});
        AudioSource* s = Source(c.source, 1.0f, tone_);
        s->Play();
        const Levels l = Listen();
        if (c.rightLouder)
            EXPECT_GT(l.right, 2 * l.left);
        else
            EXPECT_GT(l.left, 2 * l.right);
        Destroy(&s->gameObject());
        Frame();
    }
}

TEST_F(LoopbackTest, LevelsFollowDistanceVolumeAndMasterVolume) {
    AudioSource* s = Source({0, 0, 2}, 1.0f, tone_);
    s->SetMinDistance(1);
    s->SetMaxDistance(100);
    s->Play();
    const double at2 = Listen().left;
    ASSERT_GT(at2, 0.01);
    struct Case {
        const char* what;
        Vec3 position;
        float volume, master, blend;
        double ratio;  // to the level at 2 m
    };
    const Case cases[] = {
        {"ten times as far", {0, 0, 20}, 1, 1, 1, 0.1},
        {"within the minimum distance", {0, 0, 0.5f}, 1, 1, 1, 2.0},
        {"past the maximum distance", {0, 0, 400}, 1, 1, 1, 0.02},
        {"half volume", {0, 0, 2}, 0.5f, 1, 1, 0.5},
        {"half master volume", {0, 0, 2}, 1, 0.5f, 1, 0.5},
        {"master volume 0", {0, 0, 2}, 1, 0, 1, 0.0},
        {"2D ignores distance", {0, 0, 300}, 1, 1, 0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->transform().SetPosition(c.position);
        s->SetVolume(c.volume);
        s->SetSpatialBlend(c.blend);
        Audio::SetMasterVolume(c.master);
        const Levels l = Listen();
        EXPECT_NEAR(l.left / at2, c.ratio, 0.1 * c.ratio + 0.01);
        EXPECT_NEAR(l.left, l.right, 0.15 * l.left + 1e-4);  // straight ahead (or 2D): centred
    }
}

TEST_F(LoopbackTest, PauseSilencesAndResumeBringsBack) {
    AudioSource* s = Source({0, 0, 2}, 0.0f, tone_);
    s->Play();
    const double playing = Listen().left;
    ASSERT_GT(playing, 0.01);
    Audio::Pause();
    EXPECT_LT(Listen().left, 1e-4);
    Audio::Resume();
    EXPECT_NEAR(Listen().left, playing, 0.05 * playing);
    s->SetMute(true);
    EXPECT_LT(Listen().left, 1e-4);
}

// Zero crossings per second of the left channel: the pitch that is heard.
double HeardHz(const std::vector<float>& lr, int rate) {
    int crossings = 0;
    for (std::size_t i = 2; i + 1 < lr.size(); i += 2)
        if ((lr[i - 2] < 0) != (lr[i] < 0)) ++crossings;
    return crossings / 2.0 / (lr.size() / 2.0 / rate);
}

TEST_F(LoopbackTest, MotionShiftsPitchByTheDopplerLevel) {
    struct Case {
        const char* what;
        float speed;  // toward the listener, metres per second
        float level;
        double factor;  // expected pitch change
    };
    const Case cases[] = {
        {"standing still", 0, 1, 1.0},
        {"approaching", 40, 1, 343.3 / (343.3 - 40)},
        {"going away", -40, 1, 343.3 / (343.3 + 40)},
        {"approaching with Doppler off", 40, 0, 1.0},
        {"approaching with half Doppler", 40, 0.5f, 343.3 / (343.3 - 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* s = Source({0, 0, 60}, 1.0f, tone_);
        s->SetDopplerLevel(c.level);
        s->SetMaxDistance(1000);
        s->Play();
        std::vector<float> heard;
        for (int f = 0; f < 40; ++f) {
            s->transform().SetPosition({0, 0, 60 - c.speed * (f + 1) / 60.0f});
            std::vector<float> mix = Frame();
            if (f >= 10) heard.insert(heard.end(), mix.begin(), mix.end());
        }
        EXPECT_NEAR(HeardHz(heard, kRate) / 500.0, c.factor, 0.01);
        Destroy(&s->gameObject());
        Frame();
    }
}

TEST_F(LoopbackTest, PitchAndStartTimeReachTheDevice) {
    AudioSource* s = Source({0, 0, 0}, 0.0f, tone_);
    s->SetPitch(1.5f);
    s->Play();
    std::vector<float> heard;
    for (int f = 0; f < 20; ++f) {
        std::vector<float> mix = Frame();
        heard.insert(heard.end(), mix.begin(), mix.end());
    }
    EXPECT_NEAR(HeardHz(heard, kRate), 750.0, 10.0);
    EXPECT_NEAR(s->time(), 20 / 60.0 * 1.5, 0.02);  // the device's own position, in clip seconds

    s->Stop();
    s->SetLoop(false);
    s->SetPitch(1.0f);
    s->SetTime(0.9);
    s->Play();
    EXPECT_NEAR(s->time(), 0.9, 0.01);
    for (int f = 0; f < 9; ++f) Frame();  // 0.15 s: past the end
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(device_->deviceVoiceCount(), 0);
}

}  // namespace
