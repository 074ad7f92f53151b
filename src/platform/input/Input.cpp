/*
 * Keeps the state of keys, pointers, gamepad and tilt, and lets the game read it through static
 * calls that find the engine's Input system. Real SDL events and injected steps end in the same
 * setters, so readers see no difference between them. Each frame PollInput must run before the
 * readers: it clears the last frame's edges, applies queued steps, drains SDL and then moves the
 * emulated tilt. Steps injected while the input stage is open take effect at once, others wait for
 * the next PollInput.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Lifecycle.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {
// In metres per second squared, the unit in which SDL reports acceleration.
constexpr float kStandardGravity = 9.80665f;

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Level device with the rest of gravity pointing down, so |g| stays 1.
Vec3 TiltVector(float x) {
    // Only the copy under the root is clamped: x = 0.6 gives y = -0.8, while x = 2 gives y = 0 and
    // keeps x at 2. A NaN also stays in x, where InjectAcceleration finds it and drops the
    // reading.
    float cx = math::Clamp(x, -1.0f, 1.0f);
    return {x, -std::sqrt(std::max(0.0f, 1.0f - cx * cx)), 0.0f};
}
}  // namespace

// The flag arrays are sized once to SDL's limits, and the range checks in SetKey and the getters
// rely on that. Without an engine, or in a headless run, no device is opened and input comes from
// injection alone.
Input::Input()
    : held_(SDL_NUM_SCANCODES, false),
      down_(SDL_NUM_SCANCODES, false),
      up_(SDL_NUM_SCANCODES, false),
      padHeld_(SDL_CONTROLLER_BUTTON_MAX, false),
      padDown_(SDL_CONTROLLER_BUTTON_MAX, false) {
    Engine* e = Engine::TryGet();
    if (e && !e->headless()) OpenDevices();
}

// The watch goes first, so no event reaches it during the teardown, and the devices are closed
// while their subsystems still run.
Input::~Input() {
    if (sdlOpened_) SDL_DelEventWatch(AppEventWatch, this);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (gamepad_) SDL_GameControllerClose(gamepad_);
    if (sdlOpened_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// Events are the one part that must start. If they fail, sdlOpened_ stays false, which keeps
// PollInput away from the SDL queue and the destructor away from shutting SDL down.
void Input::OpenDevices() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("Input: SDL events unavailable, only injected input works: ") +
                     SDL_GetError());
        return;
    }
    sdlOpened_ = true;
    SDL_AddEventWatch(AppEventWatch, this);
    // Controllers and sensors are extras: carry on without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Info(std::string("Input: no game controller support: ") + SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            // The first accelerometer that opens is used; one that fails to open does not end the
            // search.
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            accelerometer_ = SDL_SensorOpen(i);
            if (accelerometer_) {
                Log::Info(std::string("Input: accelerometer ") + SDL_SensorGetDeviceName(i));
                break;
            }
        }
    }
    if (!accelerometer_) Log::Info("Input: no accelerometer, tilt is emulated from the keys");
}

// A phone gives the app only moments once it is told it goes to the background: the system
// may end it any time after. So these events are handled as they are raised, not at the next
// frame's poll.
int Input::AppEventWatch(void* /*self*/, SDL_Event* ev) {
    switch (ev->type) {
        case SDL_APP_WILLENTERBACKGROUND:
            Lifecycle::Raise(AppEvent::WillEnterBackground);
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            Lifecycle::Raise(AppEvent::DidEnterBackground);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            Lifecycle::Raise(AppEvent::WillEnterForeground);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Lifecycle::Raise(AppEvent::DidEnterForeground);
            break;
        default:
            break;
    }
    // SDL ignores what an event watch returns. The event still goes into the queue, so
    // HandleSdlEvent sees it later and releases the keys there.
    return 1;
}

Input& Input::Self() {
    return Engine::Get().System<Input>();
}
Input* Input::TrySelf() {
    Engine* e = Engine::TryGet();
    return e ? &e->System<Input>() : nullptr;
}

// ---- frame ----

