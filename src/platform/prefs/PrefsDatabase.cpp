/*
 * Wraps one SQLite connection and its three prepared statements for a table of typed values. Open
 * and OpenReadOnly get hold of the file and then hand over to CheckAndPrepare, which verifies it,
 * creates the table in an empty one and prepares the statements. ReadAll, Write and Delete reuse
 * those statements until Close finalizes them. The result codes sort failures by what the caller
 * may do with the file, and MoveAside renames one that cannot be used. The connection is opened
 * without SQLite's own mutex, so callers must not use it from two threads at once.
 */
#include "platform/prefs/PrefsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

// Marks the file as ours ("MUDL") so a database of another shape is recognised as foreign.
constexpr int kApplicationId = 0x4D55444C;
// Has to agree with the user_version in kCreateSchema, which no assertion checks; a file with a
// higher number is reported as Newer.
constexpr int kSchemaVersion = 1;

// One transaction, so an interrupted creation leaves an empty database, not a table without its
// identifying numbers. The value column has no declared type, so SQLite stores integers and floats
// as they were bound.
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float')), value NOT NULL) WITHOUT ROWID;"
    "PRAGMA application_id = 1297433676;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1297433676);

// Extended result codes carry the primary code in their low byte. SQLITE_CORRUPT_VTAB, for
// example, is 267, and 267 & 0xff gives 11, SQLITE_CORRUPT. Busy, I/O and full-disk errors are not
// damage, so they never cause a file to be set aside.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// lstat does not follow links, so a link whose target is missing still counts as an occupied name.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Runs a statement that yields one value (a pragma or a count) and returns it as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        // The text belongs to the statement and must be copied before the finalize below. SQL NULL
        // becomes an empty string.
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Local time as eight digits, a hyphen and six digits: 15 characters and the terminator, well
// within the buffer.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace

PrefsDatabase::~PrefsDatabase() {
    Close();
}

// SQLite keeps only the message of the most recent call, so this has to be read before another
// call on the connection.
std::string PrefsDatabase::LastError() const {
    return db_ ? sqlite3_errmsg(db_) : "no database";
}

// Probes or creates the file with plain system calls first, because errno tells a missing
// permission from a folder in the file's place more exactly than SQLite's open error does.
PrefsDatabase::OpenResult PrefsDatabase::Open(const std::string& path, std::string& error) {
    Close();
    if (Exists(path)) {
        // A file we may not read or write (or a folder in its place) is as good as damaged.
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            const int cause = errno;
            error = std::string("cannot read or write it: ") + std::strerror(cause);
            // A file we may not write (read-only, another user's, a read-only file system) may
            // still be intact; only a folder or a link loop in its place is no save at all.
            if (cause == EACCES || cause == EPERM || cause == EROFS) return OpenResult::NotWritable;
            return cause == EISDIR || cause == ELOOP ? OpenResult::Unusable : OpenResult::Failed;
        }
        ::close(fd);
    } else {
        // Create it ourselves so it is private from the first byte; SQLite gives its -wal and
        // -shm files the same mode.
        int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        // O_EXCL also makes this fail when something has taken the name since the check above.
        if (fd < 0) {
            error = std::string("cannot create it: ") + std::strerror(errno);
            return OpenResult::Failed;
        }
        ::close(fd);
    }
    // Private to the user, but never through a link: the link's target is not ours to change.
    if (struct stat st{}; ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
        ::chmod(path.c_str(), 0600);

    // Without SQLITE_OPEN_CREATE the file must exist, which the steps above ensured; SQLite
    // accepts a file of zero bytes as an empty database.
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It holds the message and
        // still has to be closed.
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        OpenResult result = IsDamage(rc) ? OpenResult::Unusable : OpenResult::Failed;
        Close();
        return result;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 2000 ms for another connection's lock before reporting busy.
    sqlite3_busy_timeout(db_, 2000);
    // Until the file has passed its checks, closing must not fold the journal into it or delete
    // the journal: a file that fails is set aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    OpenResult result = CheckAndPrepare(false, error);
    if (result != OpenResult::Opened) {
        Close();
        return result;
    }
    // The file has passed, so an ordinary close may fold the journal in and remove it again.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return result;
}

