#pragma once
// The SQLite file behind the preferences store: one table of typed values, every write its own
// committed transaction (WAL journal, synchronous FULL).
#include <string>
#include <vector>

#include "platform/prefs/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
  public:
    enum class OpenResult {
        Opened,
        Unusable,     // not a database, damaged or of another shape: the caller sets it aside
        Failed,       // could not be opened at all (busy, I/O, full disk): leave the file alone
        NotWritable,  // intact as far as we know, but we may not write it: open it read-only
        Newer,        // written by a newer version of the game: never touched
    };

    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens or creates the file and checks it. `error` says why when the result is not Opened.
    OpenResult Open(const std::string& path, std::string& error);
    // Opens an existing file for reading only and checks it; writes then fail.
    OpenResult OpenReadOnly(const std::string& path, std::string& error);
    // The connection's durability setting as SQLite reports it ("FULL", "NORMAL", ...).
    std::string SynchronousMode();
    void Close();
    bool isOpen() const { return db_ != nullptr; }

    bool ReadAll(std::vector<Prefs::Entry>& entries, std::string& error);
    bool Write(const Prefs::Entry& entry, std::string& error);
    bool Delete(const std::string& key, std::string& error);
    // Copies every committed change from the journal into the file and empties the journal.
    bool Checkpoint(std::string& error);

    // Moves the file and its -wal/-shm companions to a new name with a timestamp suffix that no
    // existing file has. Returns the new path of the main file, or "" with `error` set.
    static std::string MoveAside(const std::string& path, std::string& error);

  private:
    OpenResult CheckAndPrepare(bool readOnly, std::string& error);
    std::string LastError() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
};

}  // namespace engine
