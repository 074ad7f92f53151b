/*
 * Creates and owns the GL objects that live as long as one context. The constructor needs that
 * context to be current; it builds the sky and depth programs, one common standard program and a
 * 1x1 shadow map. Further standard programs are compiled on first request and cached by key, and
 * the shadow map is rebuilt when its size changes.
 */
#include "platform/render/RenderDevice.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/render/GL.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Window.h"

namespace engine {

// sky and depth take the parameter, because gles_ is declared after them and is not set yet when
// they are built.
RenderDevice::RenderDevice(bool gles)
    : sky("sky", shaders::kSky, gles),
      depth("depth", shaders::kDepth, gles),
      gles_(gles),
      generation_(Window::contextGeneration()) {
    glGenVertexArrays(1, &emptyVao);
    // The most common surface is built at once, so a broken program shows at start-up.
    standardValid_ = Standard(standard_features::kLit | standard_features::kFog).valid();
    EnsureShadowMap(0);
}

Shader& RenderDevice::Standard(unsigned features, int shadowKernel) {
    using namespace standard_features;
    // Without shadows the tap count has no effect, so it is zeroed to keep one program from being
    // built under several keys.
    if (!(features & kShadows)) shadowKernel = 0;
    // Lit, fog and shadows (4 + 16 + 64) with one tap each side give 84 + 256 = 340. Feature bits
    // must stay below kKernelShift.
    const unsigned key = features | (static_cast<unsigned>(std::clamp(shadowKernel, 0, 3)) << kKernelShift);
    auto found = standard_.find(key);
    if (found != standard_.end()) return *found->second;
    std::string defines;
    for (auto [bit, name] : {std::pair{kTexture, "TEXTURE"},
                             {kRound, "ROUND"},
                             {kLit, "LIT"},
                             {kGloss, "GLOSS"},
                             {kFog, "FOG"},
                             {kAdditive, "ADDITIVE"},
                             {kShadows, "SHADOWS"},
                             {kTwoSided, "TWO_SIDED"}})
        if (features & bit) defines += std::string("#define ") + name + "\n";
    defines += "#define SHADOW_KERNEL " + std::to_string(key >> kKernelShift) + "\n";
    auto shader = std::make_unique<Shader>("standard", shaders::kStandard, gles_, defines);
    shader->Use();
    shader->Set("uTexture", 0);
    shader->Set("uShadowMap", 1);
    return *standard_.emplace(key, std::move(shader)).first->second;
}

RenderDevice::~RenderDevice() {
    // GL names mean nothing outside their own context; in a later one the same numbers could
    // belong to other objects.
    if (!Window::ContextAlive(generation_)) return;
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
}

void RenderDevice::EnsureShadowMap(int size) {
    size = std::max(size, 1);
    // shadowSize_ starts at -1, so the first call always builds.
    if (size == shadowSize_) return;
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    shadowSize_ = size;
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    GLenum none = GL_NONE;
    // Depth is the only attachment, so colour drawing and reading are switched off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Shadow map of " + std::to_string(size) + " texels is incomplete");
    // Leaves the default framebuffer bound, not the caller's earlier one.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
