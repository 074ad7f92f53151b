/*
 * Passes application events such as focus changes to subscribed listeners and remembers whether
 * the app is in the background. All of it works on the one Listeners object held by State.
 */
#include "platform/core/Lifecycle.h"

#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace engine {
namespace {

struct Listeners {
    std::vector<std::pair<int, Lifecycle::Listener>> list;
    int nextId = 1;
    bool background = false;
};

Listeners& State() {
    // Built on first use, so subscribing works even during static initialisation.
    static Listeners state;
    return state;
}

}  // namespace

const char* AppEventName(AppEvent event) {
    switch (event) {
        case AppEvent::FocusLost:
            return "focus lost";
        case AppEvent::FocusGained:
            return "focus gained";
        case AppEvent::WillEnterBackground:
            return "will enter background";
        case AppEvent::DidEnterBackground:
            return "did enter background";
        case AppEvent::WillEnterForeground:
            return "will enter foreground";
        case AppEvent::DidEnterForeground:
            return "did enter foreground";
    }
    // Reached only by a value outside the cases above.
    return "?";
}

int Lifecycle::Subscribe(Listener listener) {
    Listeners& s = State();
    s.list.emplace_back(s.nextId, std::move(listener));
    // Ids count up from 1 and are not reused on removal, so an old id cannot remove a newer
    // listener.
    return s.nextId++;
}

void Lifecycle::Unsubscribe(int id) {
    auto& list = State().list;
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void Lifecycle::Raise(AppEvent event) {
    Listeners& s = State();
    // Updated before the listeners run, so they read the new state; focus events leave it alone.
    if (event == AppEvent::WillEnterBackground || event == AppEvent::DidEnterBackground) s.background = true;
    if (event == AppEvent::WillEnterForeground || event == AppEvent::DidEnterForeground) s.background = false;
    Log::Info(std::string("App: ") + AppEventName(event));
    // A listener may subscribe or unsubscribe: walk a copy.
    auto listeners = s.list;
    // A listener removed during this walk is still called for this event, and one added waits for
    // the next.
    for (auto& [id, listener] : listeners) listener(event);
}

bool Lifecycle::inBackground() {
    return State().background;
}

}  // namespace engine
