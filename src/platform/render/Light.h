#pragma once
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

// The sun: a directional light shining along its object's forward axis. The first enabled one
// lights the scene; without one the render settings' default sun does.
class Light : public Component {
  public:
    Vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    bool shadows = true;

    Vec3 direction() const;  // where the light travels (the object's forward)

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
