#pragma once
// Comparing two pictures of the same size, RGBA8 rows one after another.
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testing_support {

// Pixels with a channel further apart than `tolerance` (0..255); -1 when the sizes differ.
inline int DifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                           int tolerance = 0) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        for (std::size_t c = 0; c < 4; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > tolerance) {
                ++n;
                break;
            }
    return n;
}

}  // namespace testing_support
