// Losing the GL context (as a phone does in the background) and drawing on with a new one: every
// GPU object comes back from what is kept in memory, and the picture does not change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Lifecycle.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/text/GlyphAtlas.h"
#include "support/PixelCompare.h"
#include "support/RenderFixture.h"

namespace {

using engine::Vec3;
using engine::Vec4;

using testing_support::DifferingPixels;

// Pixels unlike the colour at (0, 0) within a box: something was drawn there.
int Drawn(const engine::Image& img, int x0, int y0, int x1, int y1, Vec4 background) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += glm::length(img.At(x, y) - background) > 0.1f;
    return n;
}

class ContextLoss : public testing_support::RenderTest {
  protected:
    static constexpr Vec4 kSky{0.3f, 0.5f, 0.8f, 1.0f};

    void SetUp() override {
        RenderTest::SetUp();
        renderer().SetOffscreenSize(320, 180);
        if (!renderer().EnsureContext()) GTEST_SKIP() << "no GL context on this machine";
    }

    // A lit ground with a box casting its shadow, a checkered mip-mapped box, smoke, a skid mark,
    // and a canvas with a label and a picture: one of each kind of GPU object.
    void BuildScene() {
        renderer().SetQualityLevel(2);  // shadow map and multisampled targets too
        auto* cam = AddCamera({0, 3, -6}, kSky);
        cam->transform().LookAt({0, 0.5f, 2});
        auto* sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
        sun->transform().LookAt(Vec3(-0.4f, -1.0f, 0.5f));
        sun->shadows = true;

        auto* ground = engine::GameObject::Create("Ground");
        ground->AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Box({20, 0.2f, 20}),
                                                   engine::Material::Create({0.4f, 0.6f, 0.3f, 1}));
        auto* caster = engine::GameObject::Create("Caster");
        caster->transform().SetPosition({-1.5f, 1, 2});
        caster->AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Box({1, 2, 1}),
                                                   engine::Material::Create({0.8f, 0.2f, 0.2f, 1}));

        std::vector<std::uint8_t> checker(16 * 16 * 4);
        for (int i = 0; i < 16 * 16; ++i) {
            std::uint8_t v = ((i % 16) / 4 + (i / 16) / 4) % 2 ? 255 : 30;
            checker[i * 4 + 0] = v, checker[i * 4 + 1] = 255 - v, checker[i * 4 + 2] = 90,
                            checker[i * 4 + 3] = 255;
        }
        auto textured = engine::Material::Create({1, 1, 1, 1});
        textured->texture = engine::Texture::Create(16, 16, checker.data(), {true, true, true});
        auto* crate = engine::GameObject::Create("Crate");
        crate->transform().SetPosition({1.5f, 0.8f, 2});
        crate->AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Box({1.4f, 1.4f, 1.4f}), textured);

        auto* smoke = engine::GameObject::Create("Smoke");
        smoke->transform().SetPosition({0, 0.5f, 1});
        auto* emitter = smoke->AddComponent<engine::ParticleEmitter>();
        emitter->Emit(40);

        auto* wheel = engine::GameObject::Create("Wheel");
        wheel->transform().SetPosition({0.5f, 0.1f, -1});
        wheel->AddComponent<engine::TrailRenderer>();
        for (int i = 0; i < 20; ++i) {
            wheel->transform().SetPosition({0.5f + 0.05f * i, 0.1f, -1 + 0.15f * i});
            Frames(1);
        }

        auto* canvas = engine::ui::Canvas::Create("Canvas");
        auto* labelRect = engine::ui::RectTransform::Create("Label", &canvas->rectTransform());
        labelRect->Place({0.5f, 1}, {0, -60}, {900, 120});
        auto* label = labelRect->gameObject().AddComponent<engine::ui::Text>();
        label->text = "Mud & glory 1900";
        label->fontSize = 72;
        label->color = {1, 1, 1, 1};
        auto* pictureRect = engine::ui::RectTransform::Create("Picture", &canvas->rectTransform());
        pictureRect->Place({0, 0}, {120, 120}, {160, 160});
        auto* picture = pictureRect->gameObject().AddComponent<engine::ui::Image>();
        picture->texture = engine::Texture::Create(16, 16, checker.data());
        Frames(1);
    }
};

