#pragma once

namespace engine {

// A framebuffer with a colour and a depth attachment, remade when its size or sample count
// changes. Colour lives in a texture (to read or hand over) or, multisampled, in a renderbuffer.
class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // `samples` > 0 makes a multisampled target (colour in a renderbuffer). False when incomplete.
    bool Ensure(int width, int height, int samples);
    // Gives the colour texture away (the caller deletes it); the target is emptied.
    unsigned ReleaseColorTexture();
    void Release();

    unsigned fbo() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

  private:
    unsigned fbo_ = 0, colorTex_ = 0, colorRb_ = 0, depthRb_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
