/*
 * Checks an address, looks for a display and hands the address to SDL to be opened. The three
 * public methods stand apart: Launch calls neither IsOpenable nor HasDisplay, so a caller that
 * wants those checks must make them first. On Linux, Launch first walks PATH for xdg-open, so that
 * a missing handler comes back as an error text.
 */
#include "platform/device/UrlLauncher.h"

#include <SDL.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engine {
namespace {

constexpr std::size_t kMaxLength = 8192;

#ifdef __linux__
bool HandlerOnPath() {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        // With PATH "/usr/bin:/bin" the first pass takes "/usr/bin" and leaves "/bin"; the last
        // entry has no colon, so the rest becomes empty and the loop ends.
        const std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // An empty PATH entry stands for the current folder.
        if (dir.empty()) dir = ".";
        if (::access((dir + "/xdg-open").c_str(), X_OK) == 0) return true;
    }
    return false;
}
#endif

// Only s is folded to lower case, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool UrlLauncher::IsOpenable(const std::string& url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;  // control characters, spaces, raw non-ASCII
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = std::string_view(url).substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = std::string_view(url).substr(7);
    else
        return false;
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    std::string_view host =
        authority.substr(authority.find('@') == std::string_view::npos ? 0 : authority.find('@') + 1);
    return !host.empty() && host[0] != ':';
}

bool UrlLauncher::HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(variable); value && value[0]) return true;
    return false;
}

bool UrlLauncher::Launch(const std::string& url, std::string& error) {
#ifdef __linux__
    // SDL hands the address to the desktop's handler without a shell, but cannot tell when the
    // handler is missing: look for it first, so that case is still reported.
    if (!HandlerOnPath()) {
        error = "xdg-open: not found on PATH";
        return false;
    }
#endif
    if (SDL_OpenURL(url.c_str()) != 0) {
        error = std::string("cannot open the address: ") + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