TEST_F(ContextLoss, EveryGpuObjectComesBackFromMemoryAndThePictureStaysTheSame) {
    BuildScene();
    const engine::Image before = Shot();
    ASSERT_FALSE(before.empty());
    // The label and the picture are on it, over the 3D view.
    EXPECT_GT(Drawn(before, 60, 0, 260, 40, before.At(40, 2)), 150) << "the label";
    const auto& atlas = engine::ui::GlyphAtlas::Get();
    const unsigned atlasGeneration = atlas.generation();
    const std::size_t glyphs = atlas.glyphCount();

    const unsigned oldContext = engine::Window::contextGeneration();
    renderer().ReleaseContext();
    EXPECT_TRUE(renderer().contextReleased());
    EXPECT_FALSE(engine::Window::ContextAlive(oldContext));
    EXPECT_EQ(engine::Window::contextGeneration(), 0u);

    const engine::Image after = Shot();
    EXPECT_FALSE(renderer().contextReleased());
    EXPECT_TRUE(engine::Window::ContextAlive(engine::Window::contextGeneration()));
    EXPECT_NE(engine::Window::contextGeneration(), oldContext);
    EXPECT_EQ(renderer().contextRestores(), 1);
    EXPECT_EQ(DifferingPixels(before.rgba, after.rgba), 0) << "the same frame drawn again in a new context";
    // The glyph pages were uploaded again, not rasterised again.
    EXPECT_EQ(atlas.generation(), atlasGeneration);
    EXPECT_EQ(atlas.glyphCount(), glyphs);

    // Twice in a row, and with frames between: still the same scene, still drawing.
    renderer().ReleaseContext();
    renderer().ReleaseContext();
    EXPECT_EQ(DifferingPixels(before.rgba, Shot().rgba), 0);
    EXPECT_EQ(renderer().contextRestores(), 2);
}

// A label made after the loss rasterises into the kept pages and shows with the old ones.
TEST_F(ContextLoss, TextMadeAfterTheLossShowsWithTheOldText) {
    BuildScene();
    renderer().ReleaseContext();
    const engine::Image without = Shot();
    auto* canvas = engine::ui::Canvas::Create("Second");
    auto* rect = engine::ui::RectTransform::Create("Late", &canvas->rectTransform());
    rect->Place({0.5f, 0}, {0, 200}, {900, 120});
    auto* text = rect->gameObject().AddComponent<engine::ui::Text>();
    text->text = "Zyx Qwv";
    text->fontSize = 72;
    Frames(1);
    const engine::Image with = Shot();
    EXPECT_GT(Drawn(with, 60, 0, 260, 40, with.At(40, 2)), 150) << "the first label";
    int late = 0;
    for (int y = 115; y < 145; ++y)
        for (int x = 80; x < 240; ++x) late += glm::length(with.At(x, y) - without.At(x, y)) > 0.1f;
    EXPECT_GT(late, 100) << "the late label";
}

// The render-to-texture picture of the GPU is gone with its context; one copied to memory is not.
TEST_F(ContextLoss, RenderedPictureSurvivesWhenKeptInMemory) {
    auto* cam = AddCamera({0, 0, 0}, {0, 0, 1, 1});
    cam->SetEnabled(false);
    AddBox({0, 0, 4}, {1, 0, 0, 1});
    std::shared_ptr<engine::Texture> gpu = renderer().RenderToTexture(*cam, 32, 32, false);
    ASSERT_TRUE(gpu);
    std::vector<std::uint8_t> pixels = gpu->ReadPixels();
    auto kept = engine::Texture::Create(32, 32, pixels.data());
    renderer().ReleaseContext();
    ASSERT_TRUE(renderer().EnsureContext());
    EXPECT_EQ(gpu->glName(), 0u) << "lived only in the old context";
    EXPECT_NE(kept->glName(), 0u);
    EXPECT_EQ(kept->ReadPixels(), pixels) << "uploaded again from memory";
}

// On a phone the app's going to the background takes the context; the first frame back makes it
// again, of the same kind (OpenGL ES here, as on a phone). Frames in the background draw nothing.
TEST(ContextLossLifecycle, BackgroundReleasesAndTheFirstForegroundFrameRestores) {
    engine::EngineConfig config;
    config.headless = false;  // frames render
    engine::Engine e(config);
    auto& r = e.System<engine::Renderer>();
    r.windowOptions.offscreen = true;
    r.windowOptions.gles = true;
    r.SetOffscreenSize(32, 16);
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0, 1, 0, 1};
    e.StepFrames(1);
    if (!r.window() || !r.window()->hasContext()) GTEST_SKIP() << "no GL context on this machine";

    engine::Lifecycle::Raise(engine::AppEvent::WillEnterBackground);
    engine::Lifecycle::Raise(engine::AppEvent::DidEnterBackground);
    e.StepFrames(2);
    EXPECT_TRUE(r.contextReleased());
    engine::Lifecycle::Raise(engine::AppEvent::WillEnterForeground);
    engine::Lifecycle::Raise(engine::AppEvent::DidEnterForeground);
    e.StepFrames(1);
    EXPECT_FALSE(r.contextReleased());
    EXPECT_EQ(r.contextRestores(), 1);
    EXPECT_NE(r.rendererName().find("OpenGL ES"), std::string::npos) << r.rendererName();
    EXPECT_EQ(r.ReadPixels().At(5, 5), Vec4(0, 1, 0, 1));
}

}  // namespace
