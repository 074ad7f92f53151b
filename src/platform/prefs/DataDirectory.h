#pragma once
#include <string>

namespace engine {

// Where the game keeps its files: the folder given on the command line, else
// $XDG_DATA_HOME/mudline, else ~/.local/share/mudline.
class DataDirectory {
  public:
    static std::string Default();
    // Creates the folder (and any missing parents) readable by the user only. False with
    // `error` set when it cannot be created or is not a writable folder.
    static bool Ensure(const std::string& path, std::string& error);
};

}  // namespace engine
