#pragma once
#include <vector>

namespace engine {

// A curve through keys (time, value, in-slope, out-slope), cubic Hermite between neighbouring
// keys with the slopes scaled by the span; the end values hold outside the keys.
class ResponseCurve {
  public:
    struct Key {
        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;
    };

    ResponseCurve() = default;
    explicit ResponseCurve(std::vector<Key> keys);  // keys are sorted by time

    float Evaluate(float time) const;  // 0 for a curve without keys
    void AddKey(Key key);
    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // A straight line from (t0, v0) to (t1, v1).
    static ResponseCurve Linear(float t0, float v0, float t1, float v1);
    // Keys with zero slopes at each point (flat at every key).
    static ResponseCurve Flat(std::vector<std::pair<float, float>> points);

  private:
    std::vector<Key> keys_;
};

}  // namespace engine