// Unlike Open, this never creates the file or changes its mode.
PrefsDatabase::OpenResult PrefsDatabase::OpenReadOnly(const std::string& path, std::string& error) {
    Close();
    if (!Exists(path)) {
        error = "there is no file to read";
        return OpenResult::Failed;
    }
    // First as an ordinary reader, which still sees a journal left by a killed run; where not even
    // the journal's index can be made (a read-only folder), as a file that cannot change.
    std::string uri = "file:";
    for (char c : path) {
        // In a URI, ? starts the options, # a fragment and % an escape, so a folder named a?b has
        // to be written a%3Fb. Other characters pass through unchanged.
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    OpenResult result = OpenResult::Failed;
    // The order matters: with immutable=1 SQLite takes no locks and ignores the journal, so
    // changes that are still only in the journal would not be seen.
    for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
        int rc = sqlite3_open_v2((uri + options).c_str(), &db_,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, 2000);
            result = CheckAndPrepare(true, error);
        } else {
            error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            result = IsDamage(rc) ? OpenResult::Unusable : OpenResult::Failed;
        }
        if (result == OpenResult::Opened) return result;
        // Drops the connection and its statement before the next attempt overwrites db_.
        Close();
        // Only Failed is worth the second attempt; damage or a newer version is a finding about
        // the file itself.
        if (result != OpenResult::Failed) return result;
    }
    return result;
}

std::string PrefsDatabase::SynchronousMode() {
    std::string level;
    if (!db_ || QueryText(db_, "PRAGMA synchronous", level) != SQLITE_OK) return "";
    static const char* kNames[] = {"OFF", "NORMAL", "FULL", "EXTRA"};
    // SQLite answers with a digit: "2" gives index 2, "FULL". Text that is not a single digit from
    // 0 to 3 is returned as it came.
    const int n = level.empty() ? -1 : level[0] - '0';
    return n >= 0 && n < 4 && level.size() == 1 ? kNames[n] : level;
}

// Runs from the cheapest check to the first write: readable, intact, ours, and only then the
// journal mode and statements. The statements come last because preparing them needs the table to
// exist.
PrefsDatabase::OpenResult PrefsDatabase::CheckAndPrepare(bool readOnly, std::string& error) {
    // Call it straight after the failing step, while LastError still describes that step.
    auto fail = [&](int rc, const std::string& what) {
        error = what + ": " + LastError();
        return IsDamage(rc) ? OpenResult::Unusable : OpenResult::Failed;
    };

    std::string tables;
    // SQLite reads the file only when first queried, so a file that is no database usually shows
    // itself here and not at opening.
    int rc = QueryText(db_, "SELECT count(*) FROM sqlite_schema", tables);
    if (rc != SQLITE_OK) return fail(rc, "cannot read it");

    std::string integrity;
    rc = QueryText(db_, "PRAGMA integrity_check", integrity);
    if (rc != SQLITE_OK) return fail(rc, "integrity check failed");
    if (integrity != "ok") {
        error = "integrity check failed: " + integrity;
        return OpenResult::Unusable;
    }

    // A read-only connection cannot create the table.
    if (tables == "0" && readOnly) {
        error = "it holds no table yet";
        return OpenResult::Failed;
    }
    if (tables == "0") {
        char* message = nullptr;
        rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            // The message is taken before the ROLLBACK, which would replace it. The rollback is
            // needed because execution stops at the failing statement and leaves BEGIN open.
            error = std::string("cannot create the table: ") + (message ? message : LastError().c_str());
            sqlite3_free(message);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return IsDamage(rc) ? OpenResult::Unusable : OpenResult::Failed;
        }
    } else {
        std::string appId, version, columns;
        QueryText(db_, "PRAGMA application_id", appId);
        QueryText(db_, "PRAGMA user_version", version);
        // If there is no prefs table the inner query has no rows, group_concat gives NULL and
        // columns stays empty, so the shape test below fails.
        QueryText(
            db_,
            "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)",
            columns);
        // Tested before the general mismatch, which would call the file Unusable and have it moved
        // aside. With our application id, version 2 gives Newer; with another id it gives
        // Unusable.
        if (appId == std::to_string(kApplicationId) && std::atoi(version.c_str()) > kSchemaVersion) {
            error = "it was written by a newer version of the game (version " + version + ")";
            return OpenResult::Newer;
        }
        if (appId != std::to_string(kApplicationId) || version != std::to_string(kSchemaVersion) ||
            columns != "key,kind,value") {
            error = "not a preferences database of this game (application id " + appId + ", version " +
                    version + ", columns '" + columns + "')";
            return OpenResult::Unusable;
        }
    }

    // Leaves upsert_ and remove_ null, which is how Write and Delete recognise a read-only
    // connection. The journal mode is left alone because changing it would write to the file.
    if (readOnly) {
        rc = sqlite3_prepare_v3(db_, "SELECT key, kind, value FROM prefs ORDER BY key", -1,
                                SQLITE_PREPARE_PERSISTENT, &selectAll_, nullptr);
        return rc == SQLITE_OK ? OpenResult::Opened : fail(rc, "cannot prepare statements");
    }
    std::string mode;
    rc = QueryText(db_, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return fail(rc, "cannot switch to the WAL journal");
    // Every connection must ask for FULL again: the setting is not stored in the file.
    std::string sync;
    rc = QueryText(db_, "PRAGMA synchronous = FULL", sync);
    if (rc == SQLITE_OK) rc = QueryText(db_, "PRAGMA synchronous", sync);
    if (rc != SQLITE_OK || sync != "2") return fail(rc, "cannot set synchronous FULL");

    // The upsert replaces kind together with value, so a key can change from int to float without
    // being deleted first.
    rc = sqlite3_prepare_v3(db_,
                            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                &remove_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "SELECT key, kind, value FROM prefs ORDER BY key", -1,
                                SQLITE_PREPARE_PERSISTENT, &selectAll_, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot prepare statements");
    return OpenResult::Opened;
}

// Statements go first, since sqlite3_close refuses to close a connection that still has some.
// Finalizing null does nothing, so this also works half-way through a failed open and when called
// twice.
void PrefsDatabase::Close() {
    for (sqlite3_stmt** stmt : {&upsert_, &remove_, &selectAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// On false, entries may still hold the rows read before the error, so the caller must not use
// them.
bool PrefsDatabase::ReadAll(std::vector<Prefs::Entry>& entries, std::string& error) {
    entries.clear();
    if (!db_) {
        error = "no database";
        return false;
    }
    sqlite3_reset(selectAll_);
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
        // Zeroed, so the number that does not match the kind reads as 0.
        Prefs::Entry e{};
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 0));
        // The length comes from SQLite, not from the terminator, so a key with a zero byte inside
        // stays whole.
        e.key.assign(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(selectAll_, 0)));
        const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 1));
        e.isFloat = kind && std::strcmp(kind, "float") == 0;
        if (e.isFloat) {
            e.floatValue = static_cast<float>(sqlite3_column_double(selectAll_, 2));
        } else {
            sqlite3_int64 v = sqlite3_column_int64(selectAll_, 2);
            // Limits values outside the int range instead of letting them wrap: 3000000000 becomes
            // 2147483647.
            e.intValue = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
        }
        entries.push_back(std::move(e));
    }
    sqlite3_reset(selectAll_);
    if (rc != SQLITE_DONE) {
        error = LastError();
        return false;
    }
    return true;
}

