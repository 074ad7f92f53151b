#pragma once
#include <map>
#include <memory>

#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace engine {

// What a draw asks of the standard program; each bit is one define of its source, so a program
// holds only the code its draws run.
namespace standard_features {
inline constexpr unsigned kTexture = 1u << 0;   // multiply by the material's texture
inline constexpr unsigned kRound = 1u << 1;     // round soft-edged sprite (particles)
inline constexpr unsigned kLit = 1u << 2;       // sun and ambient light (else unlit)
inline constexpr unsigned kGloss = 1u << 3;     // sun highlight (lit only)
inline constexpr unsigned kFog = 1u << 4;       // distance fog
inline constexpr unsigned kAdditive = 1u << 5;  // fog fades added light out instead of blending
inline constexpr unsigned kShadows = 1u << 6;   // sun shadows from the shadow map (lit only)
inline constexpr unsigned kTwoSided = 1u << 7;  // lit from whichever side is seen (lit only)
// Shadow taps each side (0: one filtered tap) sit above the feature bits.
inline constexpr unsigned kKernelShift = 8;
}  // namespace standard_features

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

    bool valid() const { return standardValid_ && sky.valid() && depth.valid(); }

    // The standard program for a set of standard_features bits (and, with kShadows, the shadow
    // taps each side), built the first time a draw asks for it and kept with the device.
    Shader& Standard(unsigned features, int shadowKernel = 0);

    // A square depth texture with comparison sampling; size 0 shrinks it to 1x1 (no shadows).
    void EnsureShadowMap(int size);
    unsigned shadowFbo() const { return shadowFbo_; }
    unsigned shadowTexture() const { return shadowTex_; }
    int shadowSize() const { return shadowSize_; }

    Shader sky;
    Shader depth;
    unsigned emptyVao = 0;  // for draws that make their vertices in the shader
    RenderTarget backBuffer;
    RenderTarget msaa;

  private:
    bool gles_;
    std::map<unsigned, std::unique_ptr<Shader>> standard_;
    bool standardValid_ = false;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = -1;
    unsigned generation_ = 0;
};

}  // namespace engine
