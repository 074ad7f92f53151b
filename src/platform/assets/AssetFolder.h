#pragma once
#include <string>

namespace engine {

// The folder of the files the game ships beside its binary (fonts and their licences). Found,
// in order: $MUDLINE_ASSET_DIR, "assets" beside the executable, "assets" one folder up (the
// test programs live in a subfolder of the build), "share/mudline" beside the executable's
// folder (an installed game). "" when none exists: callers fall back to the system's files.
std::string AssetFolder();

}  // namespace engine
