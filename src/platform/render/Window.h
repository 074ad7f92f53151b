#pragma once
#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

// The game window and its OpenGL context (SDL2). Off-screen windows use SDL's "offscreen" video
// driver (EGL, no display needed) and are what headless runs and screenshots without a display use.
class Window {
  public:
    struct Options {
        std::string title = "Mudline";
        int width = 1280;
        int height = 720;
        bool offscreen = false;
        bool vsync = true;
        bool resizable = true;
        bool fullscreen = false;
        bool gles = false;  // OpenGL ES 3.0 instead of OpenGL 3.3 core
    };

    // Returns null (with a log line) when no window or context could be made. A windowed request
    // without a display falls back to an off-screen window.
    static std::unique_ptr<Window> Create(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Window events (resize, close, focus) and F11 for fullscreen.
    void HandleEvent(const SDL_Event& event);

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    void SetVSync(bool on);
    bool vsync() const { return vsync_; }
    // Resizes the window (in window points); off-screen windows resize their surface.
    void SetSize(int width, int height);

    // Size in window points and in pixels (they differ on high-DPI screens).
    int width() const { return width_; }
    int height() const { return height_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    bool focused() const { return focused_; }
    bool offscreen() const { return offscreen_; }
    bool gles() const { return gles_; }
    std::string rendererName() const;  // the GL renderer and version strings

    void MakeCurrent();
    void Swap();
    SDL_Window* handle() const { return window_; }

    // Deletes the GL context and with it every GL name made in it, keeping the window (a phone
    // takes the context away in the background). Nothing may draw until RestoreContext.
    void ReleaseContext();
    // Makes a fresh context (of a new generation) on the same window; false with a log line.
    bool RestoreContext();
    bool hasContext() const { return context_ != nullptr; }

    // Increases with every context made; GL names from an older context are no longer valid.
    static unsigned contextGeneration();
    // Whether a context of this generation is still alive.
    static bool ContextAlive(unsigned generation);

  private:
    Window() = default;
    void RefreshSize();
    // Makes and binds the context on window_ with the attributes of gles_; false on failure.
    bool MakeContext();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool offscreen_ = false;
    bool gles_ = false;
    bool fullscreen_ = false;
    bool vsync_ = true;
    bool focused_ = true;
    int width_ = 0, height_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
