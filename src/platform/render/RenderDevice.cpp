#include "platform/render/RenderDevice.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/GL.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Window.h"

namespace engine {

RenderDevice::RenderDevice(bool gles)
    : standard("standard", shaders::kStandard, gles),
      sky("sky", shaders::kSky, gles),
      depth("depth", shaders::kDepth, gles),
      generation_(Window::contextGeneration()) {
    glGenVertexArrays(1, &emptyVao);
    standard.Use();
    standard.Set("uTexture", 0);
    standard.Set("uShadowMap", 1);
    EnsureShadowMap(0);
}

RenderDevice::~RenderDevice() {
    if (!Window::ContextAlive(generation_)) return;
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
}

void RenderDevice::EnsureShadowMap(int size) {
    size = std::max(size, 1);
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
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Shadow map of " + std::to_string(size) + " texels is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
