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
    static void Open(const std::string& dataDir);
    static void Close();
    static bool IsOpen();
    static std::string DatabasePath();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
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
