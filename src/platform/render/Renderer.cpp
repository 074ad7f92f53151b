/*
 * Draws the scene with OpenGL, on a window or off screen, and turns the result into images, PNG
 * files or textures. Cameras, renderables, lights and overlays register themselves; each frame
 * then goes through EnsureContext and DrawFrame, which draws the shadow map, the cameras by depth,
 * the multisample resolve and last the overlays. DrawShadowMap leaves its matrix, frustum and bias
 * in members that DrawCamera reads, so it has to run first. The context can be dropped in the
 * background: the device goes with it, and EnsureContext makes both again before the next drawing.
 * Pictures use the same DrawFrame but skip the swap.
 */
#include "platform/render/Renderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/device/Device.h"
#include "platform/files/SafeWrite.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderable.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

double Now() {
    using C = std::chrono::steady_clock;
    // A steady clock, so a change of the system time can't make a frame time negative.
    return std::chrono::duration<double>(C::now().time_since_epoch()).count();
}

bool InMask(std::uint32_t mask, int layer) {
    // A layer outside 0..31 has no bit in the mask and is always shown; testing it first also
    // avoids an undefined shift. Layer 5 is shown when the mask contains 0x20.
    return layer < 0 || layer > 31 || (mask >> layer) & 1u;
}

// Distance from p to the farthest point of the box.
float FarthestDistance(const Bounds& b, const Vec3& p) {
    // On each axis the farther of the two faces counts: for a box from 0 to 10 and p at 2, the
    // distances are 2 and 8, so 8 is taken.
    return glm::length(glm::max(glm::abs(p - b.min), glm::abs(p - b.max)));
}

// What the renderables are told about a camera whose view is `viewportHeight` pixels tall.
ViewInfo ViewOf(const Camera& camera, int viewportHeight) {
    const Transform& t = camera.transform();
    ViewInfo info{t.position(), t.right(), t.up(), t.forward()};
    info.orthographic = camera.orthographic;
    const float h = static_cast<float>(viewportHeight);
    // The view's height in pixels over its height in metres, for perspective one metre from the
    // eye. With h = 1000, an orthographic size of 5 gives 1000 / 10 = 100, and a 90 degree field
    // of view gives 1000 / (2 * 1) = 500. The clamps keep the divisor above zero and the tangent
    // finite.
    info.pixelsPerMetre =
        camera.orthographic
            ? h / (2.0f * std::max(camera.orthographicSize, 1e-4f))
            : h / (2.0f * std::tan(glm::radians(math::Clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f));
    return info;
}

// Calls `emit(firstIndex, indexCount)` for each run of the item's triangles the frustum may see:
// the whole mesh, or for a mesh in pieces each run of consecutive pieces in view.
template <class Emit>
void ForRunsInView(const DrawItem& it, const Frustum& frustum, Emit&& emit) {
    const auto& pieces = it.mesh->pieces();
    if (pieces.empty()) {
        emit(0u, static_cast<std::uint32_t>(it.mesh->indices.size()));
        return;
    }
    // Piece bounds are in the mesh's own space; transforming them is skipped for an identity
    // matrix.
    const bool placed = it.model != Mat4(1.0f);
    std::uint32_t first = 0, count = 0;
    for (const Mesh::Piece& p : pieces) {
        if (frustum.Intersects(placed ? p.bounds.Transformed(it.model) : p.bounds)) {
            // A run has one start and a summed length, which relies on pieces lying one after
            // another in the index buffer. Pieces of 30, 60, 30 and 30 indices with the third out
            // of view give emit(0, 90) and emit(120, 30).
            if (count == 0) first = p.firstIndex;
            count += p.indexCount;
        } else if (count > 0) {
            emit(first, count);
            count = 0;
        }
    }
    // A run that reaches the last piece has no hidden piece after it to end it.
    if (count > 0) emit(first, count);
}

// The one sun used for shading and shadows: the first registered light, or the settings when there
// is none. Its colour is already multiplied by the intensity.
struct SunState {
    Vec3 direction;
    Vec3 color;
    bool shadows;
};

}  // namespace

