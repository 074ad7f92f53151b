#pragma once
#include <memory>

#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace engine {

// The renderer's GL objects, made once a context exists: programs, the off-screen back buffer,
// the multisampled scene target and the sun's shadow map. Dropped with the context when it is
// released and made whole again in the next one, so what belongs to one context lives here (or,
// like Mesh and Texture, keeps the generation of its names and makes them again when it changes).
class RenderDevice {
  public:
    explicit RenderDevice(bool gles);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    bool valid() const { return standard.valid() && sky.valid() && depth.valid(); }

    // A square depth texture with comparison sampling; size 0 shrinks it to 1x1 (no shadows).
    void EnsureShadowMap(int size);
    unsigned shadowFbo() const { return shadowFbo_; }
    unsigned shadowTexture() const { return shadowTex_; }
    int shadowSize() const { return shadowSize_; }

    Shader standard;
    Shader sky;
    Shader depth;
    unsigned emptyVao = 0;  // for draws that make their vertices in the shader
    RenderTarget backBuffer;
    RenderTarget msaa;

  private:
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = -1;
    unsigned generation_ = 0;
};

}  // namespace engine
