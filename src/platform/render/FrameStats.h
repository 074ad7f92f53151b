#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// Frame times over the last frames (a ring) and draw calls, for reports.
class FrameStats {
  public:
    explicit FrameStats(std::size_t window = 1000) : window_(window) {}

    void AddFrame(double seconds, int drawCalls);
    void Reset();

    std::size_t frames() const { return count_; }  // frames seen since the reset
    double MedianFrameTime() const { return Percentile(0.5); }
    double Percentile99FrameTime() const { return Percentile(0.99); }
    double Percentile(double p) const;  // seconds, over the window; 0 when empty
    int lastDrawCalls() const { return lastDrawCalls_; }
    double averageDrawCalls() const { return count_ ? static_cast<double>(drawCallSum_) / count_ : 0.0; }

  private:
    std::size_t window_;
    std::vector<double> times_;
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    long long drawCallSum_ = 0;
    int lastDrawCalls_ = 0;
};

}  // namespace engine