Vec4 Image::At(int x, int y) const {
    // Coordinates outside the image read as transparent black instead of touching memory beyond
    // the pixels.
    if (x < 0 || y < 0 || x >= width || y >= height) return Vec4(0.0f);
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

Renderer::Renderer() : quality_(QualitySettings::ForLevel(Device::QualityLevel())) {
    // At this point softwareRasteriser_ has not been worked out from a driver name; MakeDevice
    // chooses again once the context can tell.
    ChooseShadowQuality();
    qualityListener_ = Device::AddQualityListener([this](int level) { SetQualityLevel(level); });
    lifecycleListener_ = Lifecycle::Subscribe([this](AppEvent event) {
        // Only a flag is raised here. The release happens at the start of Render or EnsureContext,
        // so never in the middle of a frame.
        if (event == AppEvent::WillEnterBackground) releaseAsked_ = true;
    });
}

Renderer::~Renderer() {
    // Both callbacks capture this, so they must be gone before the members they touch.
    Device::RemoveQualityListener(qualityListener_);
    Lifecycle::Unsubscribe(lifecycleListener_);
    device_.reset();  // while its context still lives
    window_.reset();
}

// ---- window ----

bool Renderer::EnsureContext() {
    // Checked here as well as in Render, because DrawView, ReadPixels and RenderToTexture come in
    // without passing through Render. The exchange clears the flag, so one request releases once.
    if (releaseAsked_.exchange(false)) ReleaseContext();
    if (window_ && device_) {
        window_->MakeCurrent();
        return true;
    }
    // A failure is remembered, so later frames neither try again nor repeat the error in the log.
    if (contextFailed_) return false;
    if (window_) {
        // Back from a released context: the same window, a new context.
        if (!window_->RestoreContext()) {
            contextFailed_ = true;
            Log::Error("Nothing will be drawn: the OpenGL context could not be made again");
            return false;
        }
        ++contextRestores_;
        Log::Info("Renderer: GL context made again; GPU objects follow from memory");
        return MakeDevice();
    }
    // A copy, so that forcing off-screen mode for a headless engine leaves windowOptions as the
    // caller set it.
    Window::Options options = windowOptions;
    Engine* e = Engine::TryGet();
    if (e && e->headless()) options.offscreen = true;
    window_ = Window::Create(options);
    if (!window_) {
        contextFailed_ = true;
        Log::Error("Nothing will be drawn: no OpenGL context");
        return false;
    }
    return MakeDevice();
}

bool Renderer::MakeDevice() {
    // Needs the window's context to be current, since the device builds its GL objects in it.
    device_ = std::make_unique<RenderDevice>(window_->gles());
    std::string name = window_->rendererName();
    softwareRasteriser_ = IsSoftwareRasteriser(name);
    Device::SetSoftwareRendering(softwareRasteriser_);
    if (softwareRasteriser_)
        Log::Info("Renderer: software rasteriser (" + name + "), no multisampling, level 1 shadows at most");
    // Has to follow the detection above, which decides whether shadows are capped at level 1.
    ChooseShadowQuality();
    // Broken shaders are logged but don't count as failure: the caller goes on and draws what it
    // can.
    if (!device_->valid()) Log::Error("Renderer shaders failed; the picture will be missing parts");
    return true;
}

void Renderer::ReleaseContext() {
    // With no window or an already released context there is nothing to do, so repeated requests
    // do no harm.
    if (!window_ || !window_->hasContext()) return;
    window_->MakeCurrent();
    device_.reset();  // deleted while its context still lives
    // It may name the back buffer's framebuffer, which has just gone with the device;
    // PrepareTargets sets it again.
    targetFbo_ = 0;
    // Everything else made in the context (meshes, textures, the UI's buffers) goes with it; each
    // notices the new generation when next drawn and uploads again.
    window_->ReleaseContext();
    Log::Info("Renderer: GL context released");
}

void Renderer::SetOffscreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Off-screen size must be positive");
        return;
    }
    offscreenWidth_ = width;
    offscreenHeight_ = height;
}

