#pragma once
// Keyboard, pointers (mouse as one touch, one pointer per finger), gamepad and tilt.
//
// The system pumps SDL's events at the start of each frame (first of all systems), forwards each
// to the registered listeners and to the renderer's window, and keeps what was held, pressed and
// released this frame. Headless runs never read SDL: their input comes from the Inject functions,
// which scripts and tests call between frames or during a frame's input stage.
//
// Pointer positions are in screen pixels counted from the top left of the drawing area.
#include <SDL.h>

#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Math.h"

namespace engine {

// One step of a pointer's life, in the order it happened within the frame.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int pointerId = 0;  // 0 the mouse, 1.. one per finger
    Vec2 position{0.0f};
};

// A pointer that is currently pressed.
struct Pointer {
    int id = 0;
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
};

class Input : public EngineSystem {
  public:
    static constexpr int kMousePointer = 0;
    // Gravity units for a full emulated tilt: 0.5 g is a 30° lean.
    static constexpr float kEmulatedTilt = 0.5f;
    // Seconds the emulated tilt takes to swing from level to a full lean.
    static constexpr float kTiltRampSeconds = 0.25f;

    Input();
    ~Input() override;
    void PollInput() override;
    void EndFrame() override;
    int order() const override { return -100; }  // before every other system's input stage

    // ---- keyboard (scancodes, or names as SDL spells them: "A", "Left", "Space", "Escape") ----
    static bool GetKey(SDL_Scancode key);      // held
    static bool GetKeyDown(SDL_Scancode key);  // went down this frame
    static bool GetKeyUp(SDL_Scancode key);    // went up this frame
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    // SDL_SCANCODE_UNKNOWN (with one log line per unknown name) when SDL has no key of that name.
    static SDL_Scancode KeyFromName(std::string_view name);

    // ---- pointers ----
    static const std::vector<Pointer>& pointers();  // pressed pointers
    static const Pointer* GetPointer(int id);
    static const std::vector<PointerEvent>& pointerEvents();  // this frame, in order
    static Vec2 mousePosition();                              // last known, pressed or not
    // Pixel size of the drawing area that pointer positions refer to: the renderer's target when
    // there is one, else the override, else 1280x720.
    static std::pair<int, int> ScreenSize();
    static void SetScreenSizeOverride(int width, int height);  // 0, 0 clears it

    // ---- tilt: the device's acceleration in units of gravity (x to the right when held
    // landscape). Read from the accelerometer where SDL has one, else emulated: A/D, the left and
    // right arrows and the gamepad's left stick lean the device, easing over kTiltRampSeconds. ----
    static Vec3 acceleration();
    static bool hasAccelerometer();

    // ---- gamepad (the first connected SDL game controller) ----
    static bool gamepadConnected();
    static float GetGamepadAxis(SDL_GameControllerAxis axis);  // -1..1 (triggers 0..1)
    static bool GetGamepadButton(SDL_GameControllerButton button);
    static bool GetGamepadButtonDown(SDL_GameControllerButton button);

    // ---- injection (scripts and tests). During a frame's input stage (the systems' input hooks,
    // up to the UI's) a step applies at once; at any other time it waits for the next one. ----
    static void InjectKeyDown(std::string_view name);
    static void InjectKeyUp(std::string_view name);
    static void InjectKeyDown(SDL_Scancode key);
    static void InjectKeyUp(SDL_Scancode key);
    // Down now, up at the following input stage (held for one frame).
    static void InjectKeyTap(std::string_view name);
    static void InjectPointerDown(int id, Vec2 position);
    static void InjectPointerMove(int id, Vec2 position);
    static void InjectPointerUp(int id, Vec2 position);
    // Holds the tilt at this acceleration until ClearInjectedTilt.
    static void InjectAcceleration(Vec3 g);
    static void InjectTilt(float x);  // x in g, the rest of gravity pointing down
    static void ClearInjectedTilt();
    // Releases every key, pointer and gamepad button (what losing the window's focus does).
    static void ReleaseAll();
    // Ends the input stage: the UI calls this once it has handed out the pointer events, so that
    // later steps wait for the next frame instead of landing behind the UI's back.
    static void CloseInputStage();

    // ---- raw events ----
    static int AddEventListener(std::function<void(const SDL_Event&)> listener);
    static void RemoveEventListener(int id);

  private:
    static int AppEventWatch(void* self, SDL_Event* event);
    struct Pending {
        enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp };
        Kind kind;
        SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
        int pointer = 0;
        Vec2 position{0.0f};
        bool tap = false;
    };
    static Input& Self();
    static Input* TrySelf();
    void Apply(const Pending& p);
    void Queue(const Pending& p);
    void SetKey(SDL_Scancode key, bool down);
    void PointerDown(int id, Vec2 position);
    void PointerMove(int id, Vec2 position);
    void PointerUp(int id, Vec2 position);
    void HandleSdlEvent(const SDL_Event& ev);
    void OpenDevices();
    void UpdateTilt(float dt);
    int FingerPointer(SDL_FingerID finger, bool create);
    Vec2 WindowToPixels(Uint32 windowId, int x, int y) const;

    bool sdlOpened_ = false;
    bool inputStageOpen_ = false;
    std::vector<bool> held_, down_, up_;
    std::vector<Pending> pending_;
    std::vector<SDL_Scancode> tapRelease_;
    std::vector<Pointer> pointers_;
    std::vector<PointerEvent> events_;
    Vec2 mouse_{0.0f};
    std::unordered_map<SDL_FingerID, int> fingers_;
    std::pair<int, int> screenOverride_{0, 0};

    SDL_Sensor* accelerometer_ = nullptr;
    SDL_GameController* gamepad_ = nullptr;
    bool injectedTilt_ = false;
    Vec3 sensorG_{0, -1, 0};
    Vec3 injectedG_{0, -1, 0};
    float emulatedX_ = 0;
    std::vector<bool> padHeld_, padDown_;

    struct Listener {
        int id;
        std::function<void(const SDL_Event&)> fn;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
