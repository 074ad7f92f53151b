// Sources in silent mode (headless): every call works and the state reads as if heard.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A 440 Hz sine at half amplitude. The sample count is seconds times rate, so 0.25 s at 8000 per
// second gives 2000 samples.
AudioClipPtr Tone(const std::string& name, double seconds, int rate = 8000) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * i / rate);
    return AudioClip::FromFloat(name, std::move(s), rate);
}

// Counts lines, not occurrences, so a test can require that a message was logged exactly once.
std::size_t LinesContaining(const std::string& text) {
    std::size_t n = 0;
    for (const auto& line : Log::Lines())
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

class SilentAudioTest : public testing_support::EngineTest {
  protected:
    // The component is added first and gets its clip afterwards, so a source is already enabled
    // while it has no clip. The test of playOnAwake depends on this order.
    AudioSource* MakeSource(const std::string& name, AudioClipPtr clip) {
        auto* go = GameObject::Create(name);
        auto* s = go->AddComponent<AudioSource>();
        s->SetClip(std::move(clip));
        return s;
    }
    // Exactly one second long, so at pitch 1 a play position equals the time played and anything
    // beyond 1.0 is past the end.
    AudioClipPtr second_ = Tone("second", 1.0);
};

TEST_F(SilentAudioTest, HeadlessRunIsSilentWithOneLogLine) {
    Log::Clear();
    auto* a = MakeSource("a", second_);
    auto* b = MakeSource("b", second_);
    a->Play();
    b->PlayOneShot(second_);
    Audio::SetMasterVolume(0.5f);
    Frames(5);
    EXPECT_TRUE(Audio::IsSilent());
    // No voice is taken on a device, yet both sources report that they are playing: in a silent
    // run that state is kept without one.
    EXPECT_EQ(engine().System<AudioDevice>().deviceVoiceCount(), 0);
    EXPECT_EQ(LinesContaining("Audio: "), 1u);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
}

// The play position follows real frame time times the pitch; a clip that is not looping ends.
TEST_F(SilentAudioTest, PlayPositionAndEndFollowFrameTime) {
    // elapsed is in seconds of frame time, startAt and time in seconds of the clip. The expected
    // position is startAt + elapsed * pitch: 1.5 s at pitch 0.5 gives 0.75. A looping source wraps
    // at the clip's length, so 0.75 + 0.5 = 1.25 reads 0.25. A source that has ended reads 0.
    struct Case {
        const char* what;
        bool loop;
        float pitch;
        double startAt;
        double elapsed;
        bool playing;
        double time;
    };
    const Case cases[] = {
        {"half-way", false, 1.0f, 0.0, 0.5, true, 0.5},
        {"past the end", false, 1.0f, 0.0, 1.1, false, 0.0},
        {"looping wraps", true, 1.0f, 0.0, 1.5, true, 0.5},
        {"double pitch ends early", false, 2.0f, 0.0, 0.6, false, 0.0},
        {"half pitch runs long", false, 0.5f, 0.0, 1.5, true, 0.75},
        {"start time counts", false, 1.0f, 0.75, 0.2, true, 0.95},
        {"start time ends sooner", false, 1.0f, 0.75, 0.3, false, 0.0},
        {"looping from a start time", true, 1.0f, 0.75, 0.5, true, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* s = MakeSource(c.what, second_);
        s->SetLoop(c.loop);
        s->SetPitch(c.pitch);
        // A time set before Play is kept and becomes the starting point, whereas Play on a source
        // that is already playing goes back to 0.
        s->SetTime(c.startAt);
        EXPECT_DOUBLE_EQ(s->time(), c.startAt);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        Seconds(c.elapsed);
        EXPECT_EQ(s->isPlaying(), c.playing);
        EXPECT_NEAR(s->time(), c.time, 1e-6);
        // Each case has its own source, removed before the next one starts; the frame lets the
        // destruction take effect.
        Destroy(&s->gameObject());
        Frames(1);
    }
}

TEST_F(SilentAudioTest, PlayRestartsAndStopResets) {
    AudioSource* s = MakeSource("s", second_);
    s->SetLoop(true);
    s->Play();
    Seconds(0.4);
    s->Play();  // restarts from the beginning
    EXPECT_NEAR(s->time(), 0.0, 1e-9);
    Seconds(0.25);
    EXPECT_NEAR(s->time(), 0.25, 1e-6);
    // Started just before Stop, to show that Stop ends the one-shots along with the clip.
    s->PlayOneShot(second_);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->playingOneShots(), 0);
    EXPECT_DOUBLE_EQ(s->time(), 0.0);
    // Half a second on, the source must still be stopped, even though looping is switched on.
    Seconds(0.5);
    EXPECT_FALSE(s->isPlaying());
}

// The first one-shot runs from 0.1 s to 0.35 s and the second from 0.2 s to 0.45 s. The counts are
// read at 0.2, 0.4 and 0.5 s, giving 2, 1 and 0, and the one-second clip is still playing at the
// last of these.
TEST_F(SilentAudioTest, OneShotsOverlapWithoutCuttingTheClip) {
    AudioClipPtr shortClip = Tone("short", 0.25);
    AudioSource* s = MakeSource("s", second_);
    s->Play();
    Seconds(0.1);
    s->PlayOneShot(shortClip);
    Seconds(0.1);
    s->PlayOneShot(shortClip);
    EXPECT_EQ(s->playingOneShots(), 2);
    EXPECT_NEAR(s->time(), 0.2, 1e-6);  // the clip went on
    Seconds(0.2);                       // the first one-shot is over
    EXPECT_EQ(s->playingOneShots(), 1);
    Seconds(0.1);
    EXPECT_EQ(s->playingOneShots(), 0);
    EXPECT_TRUE(s->isPlaying());

    // One-shots alone keep a source playing, and a source without a clip can play them.
    AudioSource* shots = MakeSource("shots", nullptr);
    shots->PlayOneShot(shortClip, 0.5f);
    EXPECT_TRUE(shots->isPlaying());
    Seconds(0.3);
    EXPECT_FALSE(shots->isPlaying());
}

TEST_F(SilentAudioTest, PauseHoldsThePosition) {
    AudioSource* s = MakeSource("s", second_);
    s->Play();
    Seconds(0.3);
    s->Pause();
    EXPECT_TRUE(s->isPaused());
    // A source paused on its own does not count as playing, while one held by the global pause
    // does, as the next test shows.
    EXPECT_FALSE(s->isPlaying());
    Seconds(2.0);
    EXPECT_NEAR(s->time(), 0.3, 1e-6);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // Play resumes at 0.3 s, so 0.6 s more reaches 0.9 s, and the last 0.2 s runs past the end.
    // The two seconds spent paused count for nothing.
    Seconds(0.6);
    EXPECT_NEAR(s->time(), 0.9, 1e-6);
    Seconds(0.2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(SilentAudioTest, GlobalPauseHoldsEverySourceButThoseThatIgnoreIt) {
    AudioSource* music = MakeSource("music", second_);
    AudioSource* menuClick = MakeSource("click", second_);
    AudioSource* ownPause = MakeSource("own", second_);
    menuClick->ignorePause = true;
    music->Play();
    ownPause->Play();
    // Paused before any frame has passed, so its position has to stay at 0 right through to the
    // end of the test.
    ownPause->Pause();
    Seconds(0.2);

    Audio::Pause();
    EXPECT_TRUE(Audio::IsPaused());
    // Starts during the global pause and still advances the full 0.5 s, because ignorePause is
    // set.
    menuClick->Play();
    AudioSource* late = MakeSource("late", second_);
    late->Play();  // started during the pause: held from the start
    Seconds(0.5);
    EXPECT_NEAR(music->time(), 0.2, 1e-6);
    EXPECT_TRUE(music->isPlaying());  // held, not stopped
    EXPECT_NEAR(late->time(), 0.0, 1e-6);
    EXPECT_NEAR(menuClick->time(), 0.5, 1e-6);

    Audio::Resume();
    // The music goes on from the 0.2 s where it was held and reaches 0.5 s; the late source begins
    // to move here and reaches 0.3 s.
    Seconds(0.3);
    EXPECT_NEAR(music->time(), 0.5, 1e-6);
    EXPECT_NEAR(late->time(), 0.3, 1e-6);
    EXPECT_TRUE(ownPause->isPaused());  // its own pause outlives the global one
    EXPECT_NEAR(ownPause->time(), 0.0, 1e-6);
}

// Sound follows real frame time, so game time standing still must not hold it. Thirty frames are
// half a second, and 31 more make 61, one frame past the end of the clip.
TEST_F(SilentAudioTest, TimeScaleZeroDoesNotStopSound) {
    AudioSource* s = MakeSource("s", second_);
    s->Play();
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5, 1e-6);
    Frames(31);
    EXPECT_FALSE(s->isPlaying());
    Time::SetTimeScale(1.0f);
}

TEST_F(SilentAudioTest, HidingStopsAndShowingPlaysWhenAsked) {
    AudioSource* spark = MakeSource("spark", second_);
    spark->playOnAwake = true;
    EXPECT_FALSE(spark->isPlaying());  // enabled before it had its clip
    // playOnAwake takes effect when a source becomes enabled, so the object is hidden and shown
    // again now that both the clip and the flag are set.
    spark->gameObject().SetActive(false);
    spark->gameObject().SetActive(true);
    EXPECT_TRUE(spark->isPlaying());
    Seconds(0.4);
    spark->gameObject().SetActive(false);
    EXPECT_FALSE(spark->isPlaying());
    spark->gameObject().SetActive(true);
    EXPECT_NEAR(spark->time(), 0.0, 1e-9);  // from the start again

    // Without playOnAwake, a source that was stopped by being disabled stays stopped when it is
    // enabled again.
    AudioSource* plain = MakeSource("plain", second_);
    plain->Play();
    plain->SetEnabled(false);
    EXPECT_FALSE(plain->isPlaying());
    plain->SetEnabled(true);
    EXPECT_FALSE(plain->isPlaying());
    // Cleared so that the count below covers just the one refused Play.
    Log::Clear();
    plain->gameObject().SetActive(false);
    plain->Play();
    EXPECT_FALSE(plain->isPlaying());
    EXPECT_EQ(LinesContaining("cannot play while disabled"), 1u);
}

TEST_F(SilentAudioTest, SettingsAreKeptInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        // Setter and getter are held as member pointers, so one loop can put every setting through
        // the same check.
        void (AudioSource::*set)(float);
        float (AudioSource::*get)() const;
        float input;
        float expected;
    };
    // Numbers outside the range go to its nearer end, so pitch 0 becomes 0.01 and 50 becomes 10.
    // NaN has no nearer end and falls back to a value that depends on the setting: 0 for volume, 1
    // for pitch, 500 for the maximum distance.
    const Case cases[] = {
        {"volume above 1", &AudioSource::SetVolume, &AudioSource::volume, 1.7f, 1.0f},
        {"volume below 0", &AudioSource::SetVolume, &AudioSource::volume, -0.2f, 0.0f},
        {"volume NaN", &AudioSource::SetVolume, &AudioSource::volume, nan, 0.0f},
        {"volume kept", &AudioSource::SetVolume, &AudioSource::volume, 0.3f, 0.3f},
        {"pitch zero", &AudioSource::SetPitch, &AudioSource::pitch, 0.0f, 0.01f},
        {"pitch huge", &AudioSource::SetPitch, &AudioSource::pitch, 50.0f, 10.0f},
        {"pitch NaN", &AudioSource::SetPitch, &AudioSource::pitch, nan, 1.0f},
        {"blend above 1", &AudioSource::SetSpatialBlend, &AudioSource::spatialBlend, 3.0f, 1.0f},
        {"min distance negative", &AudioSource::SetMinDistance, &AudioSource::minDistance, -4.0f, 0.01f},
        {"max distance NaN", &AudioSource::SetMaxDistance, &AudioSource::maxDistance, nan, 500.0f},
        {"doppler above 5", &AudioSource::SetDopplerLevel, &AudioSource::dopplerLevel, 9.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* s = MakeSource(c.what, second_);
        (s->*c.set)(c.input);
        EXPECT_FLOAT_EQ((s->*c.get)(), c.expected);
    }
    EXPECT_GE(LinesContaining("not a number"), 2u);

    // The master volume has the same range as a source's volume but a different answer to NaN: 1
    // here, 0 there.
    for (auto [input, expected] :
         std::vector<std::pair<float, float>>{{0.4f, 0.4f}, {-1, 0}, {2, 1}, {nan, 1}}) {
        Audio::SetMasterVolume(input);
        EXPECT_FLOAT_EQ(Audio::MasterVolume(), expected);
    }
}

TEST_F(SilentAudioTest, BadClipsAreRefusedWithOneLineEach) {
    Log::Clear();
    AudioSource* none = MakeSource("none", nullptr);
    none->Play();
    // Asked a second time on purpose: the refusal is logged once for the source, so a Play
    // repeated every frame does not flood the log.
    none->Play();
    none->PlayOneShot(nullptr);
    EXPECT_FALSE(none->isPlaying());
    EXPECT_EQ(LinesContaining("has no clip"), 1u);
    EXPECT_EQ(LinesContaining("no clip to play once"), 1u);

    // A clip without samples is a separate case from no clip at all, with its own message that
    // names the clip.
    AudioSource* empty = MakeSource("empty", AudioClip::FromFloat("nothing", {}, 8000));
    empty->Play();
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_EQ(LinesContaining("\"nothing\" is empty"), 1u);
}

TEST_F(SilentAudioTest, SeekingWhilePlayingMovesThePosition) {
    AudioSource* s = MakeSource("s", second_);
    s->Play();
    Seconds(0.1);
    // The jump replaces the 0.1 s already played, so another 0.1 s leads to 0.9 s.
    s->SetTime(0.8);
    Seconds(0.1);
    EXPECT_NEAR(s->time(), 0.9, 1e-6);
    s->SetTime(5.0);  // past the end of a clip that does not loop: it is over
    Frames(1);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
