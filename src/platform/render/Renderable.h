#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Bounds.h"

namespace engine {

class Mesh;
class Material;

// One mesh to draw with one material.
struct DrawItem {
    Mesh* mesh = nullptr;
    Material* material = nullptr;
    Mat4 model{1.0f};
    Bounds worldBounds;
    bool castShadows = true;
};

// What a camera needs to tell renderables (billboards face it).
struct ViewInfo {
    Vec3 position{0.0f};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
    // Pixels one metre covers one metre from the eye (or anywhere, in an orthographic view); 0
    // where no picture is seen (the shadow pass), so nothing counts as small there.
    float pixelsPerMetre = 0.0f;
    bool orthographic = false;

    // How many pixels a metre shows at the nearest point of a sphere around `centre`.
    float PixelsPerMetre(const Vec3& centre, float radius) const;
};

// Anything the renderer draws (meshes, particles, trails). It is drawn while enabled and its
// object is active: hiding an object hides what it draws.
class Renderable : public Component {
  public:
    // Adds what to draw for this view.
    virtual void Collect(std::vector<DrawItem>& out, const ViewInfo& view) = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
