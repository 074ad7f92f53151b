#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

// A view into the scene from its object's transform: looking along +z with +y up, x to the right
// (left-handed view and projection). Cameras draw in order of `depth`, each into its `rect` of
// the screen (normalised, origin bottom left), showing objects whose layer is in `cullingMask`.
class Camera : public Component {
  public:
    enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    Vec4 rect{0, 0, 1, 1};  // x, y, width, height in 0..1
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xffffffffu;
    bool orthographic = false;
    float orthographicSize = 10.0f;  // half the view height when orthographic (minimap)

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // Aspect of this camera's rect on a target of the given pixel size.
    float AspectFor(int targetWidth, int targetHeight) const;

    // World point → (x, y) in 0..1 across this camera's rect (origin bottom left), z the distance
    // in front of the camera (negative behind). Uses the renderer's current target size.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToViewportPoint(const Vec3& world, float aspect) const;

    // The first enabled camera tagged "MainCamera", else the enabled camera of lowest depth.
    static Camera* main();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
