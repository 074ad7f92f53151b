/*
 * Turns SIGINT and SIGTERM into a normal engine quit: the handler only stores the signal number,
 * because logging or quitting is not allowed inside a signal handler, and EndFrame acts on it
 * later.
 */
#include "app/QuitOnSignal.h"

#include <csignal>

#include "platform/log/Log.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_signal = 0;

extern "C" void OnSignal(int signal) {
    g_signal = signal;
}

}  // namespace

QuitOnSignal::QuitOnSignal() {
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

QuitOnSignal::~QuitOnSignal() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

void QuitOnSignal::EndFrame() {
    if (g_signal == 0) return;
    engine::Log::Info("Signal " + std::to_string(static_cast<int>(g_signal)) + " received; quitting");
    // Cleared so that one signal asks for one quit.
    g_signal = 0;
    engine::Engine::Get().Quit();
}

}  // namespace app
