// The synthesised clips: sane levels, the lengths they are made for, clean loop seams and ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/audio/EngineSounds.h"
#include "content/audio/SoundLibrary.h"
#include "platform/log/Log.h"

using content::SoundLibrary;

namespace {

struct Expected {
    const char* name;
    double minSeconds, maxSeconds;
};
// Loops are exact: engine and skid one second, music whole bars.
const Expected kExpected[] = {
    {"EngineLowAccel", 1.0, 1.0},
    {"EngineLowDecel", 1.0, 1.0},
    {"EngineHighAccel", 1.0, 1.0},
    {"EngineHighDecel", 1.0, 1.0},
    {"Skid", 1.0, 1.0},
    {"Scrape", 0.3, 1.5},
    {"ExhaustPop", 0.1, 0.5},
    {"Click", 0.02, 0.1},
    {"Refusal", 0.2, 0.6},
    {"Coins", 0.3, 1.2},
    {"Purchase", 0.4, 1.5},
    {"Upgrade", 0.4, 1.5},
    {"Star", 0.3, 1.0},
    {"Firework", 0.8, 2.5},
    {"Alarm", 1.0, 1.0},
    {"Slide", 0.15, 0.6},
    {"MenuTheme", 16.0, 16.0},
    {"RaceIntro", 60.0 / 140 * 16, 60.0 / 140 * 16},
};

double Rms(std::span<const float> s) {
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return std::sqrt(sum / std::max<std::size_t>(s.size(), 1));
}

// Amplitude of the `hz` component (one DFT bin; the clips are whole seconds long).
double Amplitude(std::span<const float> s, int rate, double hz) {
    const double w = 2.0 * 3.14159265358979 * hz / rate;
    double re = 0, im = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        re += s[i] * std::cos(w * i);
        im -= s[i] * std::sin(w * i);
    }
    return 2.0 * std::hypot(re, im) / s.size();
}

TEST(SoundLibraryTest, EveryClipIsMadeWithSaneLevelsAndLength) {
    SoundLibrary::Clear();
    engine::Log::Clear();
    ASSERT_EQ(SoundLibrary::Entries().size(), std::size(kExpected));
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        auto clip = SoundLibrary::Get(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), e.name);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GE(clip->length(), e.minSeconds - 1e-4);
        EXPECT_LE(clip->length(), e.maxSeconds + 1e-4);
        float peak = 0;
        bool finite = true;
        for (float x : clip->samples()) {
            finite = finite && std::isfinite(x);
            peak = std::max(peak, std::abs(x));
        }
        EXPECT_TRUE(finite);
        EXPECT_GE(peak, 0.3f);   // clearly audible
        EXPECT_LE(peak, 0.95f);  // with headroom, never clipping
        EXPECT_GT(Rms(clip->samples()), 0.02);
        // The length told before the sound was made is the length it was made with.
        EXPECT_FALSE(engine::Log::Contains("samples instead of"));
    }
}

TEST(SoundLibraryTest, LoopsJoinSmoothlyAndOneShotsStartAndEndAtRest) {
    for (const auto& entry : SoundLibrary::Entries()) {
        SCOPED_TRACE(std::string(entry.name));
        auto clip = SoundLibrary::Get(entry.name);
        const auto s = clip->samples();
        const std::size_t n = s.size();
        ASSERT_GT(n, 16u);
        if (!entry.loops) {
            EXPECT_LT(std::abs(s.front()), 0.01f);
            EXPECT_LT(std::abs(s.back()), 0.01f);
            continue;
        }
        // Going from the last sample to the first must be no bigger a step, and no sharper a
        // bend, than anywhere inside the clip (a kink clicks as well as a jump).
        double step = 0, bend = 0;
        for (std::size_t i = 1; i < n; ++i) step = std::max<double>(step, std::abs(s[i] - s[i - 1]));
        for (std::size_t i = 2; i < n; ++i)
            bend = std::max<double>(bend, std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
        EXPECT_LE(std::abs(s[0] - s[n - 1]), step);
        EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), bend);
        EXPECT_LE(std::abs(s[1] - 2 * s[0] + s[n - 1]), bend);
    }
}

