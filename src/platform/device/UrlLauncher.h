#pragma once
#include <string>

namespace engine {

// Opens an address in the system's browser through SDL (on the desktop SDL starts "xdg-open" as a
// child process without a shell: the address is passed as one argument, never interpreted; on a
// phone the system opens it).
class UrlLauncher {
  public:
    // http:// or https:// (any case), a non-empty host, printable ASCII without spaces.
    static bool IsOpenable(const std::string& url);
    // Whether there is a desktop to show a browser on.
    static bool HasDisplay();
    // Spawns the handler; false with `error` set when it cannot be started.
    static bool Launch(const std::string& url, std::string& error);
};

}  // namespace engine
