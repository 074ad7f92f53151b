#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

QualitySettings QualitySettings::ForLevel(int level) {
    level = std::clamp(level, 0, 2);
    switch (level) {
        // The shadow square is 90 m (level 1) or 120 m (level 2) wide: 512 and 1024 texels keep
        // its texels near 12 cm, which the filtered taps soften, and a software rasteriser
        // (and a phone) fills a quarter of the 2048-texel map's pixels. Multisampling costs
        // its samples on every pixel of the frame, so the top level takes two, not four.
        case 0:
            return {0, 0, 0, 0, 350.0f, 400};
        case 1:
            return {1, 512, 0, 0, 700.0f, 1200};
        default:
            return {2, 1024, 1, 2, 1200.0f, 3000};
    }
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    std::string lower(glRenderer);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace engine
