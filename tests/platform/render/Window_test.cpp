#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "support/RenderFixture.h"

namespace {

using engine::Window;
using testing_support::EngineTest;
using testing_support::RenderTest;

class Windows : public EngineTest {};

SDL_Event WindowEvent(const Window& w, Uint8 kind, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w.handle());
    e.window.event = kind;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

TEST_F(Windows, OffscreenWindowGivesAContextAndItsClosingQuits) {
    Window::Options o;
    o.offscreen = true;
    o.width = 320;
    o.height = 200;
    auto w = Window::Create(o);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->offscreen());
    EXPECT_TRUE(Window::ContextAlive(Window::contextGeneration()));
    EXPECT_EQ(w->rendererName().find("?"), std::string::npos) << w->rendererName();
    EXPECT_EQ(w->pixelWidth(), 320);
    // Focus changes are tracked; a close request quits the engine.
    w->HandleEvent(WindowEvent(*w, SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(w->focused());
    w->HandleEvent(WindowEvent(*w, SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(w->focused());
    EXPECT_FALSE(engine().quitRequested());
    w->HandleEvent(WindowEvent(*w, SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(engine().quitRequested());
    // Contexts made before are no longer alive once their window is gone.
    unsigned generation = Window::contextGeneration();
    w.reset();
    EXPECT_FALSE(Window::ContextAlive(generation));
}

// With a real display (DISPLAY set, e.g. under xvfb-run) the desktop window reacts to F11 and
// to resizing with the right aspect; elsewhere the test has nothing to look at.
TEST_F(Windows, DesktopWindowTogglesFullscreenWithF11AndFollowsResizes) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    Window::Options o;
    o.width = 400;
    o.height = 300;
    auto w = Window::Create(o);
    ASSERT_TRUE(w);
    ASSERT_FALSE(w->offscreen());
    EXPECT_TRUE(w->vsync());
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    w->HandleEvent(f11);
    EXPECT_TRUE(w->fullscreen());
    w->HandleEvent(f11);
    EXPECT_FALSE(w->fullscreen());
    w->SetSize(500, 250);
    w->HandleEvent(WindowEvent(*w, SDL_WINDOWEVENT_SIZE_CHANGED, 500, 250));
    EXPECT_EQ(w->width(), 500);
    EXPECT_EQ(w->height(), 250);
}

class NoDisplay : public EngineTest {
  protected:
    void SetUp() override {
        // A windowed engine on a machine whose display cannot be reached.
        saved_ = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        hadDisplay_ = std::getenv("DISPLAY") != nullptr;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("DISPLAY");
        engine::EngineConfig config;
        config.headless = false;
        engine_ = std::make_unique<engine::Engine>(config);
    }
    void TearDown() override {
        engine_.reset();
        unsetenv("SDL_VIDEODRIVER");
        if (hadDisplay_) setenv("DISPLAY", saved_.c_str(), 1);
    }
    std::string saved_;
    bool hadDisplay_ = false;
};

TEST_F(NoDisplay, SaysSoAndStillRendersOffscreen) {
    engine::Log::Clear();
    auto& r = engine().System<engine::Renderer>();
    r.SetOffscreenSize(32, 16);
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 1, 1};
    engine().StepFrames(2);  // frames render (and must not crash) without a display
    EXPECT_TRUE(engine::Log::Contains("No display available"));
    ASSERT_TRUE(r.window());
    EXPECT_TRUE(r.window()->offscreen());
    engine::Image img = r.ReadPixels();
    ASSERT_EQ(img.width, 32);
    EXPECT_EQ(img.At(5, 5), engine::Vec4(0, 0, 1, 1));
}

}  // namespace

namespace {

// A windowed engine under a real display draws its frames to the window and reads them back.
TEST(DesktopRenderer, DrawsFramesIntoTheWindowAndReadsThemBack) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    engine::EngineConfig config;
    config.headless = false;
    engine::Engine e(config);
    auto& r = e.System<engine::Renderer>();
    r.windowOptions.width = 200;
    r.windowOptions.height = 100;
    r.SetQualityLevel(2);  // multisampled on a GPU; drawn without samples on a software rasteriser
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 0, 1};
    auto* box = engine::GameObject::Create("Box");
    box->transform().SetPosition({0, 0, 5});
    auto mat = engine::Material::Create({1, 0, 0, 1});
    mat->EnableKeyword("UNLIT");
    box->AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Box({1, 1, 1}), mat);
    e.StepFrames(3);
    ASSERT_TRUE(r.window());
    EXPECT_FALSE(r.window()->offscreen());
    EXPECT_EQ(r.targetSize(), std::make_pair(200, 100));
    EXPECT_EQ(r.softwareRasteriser(), engine::IsSoftwareRasteriser(r.rendererName()));
    EXPECT_EQ(r.msaaSamples(), r.softwareRasteriser() ? 0 : r.quality().msaaSamples);
    EXPECT_GT(r.stats().frames(), 0u);
    EXPECT_GT(r.stats().lastDrawCalls(), 0);
    engine::Image img = r.ReadPixels();
    ASSERT_EQ(img.width, 200);
    EXPECT_EQ(img.At(100, 50), engine::Vec4(1, 0, 0, 1));
    EXPECT_EQ(img.At(3, 3), engine::Vec4(0, 0, 0, 1));
    // The window keeps its place when its context goes; the next frame draws with a new one.
    r.ReleaseContext();
    e.StepFrames(1);
    EXPECT_EQ(r.contextRestores(), 1);
    EXPECT_EQ(r.ReadPixels().rgba, img.rgba);
}

}  // namespace

// Rasterisers that run on the processor are told apart from GPUs by the renderer string alone.
TEST(SoftwareRasteriser, IsRecognisedByTheRendererName) {
    struct Case {
        const char* renderer;
        bool software;
    };
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits), 4.5 (Core Profile) Mesa 22.3.6", true},
          Case{"softpipe, 3.3 (Core Profile) Mesa 22.3.6", true},
          Case{"SwiftShader Device (Subzero), OpenGL ES 3.0 SwiftShader", true},
          Case{"Software Rasterizer, 2.1 Mesa", true},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2), 4.6 (Core Profile) Mesa 22.3.6", false},
          Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2, 4.6.0 NVIDIA 535.54", false},
          Case{"Adreno (TM) 640, OpenGL ES 3.2", false}, Case{"", false}})
        EXPECT_EQ(engine::IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}
