/*
 * Keeps keys in time order and interpolates between the two around the requested time. The
 * constructor and AddKey both maintain that order, which the binary search in Evaluate depends on.
 * Linear and Flat only choose slopes, then go through the constructor.
 */
#include "platform/math/ResponseCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

ResponseCurve::ResponseCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

void ResponseCurve::AddKey(Key key) {
    // A key with an already used time goes after the existing ones, matching the constructor's
    // stable sort.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys_.insert(it, key);
}

float ResponseCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN compares false with everything and would index past the keys: it reads as the first key.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The early returns leave time strictly between the first and last keys, so the result is
    // neither begin nor end and it - 1 is valid.
    auto it =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& k1 = *it;
    const Key& k0 = *(it - 1);
    float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.value;
    float s = (time - k0.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Linear(0, 0, 2, 4) at time 1 has s = 0.5 and slopes of 2: 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * k0.value + h10 * span * k0.outSlope + h01 * k1.value + h11 * span * k1.inSlope;
}

ResponseCurve ResponseCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return ResponseCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

ResponseCurve ResponseCurve::Flat(std::vector<std::pair<float, float>> points) {
    std::vector<Key> keys;
    keys.reserve(points.size());
    for (auto [t, v] : points) keys.push_back({t, v, 0.0f, 0.0f});
    return ResponseCurve(std::move(keys));
}

}  // namespace engine
