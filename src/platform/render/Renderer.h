#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/FrameStats.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderable.h"
#include "platform/render/Window.h"

union SDL_Event;

namespace engine {

class Camera;
class Light;
class Renderable;
class ParticleEmitter;
class Texture;
class RenderDevice;
class Material;
class Mesh;

// Pixels read back from a render, top row first, RGBA8.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Colour at (x, y) counted from the top left, each channel 0..1.
    Vec4 At(int x, int y) const;
    bool empty() const { return rgba.empty(); }
};

// Draws the scene: every enabled camera in order of depth (opaque pass, then transparent back to
// front), then the overlay passes (the UI). Owns the window, created on the first rendered frame;
// headless runs make an off-screen context only when a picture is asked for.
class Renderer : public EngineSystem {
  public:
    Renderer();
    ~Renderer() override;

    // ---- frame ----
    void PollInput() override;
    void Render() override;
    void EndFrame() override;
    int order() const override { return 100; }  // after input, so window events arrive first

    // ---- window ----
    // Creates the window (or the off-screen context) if there is none yet. False when neither works.
    bool EnsureContext();
    Window* window() { return window_.get(); }
    // Window options used when the window is made (set before the first frame).
    Window::Options windowOptions;
    // Size of the image off-screen renders and screenshots produce when there is no window on
    // screen; default 1280x720.
    void SetOffscreenSize(int width, int height);
    // Pixel size of what the cameras draw into (the window, or the off-screen size).
    std::pair<int, int> targetSize() const;
    // Set when another system (input) pumps SDL events and forwards them to the window.
    void SetEventsPumpedElsewhere(bool elsewhere) { eventsPumpedElsewhere_ = elsewhere; }
    void HandleEvent(const SDL_Event& event);
    std::string rendererName() const;

    // ---- losing the context ----
    // Gives up the GL context and every GPU object in it, keeping the window: what a phone does
    // to an app in the background. The next drawn frame or picture makes a new context; the
    // renderer's programs, targets and shadow map are built again, and meshes, textures (the
    // glyph pages, truck pictures) and the UI's buffers upload again from what they keep in
    // memory. Pictures that live only on the GPU (RenderToTexture's) are lost.
    void ReleaseContext();
    // Whether a window exists whose context was released and not made again yet.
    bool contextReleased() const { return window_ && !window_->hasContext(); }
    // How many times a released context was made again (reports, tests).
    int contextRestores() const { return contextRestores_; }

    // ---- overlay passes ----
    // `draw(widthPx, heightPx)` runs after the 3D scene, with the context current and the target
    // framebuffer bound (the window's, or the off-screen one: leave the binding as you found it).
    // Lower orders draw first. Returns an id for RemoveOverlayPass.
    int AddOverlayPass(int order, std::function<void(int, int)> draw);
    void RemoveOverlayPass(int id);
    // The framebuffer overlays draw into (0 on screen).
    unsigned targetFramebuffer() const { return targetFbo_; }

    // ---- pictures ----
    // Draws the current view (3D and overlays) into the target without showing or reading it
    // back (benchmarks). False without a context.
    bool DrawView();
    // Renders the current view (3D and overlays) and reads it back. Empty without a context.
    Image ReadPixels();
    // Writes ReadPixels() as PNG. False (with a log line) on failure.
    bool Screenshot(const std::string& path);
    static bool WritePng(const Image& image, const std::string& path);
    // Renders one camera (even a disabled one) into a new texture, without overlays. A transparent
    // background leaves alpha 0 wherever nothing was drawn (truck pictures).
    std::shared_ptr<Texture> RenderToTexture(Camera& camera, int width, int height,
                                             bool transparentBackground);

    // ---- look ----
    RenderSettings settings;

    // ---- quality ----
    // Follows engine::Device's quality level (set there, it applies at once); setting it here
    // changes only this renderer (tests, benchmarks).
    void SetQualityLevel(int level);
    int qualityLevel() const { return quality_.level; }
    const QualitySettings& quality() const { return quality_; }
    // Samples per pixel the scene is drawn with: the level's, or none on a software rasteriser.
    int msaaSamples() const { return softwareRasteriser_ ? 0 : quality_.msaaSamples; }
    // The sun's shadows the scene is drawn with: the level's, or on a software rasteriser at most
    // level 1's (one filtered tap over a 512-texel square), since nine taps over four times the
    // texels cost the processor more than the rest of the frame.
    const QualitySettings& shadowQuality() const { return shadowQuality_; }
    bool softwareRasteriser() const { return softwareRasteriser_; }

    // ---- statistics ----
    FrameStats& stats() { return stats_; }
    int drawCalls() const { return drawCalls_; }  // in the last drawn frame
    // Triangles the last drawn frame sent through the 3D passes (shadows and cameras): what a
    // software rasteriser's main thread shades, sets up and bins.
    long long trianglesDrawn() const { return trianglesDrawn_; }
    // Live particles across every emitter (the emitters keep under the quality's budget).
    int liveParticles() const;

    // ---- registration (components call these) ----
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    void AddRenderable(Renderable* r);
    void RemoveRenderable(Renderable* r);
    void AddLight(Light* l);
    void RemoveLight(Light* l);
    Camera* MainCamera() const;
    const std::vector<Renderable*>& renderables() const { return renderables_; }

  private:
    struct Overlay {
        int id;
        int order;
        std::function<void(int, int)> draw;
    };

    // Draws every enabled camera into the target framebuffer, then the overlays.
    void DrawFrame();
    // One camera into the bound framebuffer of size w x h.
    void DrawCamera(Camera& camera, int w, int h, bool transparentBackground, bool clearAll);
    void DrawShadowMap(const Camera& camera);
    // One draw of `indexCount` indices from `firstIndex` of the bound mesh, counted.
    void DrawRun(std::uint32_t firstIndex, std::uint32_t indexCount);
    void PrepareTargets(int w, int h);
    void ApplyQuality();
    // Builds the renderer's own GL objects in the current context.
    bool MakeDevice();

    std::unique_ptr<Window> window_;
    bool contextFailed_ = false;
    bool eventsPumpedElsewhere_ = false;
    int offscreenWidth_ = 1280, offscreenHeight_ = 720;
    std::unique_ptr<RenderDevice> device_;  // GL objects (programs, targets)
    unsigned targetFbo_ = 0;
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;
    std::vector<Camera*> cameras_;
    std::vector<Renderable*> renderables_;
    // The particle emitters among them, found once as they come (emitters ask for the total
    // each time they emit).
    std::vector<std::pair<Renderable*, const ParticleEmitter*>> emitters_;
    std::vector<Light*> lights_;
    QualitySettings quality_ = QualitySettings::ForLevel(2);
    QualitySettings shadowQuality_ = quality_;  // see shadowQuality()
    void ChooseShadowQuality();
    int qualityListener_ = 0;
    bool softwareRasteriser_ = false;  // read from the context's renderer string as it is made
    int lifecycleListener_ = 0;
    // Set when the app goes to the background (possibly from another thread); the release itself
    // runs with the next frame, where the context is current.
    std::atomic<bool> releaseAsked_{false};
    int contextRestores_ = 0;
    FrameStats stats_;
    std::vector<struct DrawItem> items_;  // reused between cameras
    bool shadowOn_ = false;
    Mat4 shadowMatrix_{1.0f};
    Frustum shadowFrustum_{};  // the shadow map's box: surfaces outside it are in full sun
    float shadowTexel_ = 0, shadowBias_ = 0;
    int drawCalls_ = 0;
    long long trianglesDrawn_ = 0;
    double lastFrameEnd_ = -1.0;
};

}  // namespace engine
