#include "platform/prefs/DataDirectory.h"

#include <SDL.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return "";
}

}  // namespace

std::string DataDirectory::Default() {
    // The platform's own answer: $XDG_DATA_HOME/mudline or ~/.local/share/mudline on the
    // desktop, the app's private storage on a phone. An empty or relative XDG path is invalid and
    // must be ignored, which SDL does not do, so that case keeps the home rule.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (!xdg || xdg[0] == '/') {
        if (char* pref = SDL_GetPrefPath("", "mudline")) {
            std::string folder = pref;
            SDL_free(pref);
            while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
            return folder;
        }
        // SDL could not make the folder; the caller will say why when it tries.
        if (xdg) return std::string(xdg) + "/mudline";
    }
    std::string home = HomeDirectory();
    if (!home.empty()) return home + "/.local/share/mudline";
    return "mudline-data";  // no home at all: next to where the game was started
}

bool DataDirectory::Ensure(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no folder given";
        return false;
    }
    // mkdir one level at a time so every folder we create is private (create_directories
    // would use the umask's mode).
    for (std::size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos != path.size() && path[pos] != '/') continue;
        std::string prefix = path.substr(0, pos);
        if (prefix.empty() || prefix.back() == '/') continue;
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + prefix + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = std::string("cannot read it: ") + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = "it is not a folder";
        return false;
    }
    return true;
}

bool DataDirectory::IsWritable(const std::string& path) {
    return ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool DataDirectory::OthersCanWrite(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace engine
