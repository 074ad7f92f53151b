/*
 * Keeps an RGBA8 picture in memory and copies it to a GL texture when it is bound or its GL name
 * is asked for. Create and Deferred only prepare the memory side, Update edits it and widens a
 * dirty rectangle, and Upload sends what is pending. The GL name is paired with the generation of
 * its context, so after a context change Upload makes a new texture from the memory copy. Textures
 * from FromGL have no such copy, and their picture is lost with the context.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/render/GL.h"
#include "platform/render/Window.h"

namespace engine {

std::shared_ptr<Texture> Texture::Create(int width, int height, const std::uint8_t* rgba, Options options) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Texture of size " + std::to_string(width) + "x" + std::to_string(height) +
                     " asked for; making it 1x1");
        width = height = 1;
        // The caller's buffer was sized for the rejected dimensions and may not hold even one
        // pixel, so it is not read.
        rgba = nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->options_ = options;
    const std::size_t size = static_cast<std::size_t>(width) * height * 4;
    if (rgba)
        t->pixels_.assign(rgba, rgba + size);
    else  // transparent; the memory is taken when something first draws or reads it
        t->make_ = [size] { return std::vector<std::uint8_t>(size, 0); };
    // dirty_ starts true, so the pending rectangle has to cover the whole picture. The X1 and Y1
    // edges are exclusive.
    t->dirtyX1_ = width;
    t->dirtyY1_ = height;
    return t;
}

std::shared_ptr<Texture> Texture::Deferred(int width, int height,
                                           std::function<std::vector<std::uint8_t>()> make, Options options) {
    // Create handles both a bad size, with its warning, and an empty maker, which gives a
    // transparent texture.
    if (width <= 0 || height <= 0 || !make) return Create(width, height, nullptr, options);
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->options_ = options;
    t->make_ = std::move(make);
    t->dirtyX1_ = width;
    t->dirtyY1_ = height;
    return t;
}

void Texture::MakePixels() const {
    if (!make_) return;
    // The maker is taken out before it runs, so it runs once and cannot start itself again if it
    // reads this texture. Dropping it also frees whatever it captured.
    auto make = std::move(make_);
    make_ = nullptr;
    pixels_ = make();
    const std::size_t size = static_cast<std::size_t>(width_) * height_ * 4;
    // Uploads and updates index pixels_ by width and height, so the size must match exactly: a 2x2
    // texture needs 16 bytes.
    if (pixels_.size() != size) {
        Log::Warning("Texture of " + std::to_string(width_) + "x" + std::to_string(height_) + " made " +
                     std::to_string(pixels_.size()) + " bytes; leaving it transparent");
        pixels_.assign(size, 0);
    }
}

// Call this while the context that owns glName is current, since the generation is recorded here.
std::shared_ptr<Texture> Texture::FromGL(unsigned glName, int width, int height) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->name_ = glName;
    t->generation_ = Window::contextGeneration();
    t->gpuOnly_ = true;
    t->dirty_ = false;
    return t;
}

Texture::~Texture() {
    // A name from a lost context may since have been given to another texture, so it is deleted
    // only while its own context lives.
    if (name_ && Window::ContextAlive(generation_)) glDeleteTextures(1, &name_);
}

void Texture::Update(int x, int y, int width, int height, const std::uint8_t* rgba) {
    if (!rgba || gpuOnly_) return;
    // The deferred picture must exist before it is patched; made later, it would replace this
    // edit.
    MakePixels();
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
    if (x0 >= x1 || y0 >= y1) return;
    for (int row = y0; row < y1; ++row) {
        // Source rows keep the caller's full width as stride, even when clipped. With x = -2 and
        // width 8, x0 is 0 and x1 is 6, so each row skips 2 pixels (8 bytes) and copies 6.
        const std::uint8_t* src = rgba + (static_cast<std::size_t>(row - y) * width + (x0 - x)) * 4;
        std::memcpy(&pixels_[(static_cast<std::size_t>(row) * width_ + x0) * 4], src,
                    static_cast<std::size_t>(x1 - x0) * 4);
    }
    // Once uploaded, the old rectangle is stale and gets replaced; otherwise the two are merged
    // into their bounding box, so columns 0..4 and 10..12 become 0..12.
    if (!dirty_) {
        dirtyX0_ = x0, dirtyY0_ = y0, dirtyX1_ = x1, dirtyY1_ = y1;
    } else {
        dirtyX0_ = std::min(dirtyX0_, x0), dirtyY0_ = std::min(dirtyY0_, y0);
        dirtyX1_ = std::max(dirtyX1_, x1), dirtyY1_ = std::max(dirtyY1_, y1);
    }
    dirty_ = true;
}

void Texture::Upload() {
    unsigned alive = Window::contextGeneration();
    // Generation 0 means there is no context; the changes stay pending.
    if (!alive) return;
    if (name_ && generation_ != alive) {
        if (gpuOnly_) {
            name_ = 0;  // its context is gone, and with it the picture
            return;
        }
        // The old name means nothing in the new context. Clearing it leads to the creation path
        // below, with the whole picture marked for upload.
        name_ = 0;
        dirty_ = true;
        dirtyX0_ = dirtyY0_ = 0, dirtyX1_ = width_, dirtyY1_ = height_;
    }
    if (gpuOnly_) return;
    MakePixels();
    bool fresh = name_ == 0;
    if (fresh) {
        glGenTextures(1, &name_);
        generation_ = alive;
        glBindTexture(GL_TEXTURE_2D, name_);
        GLint wrap = options_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        GLint mag = options_.linear ? GL_LINEAR : GL_NEAREST;
        GLint min =
            options_.mipmaps ? (options_.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels_.data());
    } else if (dirty_) {
        glBindTexture(GL_TEXTURE_2D, name_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Whole rows of the dirty band: one upload without row-length state (GLES 3.0 has it,
        // but this keeps the call simple and the band is usually small).
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyY0_, width_, dirtyY1_ - dirtyY0_, GL_RGBA, GL_UNSIGNED_BYTE,
                        &pixels_[static_cast<std::size_t>(dirtyY0_) * width_ * 4]);
    }
    // Either branch above has left this texture bound, as glGenerateMipmap requires. The smaller
    // levels come from level 0, so each change to it rebuilds them.
    if (options_.mipmaps && (fresh || dirty_)) glGenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
}

void Texture::Bind(int unit) {
    // The unit is selected first because Upload binds to the active unit and would otherwise
    // disturb another one.
    glActiveTexture(GL_TEXTURE0 + unit);
    Upload();
    // Upload binds nothing when the texture is clean, so the bind is repeated here.
    glBindTexture(GL_TEXTURE_2D, Window::ContextAlive(generation_) ? name_ : 0);
}

unsigned Texture::glName() {
    Upload();
    return Window::ContextAlive(generation_) ? name_ : 0;
}

std::vector<std::uint8_t> Texture::ReadPixels() {
    // glName() uploads pending changes first, so the GPU copy read below is up to date.
    unsigned name = glName();
    if (!name) return pixels();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
    GLint previous = 0;
    // GLES has no glGetTexImage, so the texture is read through a temporary framebuffer, and the
    // caller's binding is put back afterwards.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    return out;
}

}  // namespace engine
