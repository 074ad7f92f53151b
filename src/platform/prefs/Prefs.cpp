/*
 * Keeps preference values in a map behind one mutex and mirrors changes into a SQLite file while
 * that file is open for writing. Open first closes the previous store, then prepares and locks the
 * folder, opens the database and loads its rows into the map; the getters answer from that map.
 * Setters go through Store, which tries the database first and then updates the map, so a failed
 * write still leaves the value for this run. When no database could be opened, the same calls
 * carry on with the map alone.
 */
#include "platform/prefs/Prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/log/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PrefsDatabase.h"

namespace engine {
namespace {

// The state behind the static Prefs methods. The public methods take the mutex themselves; the
// helpers that receive a PrefsState& expect it to be held already.
struct PrefsState {
    std::mutex mutex;
    PrefsDatabase db;
    // Set only once OpenFile has succeeded, so it stays empty after a failed or refused open.
    std::string path;
    // The database is open but must not be written: Store and DeleteKey then change the map only.
    bool readOnly = false;
    bool busy = false;
    std::string saveProblem;
    // The lock lasts as long as this descriptor stays open; -1 means no lock is held.
    int lockFd = -1;
    // Every value, in step with the file: reads never touch the disk.
    std::map<std::string, Prefs::Entry> values;
};

// Built on first use, which C++ makes thread-safe, so callers need no set-up order between source
// files.
PrefsState& State() {
    static PrefsState state;
    return state;
}

// Loads all rows into the map. The map is touched only after the whole read succeeded, so a read
// that breaks off halfway leaves no partial set of values.
bool ReadValues(PrefsState& s, const std::string& path) {
    std::string error;
    std::vector<Prefs::Entry> entries;
    if (!s.db.ReadAll(entries, error)) {
        Log::Warning("Preferences database " + path + " could not be read (" + error +
                     "); values are kept in memory only");
        // With the connection closed, isOpen() is false and later changes skip the file.
        s.db.Close();
        return false;
    }
    // The key is looked up before the move assignment empties the entry, because std::move by
    // itself is only a cast.
    for (Prefs::Entry& e : entries) s.values[e.key] = std::move(e);
    return true;
}

// Reads a save that must not be written. False when even that is not possible.
bool OpenForReading(PrefsState& s, const std::string& path, const std::string& why) {
    std::string error;
    if (s.db.OpenReadOnly(path, error) != PrefsDatabase::OpenResult::Opened) {
        Log::Warning("Preferences database " + path + " can be neither written (" + why + ") nor read (" +
                     error + "); values are kept in memory only");
        return false;
    }
    if (!ReadValues(s, path)) return false;
    // Set last, so a failed attempt leaves the flag false.
    s.readOnly = true;
    return true;
}

// Opens the file, setting a damaged one aside once. Returns false when the values must stay in memory.
bool OpenFile(PrefsState& s, const std::string& path, bool folderWritable) {
    std::string error;
    // SQLite creates its journal files next to the database, so a writable file in a folder that
    // is not writable is still not enough for writing.
    if (!folderWritable) {
        if (OpenForReading(s, path, "its folder is read-only")) return true;
        s.saveProblem = "The save folder cannot be written: progress will not be kept.";
        return false;
    }
    PrefsDatabase::OpenResult result = s.db.Open(path, error);
    if (result == PrefsDatabase::OpenResult::Unusable) {
        std::string moveError;
        std::string aside = PrefsDatabase::MoveAside(path, moveError);
        if (aside.empty()) {
            Log::Error("Preferences database " + path + " is unusable (" + error +
                       ") and could not be moved aside (" + moveError +
                       "); it is left untouched and values are kept in memory only");
            s.saveProblem = "The save cannot be used: progress will not be kept.";
            return false;
        }
        Log::Warning("Preferences database " + path + " is unusable (" + error + "); moved it to " + aside +
                     " and started from defaults");
        // The old name is free now, so this creates an empty database. Its result passes through
        // the same checks below, and a second Unusable ends in the last failure branch instead of
        // another move.
        result = s.db.Open(path, error);
    }
    if (result == PrefsDatabase::OpenResult::Newer) {
        Log::Error("Preferences database " + path + " is refused: " + error +
                   "; it is left untouched and values are kept in memory only");
        s.saveProblem = "This save is from a newer version of the game: progress will not be kept.";
        return false;
    }
    // Failed is worth a read-only attempt only if a file exists; when creating a new one failed,
    // there is nothing to read.
    if (result == PrefsDatabase::OpenResult::NotWritable ||
        (result == PrefsDatabase::OpenResult::Failed && std::filesystem::exists(path))) {
        if (OpenForReading(s, path, error)) return true;
        s.saveProblem = "The save cannot be written: progress will not be kept.";
        return false;
    }
    if (result != PrefsDatabase::OpenResult::Opened) {
        Log::Warning("Preferences database " + path + " could not be opened (" + error +
                     "); values are kept in memory only");
        s.saveProblem = "The save cannot be written: progress will not be kept.";
        return false;
    }
    return ReadValues(s, path);
}

// One running game per data folder: two would each overwrite the other's progress. The lock
// is the kernel's, so it goes with the process however the process ends.
enum class LockResult { Held, Busy, Unavailable };
// Takes the lock without waiting. In a folder that is not writable the lock file must already
// exist, and a read-only descriptor is enough for flock. O_CLOEXEC keeps the descriptor, and so
// the lock, out of programs started later; O_NOFOLLOW refuses a symbolic link under the lock's
// name.
LockResult LockFolder(PrefsState& s, const std::string& dir, bool folderWritable) {
    const std::string path = dir + "/prefs.lock";
    int fd =
        ::open(path.c_str(), (folderWritable ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return LockResult::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may overwrite it. EWOULDBLOCK means someone else holds
        // the lock; other errors say nothing about a second game.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? LockResult::Busy : LockResult::Unavailable;
    }
    s.lockFd = fd;
    return LockResult::Held;
}

// Saves one entry, replacing an earlier one with the same key even if its type differs.
void Store(const Prefs::Entry& entry) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.db.isOpen() && !s.readOnly) {
        std::string error;
        if (!s.db.Write(entry, error))
            Log::Error("Preference '" + entry.key + "' could not be saved (" + error + "); kept in memory");
    }
    // Runs even when the write failed or was skipped, so the getters return the new value for this
    // run.
    s.values[entry.key] = entry;
}

}  // namespace

