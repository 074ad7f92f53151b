/*
 * Manages an OpenGL framebuffer and its attachments for drawing off screen. Ensure comes first: it
 * keeps the current objects when size, sample count and context still match, and otherwise
 * releases them and builds new ones. The generation stored at that point tells Release whether the
 * GL names still belong to the living context. ReleaseColorTexture takes the texture out before
 * the rest is deleted.
 */
#include "platform/render/RenderTarget.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/GL.h"
#include "platform/render/Window.h"

namespace engine {

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    // GL names mean something only in the context that made them. In a later context the same
    // numbers could name other objects, so after a loss they are just forgotten.
    if (Window::ContextAlive(generation_)) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colorTex_) glDeleteTextures(1, &colorTex_);
        if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
        if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    }
    fbo_ = colorTex_ = colorRb_ = depthRb_ = 0;
    width_ = height_ = samples_ = 0;
}

bool RenderTarget::Ensure(int width, int height, int samples) {
    // A minimised window can report 0 by 0; at least one pixel keeps the attachments valid.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (samples > 0) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Clamped before the comparison below: asking for 8 where the driver allows 4 matches a
        // stored 4, so the target isn't rebuilt on each call.
        samples = std::min(samples, static_cast<int>(maxSamples));
    }
    if (fbo_ && Window::ContextAlive(generation_) && width == width_ && height == height_ &&
        samples == samples_)
        return true;
    Release();
    generation_ = Window::contextGeneration();
    width_ = width;
    height_ = height;
    samples_ = samples;
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (samples > 0) {
        glGenRenderbuffers(1, &colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    } else {
        glGenTextures(1, &colorTex_);
        glBindTexture(GL_TEXTURE_2D, colorTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
    }
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render target " + std::to_string(width) + "x" + std::to_string(height) + " (" +
                   std::to_string(samples) + " samples) is incomplete");
        Release();
        return false;
    }
    return true;
}

unsigned RenderTarget::ReleaseColorTexture() {
    unsigned t = colorTex_;
    // Zeroed first, since glDeleteTextures in Release would otherwise destroy what is being handed
    // over.
    colorTex_ = 0;
    Release();
    return t;
}

}  // namespace engine