void Input::PollInput() {
    // The down and up flags and the pointer events describe one frame only, so they go before
    // anything new is applied.
    std::fill(down_.begin(), down_.end(), false);
    std::fill(up_.begin(), up_.end(), false);
    std::fill(padDown_.begin(), padDown_.end(), false);
    events_.clear();
    // Releases the keys tapped in the last frame. This has to follow the clearing above, or the up
    // flags it sets would be wiped before anyone could read them.
    for (SDL_Scancode key : tapRelease_) SetKey(key, false);
    tapRelease_.clear();

    inputStageOpen_ = true;
    std::vector<Pending> pending;
    // The waiting steps are moved out first, which leaves the queue empty for steps that arrive
    // later.
    pending.swap(pending_);
    for (const Pending& p : pending) Apply(p);

    Renderer* renderer = Engine::Get().FindSystem<Renderer>();
    if (renderer) renderer->SetEventsPumpedElsewhere(true);
    if (sdlOpened_) {
        SDL_Event ev;
        // Each event updates the state here first, then goes to the renderer and last to the
        // listeners, so a listener that asks for a key already sees the effect of the event it is
        // given.
        while (SDL_PollEvent(&ev)) {
            HandleSdlEvent(ev);
            if (renderer) renderer->HandleEvent(ev);
            // A listener may remove itself: walk a copy.
            auto listeners = listeners_;
            for (auto& l : listeners) l.fn(ev);
        }
    }
    // Comes last so that the tilt follows the keys as they stand in this frame.
    UpdateTilt(Time::unscaledDeltaTime());
}

// From here on, injected steps wait in pending_ for the next PollInput.
void Input::EndFrame() {
    inputStageOpen_ = false;
}

// Does the same as EndFrame, but may be called when there is no engine or no Input system.
void Input::CloseInputStage() {
    if (Engine* e = Engine::TryGet())
        if (Input* self = e->FindSystem<Input>()) self->inputStageOpen_ = false;
}

void Input::Queue(const Pending& p) {
    // During the input stage (scripts run there) a step lands in this frame; otherwise next frame.
    Engine& e = Engine::Get();
    // Both conditions are needed: a step that comes after the stage has closed would set an edge
    // that this frame's earlier readers have missed and the next PollInput clears.
    if (e.clock().inFrame && inputStageOpen_)
        Apply(p);
    else
        pending_.push_back(p);
}

void Input::Apply(const Pending& p) {
    switch (p.kind) {
        case Pending::Kind::KeyDown:
            SetKey(p.key, true);
            // The release is listed even if the key was already held, so a tap on a held key adds
            // no down edge and still lets the key go.
            if (p.tap) tapRelease_.push_back(p.key);  // up at the next input stage
            break;
        case Pending::Kind::KeyUp:
            SetKey(p.key, false);
            break;
        case Pending::Kind::PointerDown:
            PointerDown(p.pointer, p.position);
            break;
        case Pending::Kind::PointerMove:
            PointerMove(p.pointer, p.position);
            break;
        case Pending::Kind::PointerUp:
            PointerUp(p.pointer, p.position);
            break;
    }
}

// Edges come only from real changes: a second press of a held key sets nothing. A key pressed and
// released within one frame ends with both its down and up flags set and held false, so a quick
// press is not lost.
void Input::SetKey(SDL_Scancode key, bool down) {
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return;
    if (held_[key] == down) return;
    held_[key] = down;
    (down ? down_ : up_)[key] = true;
}

// Keeps at most one entry for each id. A second Down for the same id therefore gives readers Up
// and then Down.
void Input::PointerDown(int id, Vec2 position) {
    if (GetPointer(id)) PointerUp(id, position);  // a lost release: finish the old press first
    pointers_.push_back({id, position, position});
    events_.push_back({PointerEvent::Type::Down, id, position});
    if (id == kMousePointer) mouse_ = position;
}

// The mouse position follows every move, pressed or not, but a Move event is recorded only for a
// pointer that is down and has really changed place.
void Input::PointerMove(int id, Vec2 position) {
    if (id == kMousePointer) mouse_ = position;
    for (Pointer& p : pointers_) {
        if (p.id != id) continue;
        if (p.position == position) return;
        p.position = position;
        events_.push_back({PointerEvent::Type::Move, id, position});
        return;
    }
}

