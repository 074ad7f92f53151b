#include "platform/render/QualitySettings.h"

#include <algorithm>

namespace engine {

QualitySettings QualitySettings::ForLevel(int level) {
    level = std::clamp(level, 0, 2);
    switch (level) {
        case 0:
            return {0, 0, 0, 0, 350.0f, 400};
        case 1:
            return {1, 1024, 0, 2, 700.0f, 1200};
        default:
            return {2, 2048, 1, 4, 1200.0f, 3000};
    }
}

}  // namespace engine
