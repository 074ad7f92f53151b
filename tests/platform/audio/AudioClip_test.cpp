/*
 * Checks what a clip does with the samples it is given: bad values are repaired and logged, an
 * unusable rate is replaced, and 16-bit data converts both ways. A deferred clip gets its samples
 * from a function on first read and puts them through the same repair. The clips are used
 * directly, with no engine running.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

using namespace engine;

namespace {

TEST(AudioClipTest, LengthAndSamplesAsGiven) {
    auto clip = AudioClip::FromFloat("c", std::vector<float>(22050, 0.25f), 44100);
    EXPECT_EQ(clip->name(), "c");
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->sampleCount(), 22050u);
    // 22050 samples at 44100 per second last half a second.
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_NE(clip->id(), AudioClip::FromFloat("d", {}, 8000)->id());
}

TEST(AudioClipTest, BadSamplesAreRepairedAndLogged) {
    Log::Clear();
    const float inf = std::numeric_limits<float>::infinity();
    auto clip = AudioClip::FromFloat(
        "bad", {0.5f, std::numeric_limits<float>::quiet_NaN(), 1.5f, -inf, -2.0f, -0.25f}, 44100);
    // NaN and infinity become 0, while finite values beyond the range are clamped to its nearer
    // end. That changes four of the six samples, the number the log line must give.
    const std::vector<float> expected{0.5f, 0.0f, 1.0f, 0.0f, -1.0f, -0.25f};
    ASSERT_EQ(clip->sampleCount(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(clip->samples()[i], expected[i]) << i;
    EXPECT_TRUE(Log::Contains("4 samples were not finite or outside -1..1"));
}

TEST(AudioClipTest, SampleRateOutOfRangeFallsBack) {
    // Rates that are too low or too high are replaced by 44100, not clamped to the nearest limit.
    for (int rate : {0, -5, 1000, 1000000}) {
        auto clip = AudioClip::FromFloat("r", std::vector<float>(441), rate);
        EXPECT_EQ(clip->frequency(), 44100) << rate;
    }
    EXPECT_EQ(AudioClip::FromFloat("ok", {}, 22050)->frequency(), 22050);
}

TEST(AudioClipTest, Int16ConversionRoundTrips) {
    const std::vector<std::int16_t> pcm{0, 32767, -32768, 16384, -1, 1234};
    auto clip = AudioClip::FromInt16("pcm", pcm, 22050);
    // -32768 maps to exactly -1, but 32767 falls just short of 1, hence the tolerance on the next
    // check.
    EXPECT_FLOAT_EQ(clip->samples()[2], -1.0f);
    EXPECT_NEAR(clip->samples()[1], 1.0f, 1e-4);
    const std::vector<std::int16_t> back = clip->ToInt16();
    ASSERT_EQ(back.size(), pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) EXPECT_NEAR(back[i], pcm[i], 1) << i;
}

}  // namespace

// A deferred clip tells its length at once and makes its samples on the first read, only once;
// made samples are repaired, and a maker that gets the length wrong is fitted and logged.
TEST(AudioClipTest, DeferredClipMakesItsSamplesOnFirstRead) {
    struct Case {
        std::vector<float> made;
        std::vector<float> expect;
        const char* logged;  // "" for nothing
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{0.1f, -0.2f, 0.3f}, {0.1f, -0.2f, 0.3f}, ""},
        {{0.1f, nan, 2.0f}, {0.1f, 0.0f, 1.0f}, "2 samples were not finite"},
        {{0.1f}, {0.1f, 0.0f, 0.0f}, "made 1 samples instead of 3"},
        {{0.1f, 0.2f, 0.3f, 0.4f}, {0.1f, 0.2f, 0.3f}, "made 4 samples instead of 3"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        int calls = 0;
        // Length comes from the declared count and rate alone, 3 / 10000 s, so the maker need not
        // run for it.
        auto clip = AudioClip::Deferred("later", 3, 10000, [&] {
            ++calls;
            return c.made;
        });
        EXPECT_EQ(clip->sampleCount(), 3u);
        EXPECT_DOUBLE_EQ(clip->length(), 0.0003);
        EXPECT_EQ(calls, 0);
        auto s = clip->samples();
        EXPECT_EQ(std::vector<float>(s.begin(), s.end()), c.expect);
        // A second read through another method must reuse the samples already made; the call count
        // stays at 1.
        EXPECT_EQ(clip->ToInt16().size(), 3u);
        EXPECT_EQ(calls, 1);
        if (*c.logged) {
            EXPECT_TRUE(Log::Contains(c.logged)) << c.logged;
        }
    }
}