// A release without a press is ignored, so no Up appears without its Down. If the last position
// was (10, 10) and the release is at (30, 10), readers get a Move to (30, 10) and then the Up, and
// so miss no part of the path.
void Input::PointerUp(int id, Vec2 position) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    if (it->position != position) events_.push_back({PointerEvent::Type::Move, id, position});
    pointers_.erase(it);
    events_.push_back({PointerEvent::Type::Up, id, position});
    if (id == kMousePointer) mouse_ = position;
}

void Input::ReleaseAll() {
    // Through the queue, so that releases made between frames still reach this frame's readers.
    Input& self = Self();
    for (int k = 0; k < SDL_NUM_SCANCODES; ++k)
        if (self.held_[k]) self.Queue({Pending::Kind::KeyUp, static_cast<SDL_Scancode>(k)});
    // Queue may apply a release at once, which erases from pointers_, so the loop runs over a
    // copy.
    auto pointers = self.pointers_;
    for (const Pointer& p : pointers)
        self.Queue({Pending::Kind::PointerUp, SDL_SCANCODE_UNKNOWN, p.id, p.position});
    // A finger still on the screen is now unknown: its later motion is ignored until it is put
    // down again.
    self.fingers_.clear();
    // Buttons are cleared directly and the tilt jumps to level without its ramp.
    std::fill(self.padHeld_.begin(), self.padHeld_.end(), false);
    self.emulatedX_ = 0;
}

// ---- SDL ----

Vec2 Input::WindowToPixels(Uint32 windowId, int x, int y) const {
    // Mouse positions come in window points; high-DPI drawables have more pixels than points.
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    // Without a known window there is no scale to apply, so the position passes through unchanged.
    // The size check below does the same and also prevents a division by zero.
    if (!w) return {static_cast<float>(x), static_cast<float>(y)};
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &pw, &ph);
    if (ww <= 0 || wh <= 0 || pw <= 0 || ph <= 0) return {static_cast<float>(x), static_cast<float>(y)};
    // With a window of 800 by 600 points and a drawable of 1600 by 1200 pixels, (100, 50) becomes
    // (200, 100).
    return {x * static_cast<float>(pw) / ww, y * static_cast<float>(ph) / wh};
}

// Maps SDL's finger ids to small pointer ids. With create false an unknown finger gives -1, which
// the caller uses to skip motion or release of a finger it never saw go down.
int Input::FingerPointer(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    std::unordered_set<int> used;
    for (auto& [f, id] : fingers_) used.insert(id);
    // Takes the lowest free id from 1 up: with 1 and 3 in use, the next finger gets 2.
    int id = 1;
    while (used.count(id)) ++id;
    fingers_[finger] = id;
    return id;
}

