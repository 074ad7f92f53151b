// SDL loaded on its first use instead of at process start. The desktop SDL library brings about
// fifty more (X11, Wayland, sound servers and their codecs), which cost a headless run more than
// its whole first frame; headless runs call no SDL at all, so they never load it. Every SDL
// function the program uses is defined here and jumps to the real one (a function missing here
// shows as an undefined symbol at link time).
#ifdef MUDLINE_LAZY_SDL
#include <SDL.h>

#include "platform/lazy/LazyLibrary.h"

// The wrappers share one opened library, because Symbol keeps the handle by name. State set
// through one wrapper is therefore seen by the others.
#define REAL(name) LAZY_REAL(MUDLINE_LAZY_SDL, name)

extern "C" {

void SDL_AddEventWatch(SDL_EventFilter filter, void* userdata) {
    REAL(SDL_AddEventWatch)(filter, userdata);
}
// SDL removes the watch whose filter and userdata both match the ones it was added with, so both
// must be the same as in SDL_AddEventWatch.
void SDL_DelEventWatch(SDL_EventFilter filter, void* userdata) {
    REAL(SDL_DelEventWatch)(filter, userdata);
}
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    return REAL(SDL_CreateWindow)(title, x, y, w, h, flags);
}
void SDL_DestroyWindow(SDL_Window* window) {
    REAL(SDL_DestroyWindow)(window);
}
SDL_GLContext SDL_GL_CreateContext(SDL_Window* window) {
    return REAL(SDL_GL_CreateContext)(window);
}
void SDL_GL_DeleteContext(SDL_GLContext context) {
    REAL(SDL_GL_DeleteContext)(context);
}
// This size is in pixels, while SDL_GetWindowSize answers in window units. On a high-density
// display the two can differ, so mouse positions need scaling by their ratio.
void SDL_GL_GetDrawableSize(SDL_Window* window, int* w, int* h) {
    REAL(SDL_GL_GetDrawableSize)(window, w, h);
}
int SDL_GL_MakeCurrent(SDL_Window* window, SDL_GLContext context) {
    return REAL(SDL_GL_MakeCurrent)(window, context);
}
void SDL_GL_ResetAttributes(void) {
    REAL(SDL_GL_ResetAttributes)();
}
// Attributes take effect when a window and its context are created, so they have to be set before
// SDL_CreateWindow.
int SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
    return REAL(SDL_GL_SetAttribute)(attr, value);
}
// An interval of 1 waits for the display, 0 does not wait and -1 asks for adaptive sync. A driver
// may refuse, which the result tells.
int SDL_GL_SetSwapInterval(int interval) {
    return REAL(SDL_GL_SetSwapInterval)(interval);
}
void SDL_GL_SwapWindow(SDL_Window* window) {
    REAL(SDL_GL_SwapWindow)(window);
}
void SDL_GameControllerClose(SDL_GameController* controller) {
    REAL(SDL_GameControllerClose)(controller);
}
// The raw value runs from -32768 to 32767. Divided by 32767 the lowest one gives slightly less
// than -1, so a caller that needs -1..1 has to clamp.
Sint16 SDL_GameControllerGetAxis(SDL_GameController* controller, SDL_GameControllerAxis axis) {
    return REAL(SDL_GameControllerGetAxis)(controller, axis);
}
SDL_Joystick* SDL_GameControllerGetJoystick(SDL_GameController* controller) {
    return REAL(SDL_GameControllerGetJoystick)(controller);
}
const char* SDL_GameControllerGetStringForButton(SDL_GameControllerButton button) {
    return REAL(SDL_GameControllerGetStringForButton)(button);
}
const char* SDL_GameControllerName(SDL_GameController* controller) {
    return REAL(SDL_GameControllerName)(controller);
}
// The index counts the devices connected now and can shift as they come and go. To recognise an
// opened controller later, use the instance ID from SDL_JoystickInstanceID.
SDL_GameController* SDL_GameControllerOpen(int joystickIndex) {
    return REAL(SDL_GameControllerOpen)(joystickIndex);
}
char* SDL_GetBasePath(void) {
    return REAL(SDL_GetBasePath)();
}
const char* SDL_GetCurrentVideoDriver(void) {
    return REAL(SDL_GetCurrentVideoDriver)();
}
// The message is the one SDL stored for an earlier failing call, so read it before other SDL calls
// replace it.
const char* SDL_GetError(void) {
    return REAL(SDL_GetError)();
}
// The caller owns the returned string and hands it back through SDL_free; the same goes for
// SDL_GetBasePath.
char* SDL_GetPrefPath(const char* org, const char* app) {
    return REAL(SDL_GetPrefPath)(org, app);
}
// SDL reads up to a terminating zero, so a string view has to be copied into a string first.
SDL_Scancode SDL_GetScancodeFromName(const char* name) {
    return REAL(SDL_GetScancodeFromName)(name);
}
const char* SDL_GetScancodeName(SDL_Scancode scancode) {
    return REAL(SDL_GetScancodeName)(scancode);
}
SDL_Window* SDL_GetWindowFromID(Uint32 id) {
    return REAL(SDL_GetWindowFromID)(id);
}
Uint32 SDL_GetWindowID(SDL_Window* window) {
    return REAL(SDL_GetWindowID)(window);
}
void SDL_GetWindowSize(SDL_Window* window, int* w, int* h) {
    REAL(SDL_GetWindowSize)(window, w, h);
}
// Loading the library starts no subsystem. SDL counts the starts of each one, so every successful
// call needs its own SDL_QuitSubSystem.
int SDL_InitSubSystem(Uint32 flags) {
    return REAL(SDL_InitSubSystem)(flags);
}
SDL_JoystickID SDL_JoystickInstanceID(SDL_Joystick* joystick) {
    return REAL(SDL_JoystickInstanceID)(joystick);
}
int SDL_NumSensors(void) {
    return REAL(SDL_NumSensors)();
}
int SDL_OpenURL(const char* url) {
    return REAL(SDL_OpenURL)(url);
}
int SDL_PushEvent(SDL_Event* event) {
    return REAL(SDL_PushEvent)(event);
}
int SDL_PollEvent(SDL_Event* event) {
    return REAL(SDL_PollEvent)(event);
}
void SDL_QuitSubSystem(Uint32 flags) {
    REAL(SDL_QuitSubSystem)(flags);
}
SDL_bool SDL_ResetHint(const char* name) {
    return REAL(SDL_ResetHint)(name);
}
void SDL_SensorClose(SDL_Sensor* sensor) {
    REAL(SDL_SensorClose)(sensor);
}
const char* SDL_SensorGetDeviceName(int deviceIndex) {
    return REAL(SDL_SensorGetDeviceName)(deviceIndex);
}
SDL_SensorType SDL_SensorGetDeviceType(int deviceIndex) {
    return REAL(SDL_SensorGetDeviceType)(deviceIndex);
}
SDL_SensorID SDL_SensorGetInstanceID(SDL_Sensor* sensor) {
    return REAL(SDL_SensorGetInstanceID)(sensor);
}
SDL_Sensor* SDL_SensorOpen(int deviceIndex) {
    return REAL(SDL_SensorOpen)(deviceIndex);
}
SDL_bool SDL_SetHintWithPriority(const char* name, const char* value, SDL_HintPriority priority) {
    return REAL(SDL_SetHintWithPriority)(name, value, priority);
}
int SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
    return REAL(SDL_SetWindowFullscreen)(window, flags);
}
void SDL_SetWindowSize(SDL_Window* window, int w, int h) {
    REAL(SDL_SetWindowSize)(window, w, h);
}
// Even this question loads SDL, so it is no cheap test for code that should run headless.
Uint32 SDL_WasInit(Uint32 flags) {
    return REAL(SDL_WasInit)(flags);
}
// Memory that SDL allocated has to return to SDL's own allocator, not to std::free.
void SDL_free(void* memory) {
    REAL(SDL_free)(memory);
}

}  // extern "C"
#endif
