#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// An RGBA8 texture. Pixels made in memory are kept there and uploaded on the first Bind after a
// change, so textures can be made before (or without) a GL context. Row 0 is texture v = 0.
class Texture {
  public:
    struct Options {
        bool linear = true;    // filtering; false for crisp pixel art
        bool repeat = false;   // wrap mode; clamp otherwise
        bool mipmaps = false;  // built on upload
    };

    // `rgba` holds width*height*4 bytes (may be null: transparent black).
    static std::shared_ptr<Texture> Create(int width, int height, const std::uint8_t* rgba, Options options);
    static std::shared_ptr<Texture> Create(int width, int height, const std::uint8_t* rgba = nullptr) {
        return Create(width, height, rgba, Options{});
    }
    // A texture whose pixels are made by `make` when first needed (bound, read or updated), so
    // pictures nobody draws (headless runs, screens never opened) are never painted. `make` must
    // give width*height*4 bytes; a wrong size is logged and leaves the texture transparent.
    static std::shared_ptr<Texture> Deferred(int width, int height,
                                             std::function<std::vector<std::uint8_t>()> make,
                                             Options options);
    static std::shared_ptr<Texture> Deferred(int width, int height,
                                             std::function<std::vector<std::uint8_t>()> make) {
        return Deferred(width, height, std::move(make), Options{});
    }
    // Wraps a texture that already lives on the GPU (render targets); takes ownership of `glName`.
    static std::shared_ptr<Texture> FromGL(unsigned glName, int width, int height);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces a sub-rectangle (a glyph in an atlas); out-of-range parts are clipped.
    void Update(int x, int y, int width, int height, const std::uint8_t* rgba);
    // Binds to a texture unit (uploading pending changes). Needs a current GL context.
    void Bind(int unit = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels kept in memory (empty for GPU-only textures).
    const std::vector<std::uint8_t>& pixels() const {
        MakePixels();
        return pixels_;
    }
    // Reads the texture back from the GPU (bottom row first); falls back to the memory copy.
    std::vector<std::uint8_t> ReadPixels();
    unsigned glName();  // uploads if needed; 0 without a context

  private:
    Texture() = default;
    void Upload();
    void MakePixels() const;  // runs a deferred maker once

    int width_ = 0, height_ = 0;
    Options options_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::function<std::vector<std::uint8_t>()> make_;
    unsigned name_ = 0;
    unsigned generation_ = 0;  // context the GL name belongs to
    bool dirty_ = true;
    bool gpuOnly_ = false;
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;  // pending sub-rectangle
};

}  // namespace engine