void Input::HandleSdlEvent(const SDL_Event& ev) {
    auto [sw, sh] = ScreenSize();
    switch (ev.type) {
        case SDL_QUIT:
            Engine::Get().Quit();
            break;
        case SDL_WINDOWEVENT:
            // Once the focus is gone the key releases may go to another window, and the keys would
            // stay held here.
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Log::Info("Input: focus lost, every key and touch released");
                ReleaseAll();
                Lifecycle::Raise(AppEvent::FocusLost);
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                Lifecycle::Raise(AppEvent::FocusGained);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            ReleaseAll();  // the event itself was raised by the watch, at once
            break;
        case SDL_KEYDOWN:
            // Repeats are skipped, or a key still pressed after ReleaseAll would count as a new
            // press.
            if (!ev.key.repeat) SetKey(ev.key.keysym.scancode, true);
            break;
        case SDL_KEYUP:
            SetKey(ev.key.keysym.scancode, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also turns touches into mouse events. Those are dropped, since the finger events
            // already report the same touch.
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                PointerDown(kMousePointer, WindowToPixels(ev.button.windowID, ev.button.x, ev.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                PointerUp(kMousePointer, WindowToPixels(ev.button.windowID, ev.button.x, ev.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (ev.motion.which != SDL_TOUCH_MOUSEID)
                PointerMove(kMousePointer, WindowToPixels(ev.motion.windowID, ev.motion.x, ev.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // already seen as the mouse
            // Finger positions run from 0 to 1 across the window: x = 0.25 on a screen 1280 wide
            // gives 320.
            Vec2 pos{ev.tfinger.x * sw, ev.tfinger.y * sh};
            int id = FingerPointer(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (ev.type == SDL_FINGERDOWN) {
                PointerDown(id, pos);
            } else if (ev.type == SDL_FINGERMOTION) {
                PointerMove(id, pos);
            } else {
                PointerUp(id, pos);
                // The id is freed only after PointerUp has used it, and the next finger may then
                // take it.
                fingers_.erase(ev.tfinger.fingerId);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // One gamepad is used at a time; others that are plugged in while it is open are
            // ignored.
            if (!gamepad_) {
                gamepad_ = SDL_GameControllerOpen(ev.cdevice.which);
                if (gamepad_) Log::Info(std::string("Input: gamepad ") + SDL_GameControllerName(gamepad_));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // On removal SDL sends the instance id, not the device index that came with the added
            // event, so it is compared with the id of the open pad.
            if (gamepad_ &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad_)) == ev.cdevice.which) {
                SDL_GameControllerClose(gamepad_);
                gamepad_ = nullptr;
                // No release will come from a pad that is gone, so its buttons are let go here.
                std::fill(padHeld_.begin(), padHeld_.end(), false);
                Log::Info("Input: gamepad removed");
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int b = ev.cbutton.button;
            if (b < 0 || b >= SDL_CONTROLLER_BUTTON_MAX) break;
            bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
            // The check against padHeld_ must come before padHeld_ is updated, because it is what
            // makes padDown_ mark only the change from up to down.
            if (down && !padHeld_[b]) padDown_[b] = true;
            padHeld_[b] = down;
            break;
        }
        case SDL_SENSORUPDATE:
            if (accelerometer_ && ev.sensor.which == SDL_SensorGetInstanceID(accelerometer_)) {
                // Turns the reading into multiples of gravity: 9.80665 on an axis becomes 1.
                Vec3 g = Vec3{ev.sensor.data[0], ev.sensor.data[1], ev.sensor.data[2]} / kStandardGravity;
                // A sensor can deliver a NaN now and then: keep the last good reading.
                if (IsFinite(g)) sensorG_ = g;
            }
            break;
        default:
            break;
    }
}

// ---- tilt ----

void Input::UpdateTilt(float dt) {
    // Opposite keys cancel out. Keys and stick add up, and the clamp keeps both together from
    // passing the full tilt.
    float target = 0;
    if (held_[SDL_SCANCODE_A] || held_[SDL_SCANCODE_LEFT]) target -= kEmulatedTilt;
    if (held_[SDL_SCANCODE_D] || held_[SDL_SCANCODE_RIGHT]) target += kEmulatedTilt;
    if (gamepad_) target += GetGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX) * kEmulatedTilt;
    target = math::Clamp(target, -kEmulatedTilt, kEmulatedTilt);
    // The step is sized so that going from level to full tilt takes kTiltRampSeconds, and from one
    // side to the other twice that.
    emulatedX_ = math::MoveTowards(emulatedX_, target, kEmulatedTilt / kTiltRampSeconds * dt);
}

// An injected reading wins over the sensor, and the sensor over the emulated tilt. The injected
// one holds across frames until ClearInjectedTilt.
Vec3 Input::acceleration() {
    Input& self = Self();
    if (self.injectedTilt_) return self.injectedG_;
    if (self.accelerometer_) return self.sensorG_;
    return TiltVector(self.emulatedX_);
}

bool Input::hasAccelerometer() {
    return Self().accelerometer_ != nullptr;
}

// A rejected reading changes nothing, so an earlier injected one stays in effect.
void Input::InjectAcceleration(Vec3 g) {
    if (!IsFinite(g)) {
        Log::Warning("Input: a tilt reading that is not a number is dropped");
        return;
    }
    Input& self = Self();
    self.injectedTilt_ = true;
    self.injectedG_ = g;
}
void Input::InjectTilt(float x) {
    InjectAcceleration(TiltVector(x));
}
void Input::ClearInjectedTilt() {
    Self().injectedTilt_ = false;
}

// ---- keyboard ----

SDL_Scancode Input::CommonKeyFromName(std::string_view name) {
    // The keys games bind, named as SDL names them (letters, digits, arrows, F keys and a few
    // more), known without loading SDL: a headless race reads its driving keys every frame.
    static const std::map<std::string, SDL_Scancode, std::less<>> common = [] {
        std::map<std::string, SDL_Scancode, std::less<>> table{
            {"return", SDL_SCANCODE_RETURN},       {"escape", SDL_SCANCODE_ESCAPE},
            {"backspace", SDL_SCANCODE_BACKSPACE}, {"tab", SDL_SCANCODE_TAB},
            {"space", SDL_SCANCODE_SPACE},         {"left", SDL_SCANCODE_LEFT},
            {"right", SDL_SCANCODE_RIGHT},         {"up", SDL_SCANCODE_UP},
            {"down", SDL_SCANCODE_DOWN},           {"0", SDL_SCANCODE_0}};
        // Letters can be filled in by counting because SDL numbers A to Z in a row.
        for (int i = 0; i < 26; ++i)
            table[std::string(1, static_cast<char>('a' + i))] = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
        // SDL puts 0 after 9 rather than before 1, which is why "0" has its own entry above.
        for (int i = 1; i <= 9; ++i)
            table[std::to_string(i)] = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1);
        // Stops at F12, since SDL's number for F13 does not follow on; KeyFromName asks SDL for
        // such names.
        for (int i = 1; i <= 12; ++i)
            table["f" + std::to_string(i)] = static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i - 1);
        return table;
    }();
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = common.find(lower);
    return it != common.end() ? it->second : SDL_SCANCODE_UNKNOWN;
}

SDL_Scancode Input::KeyFromName(std::string_view name) {
    // SDL searches its whole name table, case-insensitively, on every ask; the game asks for the
    // same few names every frame, so each is resolved (and an unknown one reported) once.
    struct NameHash {
        using is_transparent = void;
        // The transparent hash lets find take a string_view, so a repeated lookup builds no
        // string.
        std::size_t operator()(std::string_view n) const { return std::hash<std::string_view>{}(n); }
    };
    static std::unordered_map<std::string, SDL_Scancode, NameHash, std::equal_to<>> resolved;
    if (auto it = resolved.find(name); it != resolved.end()) return it->second;
    std::string n(name);
    SDL_Scancode key = CommonKeyFromName(n);
    if (key == SDL_SCANCODE_UNKNOWN) key = SDL_GetScancodeFromName(n.c_str());
    if (key == SDL_SCANCODE_UNKNOWN) Log::Warning("Input: no key is called \"" + n + "\"");
    // Unknown names are stored too, which is what limits the warning to one per spelling; "Foo"
    // and "foo" are separate entries. The string is moved only here, after its last other use.
    resolved.emplace(std::move(n), key);
    return key;
}

// The range check comes first, so an unknown key reads as not held and never indexes the array.
bool Input::GetKey(SDL_Scancode key) {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && Self().held_[key];
}
// Stays true until the next PollInput, however often it is asked.
bool Input::GetKeyDown(SDL_Scancode key) {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && Self().down_[key];
}
bool Input::GetKeyUp(SDL_Scancode key) {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES && Self().up_[key];
}
bool Input::GetKey(std::string_view name) {
    return GetKey(KeyFromName(name));
}
bool Input::GetKeyDown(std::string_view name) {
    return GetKeyDown(KeyFromName(name));
}
bool Input::GetKeyUp(std::string_view name) {
    return GetKeyUp(KeyFromName(name));
}

void Input::InjectKeyDown(SDL_Scancode key) {
    Self().Queue({Pending::Kind::KeyDown, key});
}
void Input::InjectKeyUp(SDL_Scancode key) {
    Self().Queue({Pending::Kind::KeyUp, key});
}
void Input::InjectKeyDown(std::string_view name) {
    InjectKeyDown(KeyFromName(name));
}
void Input::InjectKeyUp(std::string_view name) {
    InjectKeyUp(KeyFromName(name));
}
// A tap made during an open input stage is down in that frame and up in the next. One made between
// frames 5 and 6 is down in 6 and up in 7.
void Input::InjectKeyTap(std::string_view name) {
    SDL_Scancode key = KeyFromName(name);
    if (key == SDL_SCANCODE_UNKNOWN) return;
    Pending p{Pending::Kind::KeyDown, key};
    p.tap = true;
    Self().Queue(p);
}

// ---- pointers ----

const std::vector<Pointer>& Input::pointers() {
    return Self().pointers_;
}
// Returns null when the id is not down. The result points into pointers_, so it must not be kept
// past the next press or release.
const Pointer* Input::GetPointer(int id) {
    for (const Pointer& p : Self().pointers_)
        if (p.id == id) return &p;
    return nullptr;
}
// The list is in the order in which things happened and is emptied by the next PollInput.
const std::vector<PointerEvent>& Input::pointerEvents() {
    return Self().events_;
}
Vec2 Input::mousePosition() {
    return Self().mouse_;
}

// The override comes first, then the renderer's target, then a fixed size that also serves when
// there is no engine.
std::pair<int, int> Input::ScreenSize() {
    Engine* e = Engine::TryGet();
    if (e) {
        Input* self = e->FindSystem<Input>();
        if (self && self->screenOverride_.first > 0) return self->screenOverride_;
        if (Renderer* r = e->FindSystem<Renderer>()) return r->targetSize();
    }
    return {1280, 720};
}
// A width of zero or less switches the override off, because ScreenSize tests only that the width
// is above zero.
void Input::SetScreenSizeOverride(int width, int height) {
    Self().screenOverride_ = {std::max(0, width), std::max(0, height)};
}

// Positions are taken as given, without the scaling from window points to pixels that mouse events
// go through.
void Input::InjectPointerDown(int id, Vec2 position) {
    Self().Queue({Pending::Kind::PointerDown, SDL_SCANCODE_UNKNOWN, id, position});
}
void Input::InjectPointerMove(int id, Vec2 position) {
    Self().Queue({Pending::Kind::PointerMove, SDL_SCANCODE_UNKNOWN, id, position});
}
void Input::InjectPointerUp(int id, Vec2 position) {
    Self().Queue({Pending::Kind::PointerUp, SDL_SCANCODE_UNKNOWN, id, position});
}

// ---- gamepad ----

bool Input::gamepadConnected() {
    return Self().gamepad_ != nullptr;
}
float Input::GetGamepadAxis(SDL_GameControllerAxis axis) {
    Input& self = Self();
    if (!self.gamepad_) return 0;
    // The axis runs from -32768 to 32767, so its lowest value falls just below -1 and needs the
    // clamp. A raw 4000 is about 0.12 and reads as 0, while 8000 is about 0.24 and is kept as it
    // is.
    float v = SDL_GameControllerGetAxis(self.gamepad_, axis) / 32767.0f;
    return math::Clamp(std::fabs(v) < 0.15f ? 0.0f : v, -1.0f, 1.0f);  // dead zone around rest
}
bool Input::GetGamepadButton(SDL_GameControllerButton button) {
    return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX && Self().padHeld_[button];
}
bool Input::GetGamepadButtonDown(SDL_GameControllerButton button) {
    return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX && Self().padDown_[button];
}

// ---- listeners ----

int Input::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    Input& self = Self();
    // Ids count up and are not handed out again after a removal, so an old id cannot remove a
    // newer listener.
    int id = self.nextListener_++;
    self.listeners_.push_back({id, std::move(listener)});
    return id;
}
void Input::RemoveEventListener(int id) {
    auto& l = Self().listeners_;
    // An unknown id removes nothing. A listener removed while an event is being handed out can
    // still get that one event, since PollInput walks a copy of the list.
    l.erase(std::remove_if(l.begin(), l.end(), [id](const Listener& x) { return x.id == id; }), l.end());
}

}  // namespace engine