std::pair<int, int> Renderer::targetSize() const {
    // A window on display dictates the size. Before a window exists, or when it is off screen, the
    // size from SetOffscreenSize applies.
    if (window_ && !window_->offscreen()) return {window_->pixelWidth(), window_->pixelHeight()};
    return {offscreenWidth_, offscreenHeight_};
}

std::string Renderer::rendererName() const {
    return window_ ? window_->rendererName() : std::string("none");
}

void Renderer::HandleEvent(const SDL_Event& event) {
    if (window_) window_->HandleEvent(event);
}

void Renderer::PollInput() {
    // Until an input system forwards events, keep the window responsive here.
    if (eventsPumpedElsewhere_ || !window_ || window_->offscreen()) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) Engine::Get().Quit();
        window_->HandleEvent(ev);
    }
}

// ---- registration ----

void Renderer::AddCamera(Camera* c) {
    // Adding the same camera twice has no effect, so one removal is enough; the other Add methods
    // keep the same rule.
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void Renderer::RemoveCamera(Camera* c) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
}
void Renderer::AddRenderable(Renderable* r) {
    if (std::find(renderables_.begin(), renderables_.end(), r) != renderables_.end()) return;
    renderables_.push_back(r);
    // The cast is made once at registration, so liveParticles can sum the emitters without testing
    // every renderable.
    if (auto* emitter = dynamic_cast<const ParticleEmitter*>(r)) emitters_.emplace_back(r, emitter);
}
void Renderer::RemoveRenderable(Renderable* r) {
    renderables_.erase(std::remove(renderables_.begin(), renderables_.end(), r), renderables_.end());
    // Matches on the stored Renderable pointer, so the emitter itself is not touched here.
    std::erase_if(emitters_, [r](const auto& e) { return e.first == r; });
}
void Renderer::AddLight(Light* l) {
    if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}
void Renderer::RemoveLight(Light* l) {
    lights_.erase(std::remove(lights_.begin(), lights_.end(), l), lights_.end());
}

