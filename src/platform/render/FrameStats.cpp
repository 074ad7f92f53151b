/*
 * Keeps frame times in a ring for percentiles, while the frame count and draw call sum run on
 * since the last reset.
 */
#include "platform/render/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameStats::AddFrame(double seconds, int drawCalls) {
    if (times_.size() < window_)
        times_.push_back(seconds);
    else
        times_[next_] = seconds;
    // Also advances while the ring is filling, so it is back at 0, the oldest entry, once the ring
    // is full.
    next_ = (next_ + 1) % window_;
    ++count_;
    drawCallSum_ += drawCalls;
    lastDrawCalls_ = drawCalls;
}

void FrameStats::Reset() {
    times_.clear();
    next_ = 0;
    count_ = 0;
    drawCallSum_ = 0;
    lastDrawCalls_ = 0;
}

double FrameStats::Percentile(double p) const {
    if (times_.empty()) return 0.0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank.
    auto rank = static_cast<std::size_t>(std::ceil(std::clamp(p, 0.0, 1.0) * sorted.size()));
    // With four samples, p = 0.5 gives rank 2 and so index 1; p = 0 gives rank 0, raised to 1 for
    // the smallest.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace engine
