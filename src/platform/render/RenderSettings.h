#pragma once
#include "platform/math/Math.h"

namespace engine {

// Scene-wide look: ambient light, distance fog and the sky gradient (fog fades into the horizon).
struct RenderSettings {
    static Vec3 Hex(unsigned rgb) {
        return Vec3(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f);
    }

    Vec3 ambientColor{0.55f, 0.6f, 0.7f};
    float ambientIntensity = 0.55f;

    bool fog = true;
    Vec3 fogColor = Hex(0xCFE8F7);
    float fogStart = 120.0f;  // metres from the camera: linear fog from start to end
    float fogEnd = 600.0f;

    Vec3 skyZenith = Hex(0x4A90D9);
    Vec3 skyHorizon = Hex(0xCFE8F7);
    Vec3 skyGround = Hex(0xB8D3C4);  // below the horizon

    // Used when the scene has no Light.
    Vec3 sunDirection = glm::normalize(Vec3(-0.4f, -0.8f, 0.45f));
    Vec3 sunColor{1.0f, 0.96f, 0.88f};
    float sunIntensity = 1.0f;
};

}  // namespace engine
