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
    //
    // One running game owns a data folder: Open locks it for the run. When another game holds it,
    // nothing is opened (IsBusy) unless `readOnlyWhenBusy`, when the file is read but never written.
    // A save that can be read but not written (a read-only file or folder, another user's file,
    // a full disk) is opened read-only; one from a newer version of the game is left untouched.
    // Either way SaveProblem() says, for the player, that progress will not be kept.
    static void Open(const std::string& dataDir, bool readOnlyWhenBusy = false);
    static void Close();  // closes the file, forgets every value and releases the folder
    static bool IsOpen();
    // Folds the journal into the file itself. Every write is already on disk when it returns;
    // this leaves the save whole in one file before the system may end the app (a phone going
    // to the background). False when there was nothing open to flush or the fold failed.
    static bool Flush();
    static bool IsReadOnly();          // values come from the file but changes stay in memory
    static bool IsBusy();              // the last Open found the folder held by another running game
    static std::string SaveProblem();  // "" while every change is saved
    // The open file's durability setting as the database reports it; "FULL" while open for writing.
    static std::string Durability();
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
