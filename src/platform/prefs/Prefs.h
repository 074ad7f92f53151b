#pragma once
#include <string>
#include <vector>

namespace engine {

// The preferences store: ints and floats by string key, each write committed at once.
// Opened once at start-up (Open); before that, or after a failed open, values live in memory.
class Prefs {
  public:
    // Opens (or creates) the database file in `dataDir`. A corrupt or unreadable file is moved
    // aside with a log line and an empty store is started; nothing is ever silently overwritten.
    // An empty `dataDir` means the default folder (DataDirectory::Default()). A folder that
    // cannot be used is logged and the values are kept in memory for this run.
    static void Open(const std::string& dataDir);
    static void Close();  // closes the file and forgets every value
    static bool IsOpen();
    static std::string DatabasePath();  // the open file, "" while values live only in memory
    static constexpr const char* kFileName = "prefs.sqlite";

    // A key holds an int or a float; reading it as the other type gives the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);  // NaN is refused with a log line
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);  // for tools and scripts; the game never deletes

    struct Entry {
        std::string key;
        bool isFloat;
        int intValue;
        float floatValue;
    };
    static std::vector<Entry> All();  // sorted by key
};

}  // namespace engine
