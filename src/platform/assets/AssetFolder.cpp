/*
 * Looks for the shipped asset folder once and remembers the answer for the rest of the process.
 */
#include "platform/assets/AssetFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

std::string ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

std::string Find() {
    namespace fs = std::filesystem;
    // Passing an error code makes the folder tests report false instead of throwing.
    std::error_code ec;
    if (const char* own = std::getenv("MUDLINE_ASSET_DIR"); own && own[0] && fs::is_directory(own, ec))
        return own;
    const fs::path exe = ExecutableFolder();
    if (exe.empty()) return "";
    for (const fs::path& candidate :
         {exe / "assets", exe / ".." / "assets", exe / ".." / "share" / "mudline"})
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    return "";
}

}  // namespace

std::string AssetFolder() {
    // Later changes to the environment variable have no effect, and a failed search is remembered
    // too.
    static const std::string folder = Find();
    return folder;
}

}  // namespace engine
