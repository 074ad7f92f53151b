// The fast approximations the sounds are made with stay close to the real functions.
#include <gtest/gtest.h>

#include <cmath>

#include "content/audio/Synth.h"

namespace synth = content::synth;

namespace {

TEST(SynthTest, TableSineFollowsTheSine) {
    double worst = 0;
    for (double cycles = -3.0; cycles <= 3.0; cycles += 0.000731)
        worst = std::max(worst, std::abs(synth::Sine(cycles) - std::sin(6.283185307179586 * cycles)));
    EXPECT_LT(worst, 1e-5);
    // A million whole cycles and a quarter: the sine of a quarter turn is 1, so a lookup that lost
    // the fraction of a large phase would miss it.
    EXPECT_NEAR(synth::Sine(1e6 + 0.25), 1.0, 1e-4);  // long phases stay accurate
}

TEST(SynthTest, FastExpFollowsExp) {
    for (float x = -60.0f; x <= 10.0f; x += 0.0371f) {
        const double exact = std::exp(double(x));
        // The tolerance scales with the value, since the results run from about 1e-26 at -60 to
        // about 22000 at 10 and one fixed margin could not suit both ends.
        EXPECT_NEAR(synth::FastExp(x), exact, exact * 1.5e-4) << x;
    }
    EXPECT_EQ(synth::FastExp(-1000.0f), 0.0f);
    EXPECT_TRUE(std::isfinite(synth::FastExp(1000.0f)));
}

TEST(SynthTest, LoopBufferWrapsNotesRoundTheEnd) {
    synth::LoopBuffer buffer(100);
    const std::vector<float> note(30, 1.0f);
    // Thirty samples from 80 cover 80 to 99 and wrap to 0 to 9. Both notes land there at half
    // gain, so the sum is 1.0 only if Mix adds instead of overwriting.
    buffer.Mix(80, note, 0.5f);
    buffer.Mix(180, note, 0.5f);  // starts past the end: lands at 80 as well
    const std::vector<float> out = buffer.Take();
    for (std::size_t i = 0; i < 100; ++i) {
        const bool covered = i >= 80 || i < 10;
        EXPECT_FLOAT_EQ(out[i], covered ? 1.0f : 0.0f) << i;
    }
}

TEST(SynthTest, LoopedNoiseJoinsLikeItsOtherSamples) {
    const std::vector<float> n = synth::LoopedNoise(4410, 800.0f, 5u);
    double steps = 0;
    for (std::size_t i = 1; i < n.size(); ++i) steps += std::abs(n[i] - n[i - 1]);
    const double mean = steps / (n.size() - 1);
    EXPECT_LT(std::abs(n.front() - n.back()), 4 * mean);
    EXPECT_NE(synth::LoopedNoise(4410, 800.0f, 6u), n);  // the seed matters
    EXPECT_EQ(synth::LoopedNoise(4410, 800.0f, 5u), n);
}

}  // namespace