bool PrefsDatabase::Write(const Prefs::Entry& entry, std::string& error) {
    // A connection without the upsert statement was opened read-only.
    if (!db_ || !upsert_) {
        error = db_ ? "opened read-only" : "no database";
        return false;
    }
    sqlite3_reset(upsert_);
    // SQLITE_TRANSIENT makes SQLite copy the key, so the binding does not depend on the caller's
    // string.
    sqlite3_bind_text(upsert_, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_, 2, entry.isFloat ? "float" : "int", -1, SQLITE_STATIC);
    if (entry.isFloat)
        sqlite3_bind_double(upsert_, 3, entry.floatValue);
    else
        sqlite3_bind_int64(upsert_, 3, entry.intValue);
    // Outside an explicit transaction each statement commits (and syncs) on its own.
    int rc = sqlite3_step(upsert_);
    // rc already holds the outcome; the reset readies the statement for the next call, and
    // clearing the bindings frees the copied key.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
        error = LastError();
        return false;
    }
    return true;
}

// Deleting a key that has no row also ends in SQLITE_DONE and counts as success.
bool PrefsDatabase::Delete(const std::string& key, std::string& error) {
    if (!db_ || !remove_) {
        error = db_ ? "opened read-only" : "no database";
        return false;
    }
    sqlite3_reset(remove_);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
    if (rc != SQLITE_DONE) {
        error = LastError();
        return false;
    }
    return true;
}

// TRUNCATE waits for other connections within the busy timeout. If a reader holds on longer this
// returns false, and the committed changes simply remain in the journal.
bool PrefsDatabase::Checkpoint(std::string& error) {
    if (!db_) {
        error = "no database";
        return false;
    }
    int logFrames = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
    if (rc != SQLITE_OK) {
        error = LastError();
        return false;
    }
    return true;
}

// The first name tried is the path plus .corrupt- and the time; if it is taken, -2, -3 and so on
// follow. A name counts as free only if its -wal and -shm forms are free too, because the
// companions must keep the main file's new name to belong to it.
std::string PrefsDatabase::MoveAside(const std::string& path, std::string& error) {
    const std::string base = path + ".corrupt-" + Timestamp();
    std::string target = base;
    // Never replace an earlier set-aside file (two failures within one second).
    for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n)
        target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        error = std::string("cannot rename it: ") + std::strerror(errno);
        return "";
    }
    // A journal left at the old name would be replayed into the new, empty database.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::string from = path + suffix;
        // A missing companion is normal: SQLite removes both after an ordinary last close.
        if (!Exists(from)) continue;
        if (std::rename(from.c_str(), (target + suffix).c_str()) != 0) {
            error = "cannot rename " + from + ": " + std::strerror(errno);
            return "";
        }
    }
    return target;
}

}  // namespace engine