Camera* Renderer::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras_) {
        // The tag wins at once, whatever the depth. Otherwise the lowest depth is chosen, the
        // earlier registered on a tie, and null comes back when there are no cameras.
        if (c->CompareTag("MainCamera")) return c;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

// ---- overlays ----

int Renderer::AddOverlayPass(int order, std::function<void(int, int)> draw) {
    int id = nextOverlayId_++;
    overlays_.push_back({id, order, std::move(draw)});
    // The list stays sorted, so DrawFrame just walks it. A stable sort keeps passes of equal order
    // in the sequence they were added.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemoveOverlayPass(int id) {
    overlays_.erase(
        std::remove_if(overlays_.begin(), overlays_.end(), [id](const Overlay& o) { return o.id == id; }),
        overlays_.end());
}

// ---- quality ----

void Renderer::SetQualityLevel(int level) {
    if (level < 0 || level > 2)
        Log::Warning("Quality level " + std::to_string(level) + " out of 0..2; clamped");
    quality_ = QualitySettings::ForLevel(level);
    ChooseShadowQuality();
}

void Renderer::ChooseShadowQuality() {
    // Only shadows are lowered on a software rasteriser: level 2 becomes 1, while levels 0 and 1
    // stay. The rest of quality_, such as the draw distance, keeps the chosen level.
    shadowQuality_ = softwareRasteriser_ ? QualitySettings::ForLevel(std::min(quality_.level, 1)) : quality_;
}

int Renderer::liveParticles() const {
    int n = 0;
    for (const auto& e : emitters_) n += e.second->particleCount();
    return n;
}

// ---- frame ----

void Renderer::Render() {
    // Must come before the background test below, or the early return would leave the context
    // alive the whole time the app is in the background.
    if (releaseAsked_.exchange(false)) ReleaseContext();
    // In the background there is nothing to draw into; the context comes back with the first
    // frame in the foreground.
    if (Lifecycle::inBackground()) return;
    if (!EnsureContext()) return;
    if (window_->offscreen()) return;  // no display: nobody to show frames to; pictures still work
    DrawFrame();
    window_->Swap();
}

void Renderer::EndFrame() {
    double now = Now();
    // The time runs from the end of one frame to the end of the next, so it includes the work
    // between frames. The first call has no earlier end and only stores one.
    if (lastFrameEnd_ >= 0) stats_.AddFrame(now - lastFrameEnd_, drawCalls_);
    lastFrameEnd_ = now;
}

void Renderer::PrepareTargets(int w, int h) {
    if (window_->offscreen()) {
        // Off screen, a target of our own stands in for the window's back buffer. Ensure rebuilds
        // it only when the size or the context has changed.
        device_->backBuffer.Ensure(w, h, 0);
        targetFbo_ = device_->backBuffer.fbo();
    } else {
        targetFbo_ = 0;
    }
}

void Renderer::DrawFrame() {
    // Reset before the shadow pass, so the totals include its draws as well as those of every
    // camera.
    drawCalls_ = 0;
    trianglesDrawn_ = 0;
    auto [w, h] = targetSize();
    PrepareTargets(w, h);
    // If the multisampled target can't be made, the scene goes straight into the final target
    // without smoothing.
    bool msaa = msaaSamples() > 0 && device_->msaa.Ensure(w, h, msaaSamples());
    GLuint sceneFbo = msaa ? device_->msaa.fbo() : targetFbo_;

    // Sorted in a copy, so cameras_ keeps its registration order, which settles ties both here and
    // in MainCamera.
    std::vector<Camera*> order = cameras_;
    std::stable_sort(order.begin(), order.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // One shadow map, placed around the main camera, serves all cameras of the frame. It is drawn
    // first because it binds its own framebuffer and viewport.
    if (Camera* main = MainCamera()) DrawShadowMap(*main);

    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the scissor and the write masks, so anything left over from earlier drawing
    // would spoil the clear.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* c : order) {
        DrawCamera(*c, w, h, false, false);
        // A software rasteriser fills a view only once it is flushed, and this thread then waits
        // for it at the swap. Handed over view by view, it fills one while the next is sent. (A
        // tiling GPU would split its pass instead, so it gets the whole frame at once.)
        if (softwareRasteriser_) glFlush();
    }

    if (msaa) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFbo_);
        // The blit averages the samples into the final target and needs equal rectangles on both
        // sides. Only colour is copied, as the overlays draw without a depth test.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    // Overlays draw over the finished 3D picture with a plain 2D state.
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    // Walks a copy, so a draw callback may add or remove passes. Such a change takes effect from
    // the next frame.
    for (const Overlay& o : std::vector<Overlay>(overlays_)) {
        // Set again for each pass, since the previous callback may have changed any of it.
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        o.draw(w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

void Renderer::DrawShadowMap(const Camera& camera) {
    // Soft sun shadows in a square around the view, sized by quality.
    SunState sun{settings.sunDirection, settings.sunColor * settings.sunIntensity, true};
    for (Light* l : lights_) {
        sun = {math::SafeNormalize(l->direction()), l->color * l->intensity, l->shadows};
        // Only the first registered light is the sun. DrawCamera picks in the same way, so shading
        // and shadows agree on the direction.
        break;
    }
    const QualitySettings& q = shadowQuality_;
    device_->EnsureShadowMap(sun.shadows ? q.shadowMapSize : 0);
    shadowOn_ = sun.shadows && q.shadowMapSize > 0;
    // The shadow matrix and frustum keep old values here, so whoever reads them must check
    // shadowOn_ first.
    if (!shadowOn_) return;

    // The square is 120 m a side at level 2 and 90 m below that. Its centre lies 36 or 27 m ahead
    // of the camera, so less of it is spent on what is behind.
    const float halfSize = q.level >= 2 ? 60.0f : 45.0f;
    const float depthRange = 400.0f;
    Vec3 center = camera.transform().position() + camera.transform().forward() * (halfSize * 0.6f);
    Vec3 dir = sun.direction;
    // lookAt breaks down when the up vector is parallel to the view direction, so a nearly
    // vertical sun uses z instead.
    Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // The light's eye sits half the depth range, 200 m, back from the centre, so casters on both
    // sides of it fit between the planes.
    Mat4 view = glm::lookAtLH(center - dir * (depthRange * 0.5f), center, up);
    // Snap to whole texels so shadows don't shimmer as the camera moves.
    float texel = 2.0f * halfSize / device_->shadowSize();
    Vec4 origin = view * Vec4(0, 0, 0, 1);
    // The world origin's offset within a texel is taken off the view. With a texel of 0.06 and the
    // origin at x = 1.00, fmod gives 0.04, and the shifted origin lies at 0.96, exactly 16 texels.
    Vec2 snap = Vec2(std::fmod(origin.x, texel), std::fmod(origin.y, texel));
    view = glm::translate(Mat4(1.0f), Vec3(-snap, 0.0f)) * view;
    Mat4 proj = glm::orthoLH_NO(-halfSize, halfSize, -halfSize, halfSize, 0.1f, depthRange);
    Mat4 vp = proj * view;
    // Maps clip coordinates from -1..1 to 0..1, the range of texture coordinates and stored depth:
    // -1 becomes 0 and 1 becomes 0.5 + 0.5 = 1.
    const Mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1.0f);
    shadowMatrix_ = bias * vp;
    shadowFrustum_ = Frustum::FromMatrix(vp);
    shadowTexel_ = 1.0f / device_->shadowSize();
    // One texel's width as a share of the depth range. A 90 m square over 1024 texels has texels
    // of about 0.088 m, and 0.088 / 400 is about 0.00022.
    shadowBias_ = (texel * 1.0f) / depthRange;

    // The same stand-ins as the view itself, so far shadows match what casts them.
    const ViewInfo info =
        ViewOf(camera, std::max(1, static_cast<int>(camera.rect.w * targetSize().second + 0.5f)));
    std::vector<DrawItem> items;
    for (Renderable* r : renderables_)
        if (InMask(camera.cullingMask, r->gameObject().layer)) r->Collect(items, info);
    // Culling uses the light's box and not the camera's view, so an object out of sight can still
    // throw its shadow into the picture.
    Frustum frustum = Frustum::FromMatrix(vp);

    glBindFramebuffer(GL_FRAMEBUFFER, device_->shadowFbo());
    glViewport(0, 0, device_->shadowSize(), device_->shadowSize());
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin shapes (ribbons) cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
    // surfaces don't shadow themselves.
    glPolygonOffset(1.5f, 2.0f);
    Shader& s = device_->depth;
    s.Use();
    s.Set("uViewProj", vp);
    for (const DrawItem& it : items) {
        if (!it.castShadows || it.material->transparent() || !frustum.Intersects(it.worldBounds)) continue;
        if (!it.mesh->BindForDraw()) continue;
        s.Set("uModel", it.model);
        ForRunsInView(it, frustum, [&](std::uint32_t first, std::uint32_t count) { DrawRun(first, count); });
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::DrawCamera(Camera& camera, int w, int h, bool transparentBackground, bool clearAll) {
    const Vec4& r = camera.rect;
    // The camera's rectangle is in shares of the target: x and y are the corner, z and w the size.
    // Adding 0.5 rounds to the nearest pixel: 0.25 of 1001 is 250.25 and becomes 250. The size is
    // at least one pixel, which also keeps the aspect ratio defined.
    int vx = static_cast<int>(r.x * w + 0.5f), vy = static_cast<int>(r.y * h + 0.5f);
    int vw = std::max(1, static_cast<int>(r.z * w + 0.5f)),
        vh = std::max(1, static_cast<int>(r.w * h + 0.5f));
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport but obeys the scissor, which confines this camera's clear to
    // its own rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);

    float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    Mat4 view = camera.viewMatrix();
    Mat4 proj = camera.projectionMatrix(aspect);
    Mat4 vp = proj * view;
    Vec3 camPos = camera.transform().position();

    auto flags = camera.clearFlags;
    // A transparent picture overrides the camera's clear flags: alpha starts at 0 and, further
    // down, no sky is drawn.
    if (transparentBackground) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (flags == Camera::ClearFlags::SolidColor) {
        Vec4 c = camera.backgroundColor;
        glClearColor(c.x, c.y, c.z, c.w);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (flags == Camera::ClearFlags::Skybox) {
        glClear(GL_DEPTH_BUFFER_BIT);  // the sky itself is drawn after the opaque pass
    } else if (flags == Camera::ClearFlags::DepthOnly || clearAll) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Gather, cull and sort.
    const ViewInfo info = ViewOf(camera, vh);
    // Entries below point into items_, so everything must be collected before the first entry is
    // made: a growing vector would move the items.
    items_.clear();
    for (Renderable* rd : renderables_)
        if (InMask(camera.cullingMask, rd->gameObject().layer)) rd->Collect(items_, info);
    Frustum frustum = Frustum::FromMatrix(vp);
    struct Entry {
        float distance;  // from the camera to the item's centre: the sort key
        DrawItem* item;
        std::uint32_t firstIndex, indexCount;
    };
    std::vector<Entry> opaque, transparent;
    for (DrawItem& it : items_) {
        if (!it.mesh || !it.material || !frustum.Intersects(it.worldBounds)) continue;
        float dist = it.worldBounds.Distance(camPos);
        if (dist > quality_.drawDistance) continue;
        float centreDist = glm::length(it.worldBounds.center() - camPos);
        auto& list = it.material->transparent() ? transparent : opaque;
        // A mesh in pieces can give several entries. They share the whole item's centre distance,
        // and the stable sort keeps them in index order.
        ForRunsInView(it, frustum, [&](std::uint32_t first, std::uint32_t count) {
            list.push_back({centreDist, &it, first, count});
        });
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) {
        // The material's queue outranks distance: queue 1 at 50 m is drawn before queue 2 at 5 m.
        if (a.item->material->renderQueue != b.item->material->renderQueue)
            return a.item->material->renderQueue < b.item->material->renderQueue;
        return a.distance < b.distance;  // front to back saves shading
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) {
        if (a.item->material->renderQueue != b.item->material->renderQueue)
            return a.item->material->renderQueue < b.item->material->renderQueue;
        // Blending depends on what is already in the target, so farther surfaces have to be there
        // first.
        return a.distance > b.distance;  // back to front
    });

    // Lighting shared by every draw of this camera.
    SunState sun{settings.sunDirection, settings.sunColor * settings.sunIntensity, true};
    for (Light* l : lights_) {
        sun = {math::SafeNormalize(l->direction()), l->color * l->intensity, l->shadows};
        break;
    }
    // shadowOn_ comes from the latest DrawShadowMap. Pictures with a transparent background go
    // without shadows.
    bool shadows = shadowOn_ && !transparentBackground;
    // Each program gets this camera's lighting the first time one of its draws comes up.
    std::vector<Shader*> prepared;
    Shader* current = nullptr;
    // Uniforms stay with a program while others are in use, so each program needs the shared
    // values once per camera. The list is local because the next camera has different ones. Draws
    // in a row with the same program skip even the bind.
    auto use = [&](unsigned features) -> Shader& {
        Shader& s = device_->Standard(features, shadowQuality_.shadowSoftness);
        if (&s == current) return s;
        current = &s;
        s.Use();
        if (std::find(prepared.begin(), prepared.end(), &s) != prepared.end()) return s;
        prepared.push_back(&s);
        s.Set("uViewProj", vp);
        s.Set("uSunDir", math::SafeNormalize(sun.direction));
        s.Set("uSunColor", sun.color);
        s.Set("uAmbient", settings.ambientColor * settings.ambientIntensity);
        s.Set("uFogColor", settings.fogColor);
        s.Set("uFogRange", Vec2(settings.fogStart, settings.fogEnd));
        s.Set("uCameraPos", camPos);
        s.Set("uShadowMatrix", shadowMatrix_);
        s.Set("uShadowTexel", shadowTexel_);
        s.Set("uShadowBias", shadowBias_);
        return s;
    };
    // The shadow map stays on unit 1 for the whole camera, while material textures go to unit 0.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, device_->shadowTexture());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // see Mesh: fronts read clockwise in the left-handed view
    auto draw = [&](const Entry& entry) {
        DrawItem& it = *entry.item;
        Material& m = *it.material;
        if (!it.mesh->BindForDraw()) return;
        namespace sf = standard_features;
        const bool additive = m.IsKeywordEnabled("ADDITIVE");
        const bool lit = !m.IsKeywordEnabled("UNLIT");
        const float gloss = m.GetFloat("_Glossiness", 0.0f);
        // The bits pick the shader variant, so each draw pays only for what it uses. Gloss and
        // shadows need lighting; an unlit material gets neither.
        unsigned features = 0;
        if (m.texture) features |= sf::kTexture;
        if (m.IsKeywordEnabled("ROUND")) features |= sf::kRound;
        if (lit) features |= sf::kLit;
        if (lit && gloss > 0.0f) features |= sf::kGloss;
        // Surfaces wholly nearer than the fog's start, or wholly outside the shadow map, come out
        // the same without those features, and cheaper.
        if (settings.fog && !m.IsKeywordEnabled("NO_FOG") &&
            FarthestDistance(it.worldBounds, camPos) >= settings.fogStart)
            features |= sf::kFog;
        if (additive) features |= sf::kAdditive;
        // Being inside the shadow frustum matters per item: a large object that only touches it
        // still gets the feature for its whole surface.
        if (lit && shadows && shadowFrustum_.Intersects(it.worldBounds)) features |= sf::kShadows;
        Shader& s = use(features);
        if (m.cullBackFaces)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        if (m.transparent()) {
            glEnable(GL_BLEND);
            // Transparent surfaces are tested against depth but don't write it, so they hide
            // behind opaque ones without cutting off other transparent ones.
            glDepthMask(GL_FALSE);
            // Additive colour is added to the target in proportion to its alpha and leaves the
            // target's alpha unchanged. The other mode mixes by alpha and adds up coverage.
            if (additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        s.Set("uModel", it.model);
        // The inverse transpose keeps normals at right angles to surfaces under uneven scaling: a
        // scale of (2, 1, 1) multiplies normals by (0.5, 1, 1).
        if (lit) s.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(glm::mat3(it.model)))));
        s.Set("uColor", m.color);
        Vec4 emission = m.GetColor("_EmissionColor");
        s.Set("uEmission", Vec3(emission));
        if (features & sf::kGloss) s.Set("uGloss", gloss);
        if (m.texture) m.texture->Bind(0);
        DrawRun(entry.firstIndex, entry.indexCount);
    };
    for (const Entry& e : opaque) draw(e);
    // The sky fills only what the opaque pass left at the far plane.
    if (flags == Camera::ClearFlags::Skybox && !transparentBackground) {
        // With a plain "less" test, a sky at the far plane would fail against the cleared depth of
        // 1.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        Shader& sky = device_->sky;
        sky.Use();
        Mat4 rotOnly = view;
        // Column 3 holds the view's translation. Without it the sky turns with the camera but
        // never comes nearer as the camera moves.
        rotOnly[3] = Vec4(0, 0, 0, 1);
        sky.Set("uInvViewProj", glm::inverse(proj * rotOnly));
        sky.Set("uZenith", settings.skyZenith);
        sky.Set("uHorizon", settings.skyHorizon);
        sky.Set("uGround", settings.skyGround);
        // No vertex buffer is needed for the single triangle, but a core OpenGL context refuses to
        // draw without a vertex array bound.
        glBindVertexArray(device_->emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls_;
        // The sky's program is now bound, so the next draw must bind its own again even if it is
        // the one used last.
        current = nullptr;
    }
    // Comes after the sky because these surfaces write no depth; a sky drawn later would paint
    // over them.
    for (const Entry& e : transparent) draw(e);
    // Puts back the state later steps count on: depth clears need the mask on, and a scissor left
    // on would clip the multisample blit.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::DrawRun(std::uint32_t firstIndex, std::uint32_t indexCount) {
    // Expects BindForDraw to have been called for the mesh. With an index buffer bound, the last
    // argument is an offset in bytes: firstIndex 90 becomes 360.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(std::uint32_t)));
    ++drawCalls_;
    trianglesDrawn_ += indexCount / 3;
}

// ---- pictures ----

bool Renderer::DrawView() {
    // Unlike Render, this neither swaps nor stops for an off-screen window, so the picture stays
    // in the target.
    if (!EnsureContext()) return false;
    DrawFrame();
    return true;
}

Image Renderer::ReadPixels() {
    Image img;
    if (!EnsureContext()) return img;
    // Always draws afresh. As nothing is swapped, the window's back buffer still holds the
    // finished picture when it is read.
    DrawFrame();
    auto [w, h] = targetSize();
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    std::vector<std::uint8_t> raw(img.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
    // Rows are packed without padding, as the copy below expects. At width 3 a row has 12 bytes,
    // which an alignment of 8 would stretch to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run bottom up; images top down.
    std::size_t row = static_cast<std::size_t>(w) * 4;
    // Turns the rows over: with h = 3, image row 0 comes from GL row 2.
    for (int y = 0; y < h; ++y) std::copy_n(&raw[(h - 1 - y) * row], row, &img.rgba[y * row]);
    return img;
}

bool Renderer::WritePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        Log::Error("Screenshot \"" + path + "\" not written: nothing was rendered");
        return false;
    }
    // Encoded in memory first, so that every write of the file itself can be checked.
    std::string png;
    // The encoder may deliver its output in parts, so each is appended. It takes a plain function
    // pointer, hence no captures: the string travels through the context argument.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        Log::Error("Screenshot \"" + path + "\" could not be encoded");
        return false;
    }
    std::string error;
    if (!WriteFileSafely(path, png, error)) {
        Log::Error("Screenshot \"" + path + "\" could not be written: " + error);
        return false;
    }
    return true;
}

bool Renderer::Screenshot(const std::string& path) {
    // A failed render gives an empty image, which WritePng reports and rejects.
    bool ok = WritePng(ReadPixels(), path);
    if (ok) Log::Info("Screenshot written: " + path);
    return ok;
}

std::shared_ptr<Texture> Renderer::RenderToTexture(Camera& camera, int width, int height,
                                                   bool transparentBackground) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Render to texture needs a positive size");
        return nullptr;
    }
    if (!EnsureContext()) return nullptr;
    // Replaces the shared shadow map with one around this camera; DrawFrame draws it anew for the
    // main camera.
    DrawShadowMap(camera);
    RenderTarget resolved;
    if (!resolved.Ensure(width, height, 0)) return nullptr;
    RenderTarget multi;
    // If multisampling isn't available, the camera draws directly into the resolved target.
    bool msaa = msaaSamples() > 0 && multi.Ensure(width, height, msaaSamples());
    glBindFramebuffer(GL_FRAMEBUFFER, msaa ? multi.fbo() : resolved.fbo());
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, transparentBackground ? 0.0f : 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The picture fills the texture whatever the camera's screen rectangle says.
    Vec4 rect = camera.rect;
    // Changed on the camera itself, because DrawCamera reads it from there, and put back right
    // after the draw.
    camera.rect = Vec4(0, 0, 1, 1);
    DrawCamera(camera, width, height, transparentBackground, true);
    camera.rect = rect;
    // A multisampled renderbuffer can't serve as an ordinary texture, so its samples are first
    // merged into the resolved target.
    if (msaa) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multi.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo());
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    // The colour texture leaves the target before the local targets are destroyed, so only the
    // framebuffers and the other attachments are deleted on return.
    return Texture::FromGL(resolved.ReleaseColorTexture(), width, height);
}

}  // namespace engine
