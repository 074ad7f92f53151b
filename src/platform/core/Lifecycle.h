#pragma once
#include <functional>

namespace engine {

// What happens to the application as a whole: the window losing or regaining the focus, and on
// a phone the app going to the background (where the system may end it without warning) and
// coming back. Raised between frames, on the main thread, from the platform's events.
enum class AppEvent {
    FocusLost,
    FocusGained,
    WillEnterBackground,
    DidEnterBackground,
    WillEnterForeground,
    DidEnterForeground,
};

const char* AppEventName(AppEvent event);

class Lifecycle {
  public:
    using Listener = std::function<void(AppEvent)>;
    // Returns an id for Unsubscribe. Listeners run in the order they subscribed.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    // Delivers an event to every listener (the input system does this for the platform's own
    // events; tests and scripts may raise one too).
    static void Raise(AppEvent event);
    static bool inBackground();
};

}  // namespace engine
