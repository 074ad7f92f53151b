#pragma once
#include "platform/core/Component.h"

namespace engine {

// The ears of the scene, usually on the active camera. The audio device follows the most
// recently enabled listener each frame (position, facing and motion).
class AudioListener : public Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
