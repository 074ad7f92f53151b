/*
 * Feeds frame times and draw-call counts into a FrameStats and checks the figures read back, first
 * for known sets of frames, then with a small window that overflows.
 */
#include "platform/render/FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::FrameStats;

TEST(FrameStats, MedianAndNinetyNinthPercentileOfKnownFrames) {
    struct Case {
        const char* name;
        std::vector<double> frames;
        double median, p99;
    };
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i / 1000.0);
    std::vector<double> spikes(200, 0.016);
    spikes[10] = spikes[90] = spikes[150] = 0.1;  // over 1 % of the frames: the 99th percentile sees them
    // The percentiles are recorded frames, not blends of two: in the sorted ramp of 100 the median
    // is the 50th, 0.05, and the 99th percentile the 99th, 0.099.
    const Case cases[] = {{"empty", {}, 0, 0},
                          {"one", {0.02}, 0.02, 0.02},
                          {"ramp", hundred, 0.05, 0.099},
                          {"hitches", spikes, 0.016, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStats s;
        for (double f : c.frames) s.AddFrame(f, 3);
        EXPECT_DOUBLE_EQ(s.MedianFrameTime(), c.median);
        EXPECT_DOUBLE_EQ(s.Percentile99FrameTime(), c.p99);
        EXPECT_EQ(s.frames(), c.frames.size());
    }
}

TEST(FrameStats, KeepsOnlyTheRecentWindowAndCountsDrawCalls) {
    FrameStats s(10);
    for (int i = 0; i < 10; ++i) s.AddFrame(1.0, 100);  // old slow frames roll out
    for (int i = 0; i < 10; ++i) s.AddFrame(0.01, 20);
    EXPECT_DOUBLE_EQ(s.Percentile99FrameTime(), 0.01);
    EXPECT_EQ(s.frames(), 20u);
    EXPECT_EQ(s.lastDrawCalls(), 20);
    // The percentiles see only the last 10 frames, but the count and this average take in all 20:
    // (10 * 100 + 10 * 20) / 20 = 60.
    EXPECT_DOUBLE_EQ(s.averageDrawCalls(), 60.0);
    s.Reset();
    EXPECT_EQ(s.frames(), 0u);
    EXPECT_DOUBLE_EQ(s.MedianFrameTime(), 0.0);
}

}  // namespace