TEST(SoundLibraryTest, EngineLoopsSitOnTheirFiringFrequency) {
    struct Case {
        const char* name;
        int firingHz;
    };
    const Case cases[] = {{"EngineLowAccel", content::kLowFiringHz},
                          {"EngineLowDecel", content::kLowFiringHz},
                          {"EngineHighAccel", content::kHighFiringHz},
                          {"EngineHighDecel", content::kHighFiringHz}};
    // The truck plays the high loops at a quarter of the low loops' pitch: they must match then.
    EXPECT_EQ(content::kHighFiringHz, 4 * content::kLowFiringHz);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = SoundLibrary::Get(c.name);
        const double fundamental = Amplitude(clip->samples(), clip->frequency(), c.firingHz);
        // Strongest of all components from 10 Hz to four times the firing frequency...
        for (int hz = 10; hz <= 4 * c.firingHz; ++hz) {
            if (hz == c.firingHz) continue;
            ASSERT_LT(Amplitude(clip->samples(), clip->frequency(), hz), fundamental) << hz << " Hz";
        }
        // ...and it fills its own bin: a loop of whole cycles leaks next to nothing into the
        // neighbouring ones (a fractional count would leak a third of it or more).
        for (int side : {-1, 1})
            EXPECT_LT(Amplitude(clip->samples(), clip->frequency(), c.firingHz + side), 0.1 * fundamental);
    }
    // Off throttle is the quieter, duller pair.
    EXPECT_GT(Rms(SoundLibrary::Get("EngineLowAccel")->samples()),
              Rms(SoundLibrary::Get("EngineLowDecel")->samples()));
    EXPECT_GT(Rms(SoundLibrary::Get("EngineHighAccel")->samples()),
              Rms(SoundLibrary::Get("EngineHighDecel")->samples()));
}

// Low revs: a V8's two banks beat against each other once per engine cycle (eight firings), so
// the firing tone carries sidebands an eighth of it away. High revs: smooth, with a bright band
// of upper harmonics, the howl.
TEST(SoundLibraryTest, LowLoopsBurbleLikeAVEightAndHighLoopsHowl) {
    auto share = [](const char* name, double hz, int firing) {
        auto clip = SoundLibrary::Get(name);
        return Amplitude(clip->samples(), clip->frequency(), hz) /
               Amplitude(clip->samples(), clip->frequency(), firing);
    };
    auto beat = [&](const char* name, int firing) {
        return std::max(share(name, firing - firing / 8.0, firing),
                        share(name, firing + firing / 8.0, firing));
    };
    const int lo = content::kLowFiringHz, hi = content::kHighFiringHz;
    for (const char* low : {"EngineLowAccel", "EngineLowDecel"}) {
        SCOPED_TRACE(low);
        EXPECT_GT(beat(low, lo), 0.05);
        for (const char* high : {"EngineHighAccel", "EngineHighDecel"})
            EXPECT_GT(beat(low, lo), 3 * beat(high, hi));
    }
    // The howl: the 6th to 8th harmonics stand out on the gas at high revs, not at low revs.
    auto band = [&](const char* name, int firing) {
        return share(name, 6.0 * firing, firing) + share(name, 7.0 * firing, firing) +
               share(name, 8.0 * firing, firing);
    };
    EXPECT_GT(band("EngineHighAccel", hi), 1.0);
    EXPECT_GT(band("EngineHighAccel", hi), 2 * band("EngineLowAccel", lo));
}

TEST(SoundLibraryTest, ClipsAreMadeOnceAndTheSameEveryTime) {
    auto first = SoundLibrary::Get("Firework");
    EXPECT_EQ(SoundLibrary::Get("Firework"), first);  // cached
    const std::vector<float> before(first->samples().begin(), first->samples().end());
    SoundLibrary::Clear();
    auto again = SoundLibrary::Get("Firework");
    EXPECT_NE(again, first);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), again->samples().begin(), again->samples().end()));
}

TEST(SoundLibraryTest, UnknownNameGivesSilenceAndALogLine) {
    engine::Log::Clear();
    auto clip = SoundLibrary::Get("Trumpet");
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->sampleCount(), 0u);
    EXPECT_TRUE(std::all_of(clip->samples().begin(), clip->samples().end(), [](float x) { return x == 0; }));
    EXPECT_TRUE(engine::Log::Contains("Sound \"Trumpet\" does not exist"));
    EXPECT_FALSE(SoundLibrary::Loops("Trumpet"));
    EXPECT_TRUE(SoundLibrary::Loops("MenuTheme"));
}

}  // namespace