void Prefs::Open(const std::string& dataDir, bool readOnlyWhenBusy) {
    // Must come before the lock below: Close takes the same mutex, which is not recursive. It also
    // releases the old folder lock, so reopening the same folder does not find itself busy.
    Close();
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    std::string dir = dataDir.empty() ? DataDirectory::Default() : dataDir;
    std::string error;
    if (!DataDirectory::Ensure(dir, error)) {
        Log::Warning("Data folder " + dir + " cannot be used (" + error +
                     "); preferences are kept in memory only");
        s.saveProblem = "The save folder cannot be used: progress will not be kept.";
        return;
    }
    if (DataDirectory::OthersCanWrite(dir))
        Log::Warning("Data folder " + dir + " can be written by other users; they could change the save");
    bool writable = DataDirectory::IsWritable(dir);
    // Only Busy changes the course here; with Unavailable the opening goes on without a lock.
    if (LockFolder(s, dir, writable) == LockResult::Busy) {
        if (!readOnlyWhenBusy) {
            Log::Error("Data folder " + dir + " is in use by another running game");
            s.busy = true;
            return;
        }
        Log::Warning("Data folder " + dir + " is in use by another running game; reading it without writing");
        // Sends OpenFile down its read-only branch although the folder itself may be writable.
        writable = false;
    }
    std::string path = dir + "/" + kFileName;
    if (!OpenFile(s, path, writable)) return;
    s.path = path;
    if (s.readOnly) {
        if (s.saveProblem.empty()) s.saveProblem = "The save cannot be written: progress will not be kept.";
        Log::Warning("Preferences: " + path + " (" + std::to_string(s.values.size()) +
                     " values) opened read-only; progress will not be kept");
    } else {
        Log::Info("Preferences: " + path + " (" + std::to_string(s.values.size()) + " values)");
    }
}

void Prefs::Close() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    // The database is closed before the lock is released further down, so the next game cannot get
    // the folder while this one still has the file open.
    s.db.Close();
    s.path.clear();
    s.values.clear();
    s.readOnly = s.busy = false;
    s.saveProblem.clear();
    if (s.lockFd >= 0) ::close(s.lockFd);
    s.lockFd = -1;
}

bool Prefs::Flush() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    // A read-only store has written nothing, so there is no journal of its own to fold.
    if (!s.db.isOpen() || s.readOnly) return false;
    std::string error;
    if (!s.db.Checkpoint(error)) {
        Log::Warning("Preferences could not be folded into " + s.path + " (" + error + ")");
        return false;
    }
    return true;
}

bool Prefs::IsReadOnly() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.readOnly;
}

bool Prefs::IsBusy() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.busy;
}

std::string Prefs::SaveProblem() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.saveProblem;
}

std::string Prefs::Durability() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.db.SynchronousMode();
}

bool Prefs::IsOpen() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.db.isOpen();
}

std::string Prefs::DatabasePath() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.path;
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    // The type test matters because the unused number of an entry is 0: without it, a key holding
    // 2.5 would read as the int 0 instead of the default.
    return it != s.values.end() && !it->second.isFloat ? it->second.intValue : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    return it != s.values.end() && it->second.isFloat ? it->second.floatValue : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    Store(Entry{key, false, value, 0.0f});
}

void Prefs::SetFloat(const std::string& key, float value) {
    // SQLite turns a bound NaN into NULL, which the NOT NULL value column would reject.
    if (std::isnan(value)) {
        Log::Warning("Preference '" + key + "' not changed: NaN is not a value");
        return;
    }
    Store(Entry{key, true, 0, value});
}

bool Prefs::HasKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.db.isOpen() && !s.readOnly) {
        std::string error;
        if (!s.db.Delete(key, error))
            Log::Error("Preference '" + key + "' could not be deleted (" + error + ")");
    }
    // Erased even if the database refused, so the key is gone for this run but may return at the
    // next Open.
    s.values.erase(key);
}

std::vector<Prefs::Entry> Prefs::All() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<Entry> out;
    out.reserve(s.values.size());
    // A std::map iterates in key order, which gives the sorted result.
    for (const auto& [key, entry] : s.values) out.push_back(entry);
    return out;
}

}  // namespace engine
