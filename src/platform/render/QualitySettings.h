#pragma once

#include <string_view>

namespace engine {

// What each graphics quality level (0 lowest … 2) buys.
struct QualitySettings {
    int level = 2;
    int shadowMapSize = 1024;  // 0: no shadows
    int shadowSoftness = 1;    // filtered shadow taps each side (0: one bilinear tap)
    int msaaSamples = 2;       // 0: no anti-aliasing
    float drawDistance = 1200.0f;
    int particleBudget = 3000;  // live particles across every emitter

    static QualitySettings ForLevel(int level);
};

// True when the GL renderer string names a rasteriser that runs on the processor (llvmpipe,
// softpipe, SwiftShader...). Multisampling there multiplies the per-pixel work of the whole
// frame, so the renderer draws without it whatever the level asks.
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace engine
