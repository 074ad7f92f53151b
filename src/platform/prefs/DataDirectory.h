#pragma once
#include <string>

namespace engine {

// Where the game keeps its files: the folder given on the command line, else
// $XDG_DATA_HOME/mudline, else ~/.local/share/mudline.
class DataDirectory {
  public:
    static std::string Default();
    // Creates the folder (and any missing parents) readable by the user only. False with
    // `error` set when it cannot be created or is not a folder.
    static bool Ensure(const std::string& path, std::string& error);
    static bool IsWritable(const std::string& path);
    // Group or others may write into it: they could plant or replace the save.
    static bool OthersCanWrite(const std::string& path);
};

}  // namespace engine
