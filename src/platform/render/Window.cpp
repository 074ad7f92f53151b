/*
 * Opens an SDL window with an OpenGL context and keeps its size, focus, fullscreen and swap state.
 * Create starts SDL video, sets the context attributes, makes the window and then the context, and
 * undoes the finished steps when a later one fails. Every context made takes the next number from
 * a process-wide counter, and the newest one still alive is remembered, so holders of GL names can
 * ask whether their context still exists. ReleaseContext and RestoreContext swap the context while
 * the window stays.
 */
#include "platform/render/Window.h"

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/GL.h"

namespace engine {
namespace {

// Raised before use, so the first context gets 1 and 0 can mean none.
unsigned g_generation = 0;
unsigned g_aliveGeneration = 0;  // 0: no context alive

// Starts SDL's video with the wanted driver ("offscreen" or the platform's own).
bool InitVideo(bool offscreen) {
    // No desktop session (CI, containers): SDL warns about this; any writable folder will do.
    setenv("XDG_RUNTIME_DIR", "/tmp", 0);
    // SDL counts subsystem starts, so each successful call here needs one SDL_QuitSubSystem. The
    // driver cannot be changed while video is running; a mismatch is logged and still counts as
    // success.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        const char* current = SDL_GetCurrentVideoDriver();
        bool isOffscreen = current && std::string(current) == "offscreen";
        if (isOffscreen == offscreen) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        Log::Warning(std::string("Video already started with the \"") + (current ? current : "?") +
                     "\" driver; using it");
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    // Windowed runs take SDL's own choice (or $SDL_VIDEODRIVER); off-screen ones force the driver.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Left in place, the override would also push a later windowed start onto the off-screen
    // driver.
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return rc == 0;
}

// The context every window asks for; set again before each context is made, since SDL keeps
// them as global state.
void SetContextAttributes(bool gles) {
    // Clears what an earlier window asked for, so an ES request does not leak into a desktop one
    // or the other way round.
    SDL_GL_ResetAttributes();
    if (gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // SDL takes these sizes as minimums; the context may have more bits.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const Options& options) {
    bool offscreen = options.offscreen;
    // A failed windowed start turns into an off-screen request, which the next block then tries
    // with the other driver.
    if (!offscreen && !InitVideo(false)) {
        Log::Error(std::string("No display available (") + SDL_GetError() +
                   "); rendering off-screen only. Set DISPLAY or run with --headless.");
        offscreen = true;
    }
    if (offscreen && !InitVideo(true)) {
        Log::Error(std::string("Off-screen rendering is not available: ") + SDL_GetError());
        return nullptr;
    }

    SetContextAttributes(options.gles);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (offscreen) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen && !offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> w(new Window());
    w->offscreen_ = offscreen;
    w->gles_ = options.gles;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        Log::Error(std::string("Could not open a window: ") + SDL_GetError());
        // Balances InitVideo by hand, because the destructor gives up the subsystem only when it
        // has a window.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!w->MakeContext()) {
        SDL_DestroyWindow(w->window_);
        // Cleared so that the destructor, which runs when w goes out of scope, does not destroy
        // the window and quit video a second time.
        w->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    w->fullscreen_ = options.fullscreen && !offscreen;
    w->SetVSync(options.vsync && !offscreen);
    // Read back from SDL, since the window system may not grant the requested size.
    w->RefreshSize();
    Log::Info("Renderer: " + w->rendererName() + (offscreen ? " (off-screen)" : ""));
    return w;
}

Window::~Window() {
    // Clears the mark only when it belongs to this window; a context made later by another window
    // stays marked alive.
    if (g_aliveGeneration == generation_) g_aliveGeneration = 0;
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// SDL reads the attributes at creation, so SetContextAttributes must run before this. On failure
// neither the counter nor the alive mark changes.
bool Window::MakeContext() {
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Error(std::string("Could not create an OpenGL context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    generation_ = ++g_generation;
    g_aliveGeneration = generation_;
    return true;
}

void Window::ReleaseContext() {
    if (!context_) return;
    // From here ContextAlive answers false for names made in this context, until and after a new
    // one is made, because the new one gets another number.
    if (g_aliveGeneration == generation_) g_aliveGeneration = 0;
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
}

// Does nothing when a context exists. After a failure context_ is still null, so the call can be
// repeated.
bool Window::RestoreContext() {
    if (context_) return true;
    SetContextAttributes(gles_);
    if (!MakeContext()) return false;
    SetVSync(vsync_);  // the swap interval belongs to the context
    RefreshSize();
    return true;
}

unsigned Window::contextGeneration() {
    return g_aliveGeneration;
}
bool Window::ContextAlive(unsigned generation) {
    // The zero test matters when no context is alive: the mark is 0 then, and a plain comparison
    // would accept generation 0.
    return generation != 0 && generation == g_aliveGeneration;
}

// glGetString answers for the context current on this thread, so this window's context should be
// bound first.
std::string Window::rendererName() const {
    if (!context_) return "no context";
    auto str = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_RENDERER) + ", " + str(GL_VERSION);
}

void Window::RefreshSize() {
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
    // Falls back to window points, as if one point were one pixel, when SDL reports no drawable
    // size.
    if (pixelWidth_ <= 0 || pixelHeight_ <= 0) {
        pixelWidth_ = width_;
        pixelHeight_ = height_;
    }
}

void Window::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == SDL_GetWindowID(window_)) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                RefreshSize();
                break;
            case SDL_WINDOWEVENT_CLOSE:
                // Just asks the engine to quit; the window itself stays open until it is
                // destroyed.
                if (Engine* e = Engine::TryGet()) e->Quit();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                break;
            default:
                break;
        }
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        // Key repeats are ignored, otherwise holding F11 would flip the mode back and forth.
        // Unlike the window events, the key is not matched to a window ID.
        SetFullscreen(!fullscreen_);
    }
}

void Window::SetFullscreen(bool fullscreen) {
    if (offscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Fullscreen switch failed: ") + SDL_GetError());
        // fullscreen_ keeps its old value, so it goes on matching the real mode and the next F11
        // tries the same switch again.
        return;
    }
    fullscreen_ = fullscreen;
    RefreshSize();
}

void Window::SetVSync(bool on) {
    // Stores the wish even if the driver refuses it, so that RestoreContext can ask again on a new
    // context.
    vsync_ = on;
    // An interval of -1 syncs but lets a late frame swap at once; where it is refused, plain sync
    // with 1 follows.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;  // adaptive where available
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window_, width, height);
    RefreshSize();
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void Window::Swap() {
    // An off-screen window has nothing to present to.
    if (!offscreen_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
