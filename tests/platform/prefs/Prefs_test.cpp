/*
 * Exercises the key/value store behind Prefs on real SQLite files: values are written, then read
 * back after closing and reopening, after a kill, or after the file has been swapped for something
 * unusable. Prefs is used through static calls, so a process has one current store, and tests that
 * move between folders close it before opening the next. Forked children play the crashing writer,
 * the second game or the ordinary user, and report through a pipe or an exit status because a
 * failed assertion in a child would not reach the parent. The small helpers look at files from
 * outside Prefs, with stat or their own SQLite connection.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include "platform/log/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "support/PrefsFixture.h"

using engine::Log;
using engine::Prefs;
using testing_support::PrefsTest;
using testing_support::ReadFile;
using testing_support::ScratchDir;
using testing_support::WriteFile;

namespace {

// Uses its own read-only connection, so the answer comes from the file and not from what Prefs
// believes. A statement that fails or gives no row leaves "<error>", which then shows up in the
// caller's comparison.
std::string Pragma(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string out = "<error>";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The text belongs to the statement, so it is copied into `out` first. The statement must be
    // finalized before closing, since sqlite3_close refuses while one is outstanding.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// sqlite3_open creates a missing file, which is how the foreign databases further down come into
// being. The ASSERT macros return from the function they are in, so it has to return void.
void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Keeps the permission bits plus setuid, setgid and sticky, and drops the file type. A path that
// cannot be examined gives 0, which matches none of the modes expected here. Links are followed,
// so a link reports its target's mode.
unsigned Mode(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Files in the folder whose names start with `prefix`, other than `except`.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        // Searching backwards from position 0 can only match at the very start of the name.
        if (name.rfind(prefix, 0) == 0) found.push_back(e.path().string());
    }
    // Directory order is unspecified. Sorted, a path comes before the longer ones that begin with
    // it, so a moved database precedes its own "-wal" and "-shm"; the set-aside test relies on
    // this when it takes the first entry as the main file.
    std::sort(found.begin(), found.end());
    return found;
}

// `isFloat` picks which of `i` and `f` counts; the other is only filler.
struct Value {
    std::string key;
    bool isFloat;
    int i;
    float f;
};

}  // namespace

TEST_F(PrefsTest, ValuesSurviveClosingAndReopeningWithTheirTypes) {
    // Chosen for what a careless store would lose: the ends of the int range, a whole float that
    // could come back as an int, the sign of -0, the smallest denormal, and infinity.
    const std::vector<Value> values = {
        {"money", false, 125000, 0},
        {"negative", false, -42, 0},
        {"intMax", false, INT_MAX, 0},
        {"intMin", false, INT_MIN, 0},
        {"volume", true, 0, 0.1f},
        {"wholeFloat", true, 0, 3.0f},
        {"negativeZero", true, 0, -0.0f},
        {"tiny", true, 0, std::numeric_limits<float>::denorm_min()},
        {"huge", true, 0, std::numeric_limits<float>::max()},
        {"infinite", true, 0, std::numeric_limits<float>::infinity()},
    };
    Prefs::Open(dir_.path());
    ASSERT_TRUE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::DatabasePath(), DatabaseFile());
    for (const Value& v : values) v.isFloat ? Prefs::SetFloat(v.key, v.f) : Prefs::SetInt(v.key, v.i);
    Prefs::SetInt("deleted", 7);
    Prefs::DeleteKey("deleted");
    Reopen();

    for (const Value& v : values) {
        // The default passed below is 99, a value no entry holds, so a lost key or one stored
        // under the other type cannot pass by luck.
        SCOPED_TRACE(v.key);
        ASSERT_TRUE(Prefs::HasKey(v.key));
        if (v.isFloat)  // bit for bit, so -0 and denormals come back as they went in
            EXPECT_EQ(std::bit_cast<uint32_t>(Prefs::GetFloat(v.key, 99.0f)), std::bit_cast<uint32_t>(v.f));
        else
            EXPECT_EQ(Prefs::GetInt(v.key, 99), v.i);
    }
    EXPECT_FALSE(Prefs::HasKey("deleted"));
    auto all = Prefs::All();
    // The exact count also catches a deleted key that is still listed. The table above is not in
    // key order, so insertion order would fail the sorting check that follows.
    ASSERT_EQ(all.size(), values.size());
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a.key < b.key; }));
}

TEST_F(PrefsTest, AKeyHoldsOneTypeAndTheOtherTypeReadsTheDefault) {
    Prefs::Open(dir_.path());
    Prefs::SetInt("asInt", 5);
    Prefs::SetFloat("asFloat", 2.5f);
    Prefs::SetInt("changed", 1);
    Prefs::SetFloat("changed", 0.75f);  // the last write decides the type
    Reopen();

    struct Case {
        const char* key;
        int intRead;
        float floatRead;
    };
    // -1 marks a read that fell back to its default. "asFloat" holds 2.5, yet GetInt must give -1
    // and not a converted 2; "changed" was an int first, and its int must be gone.
    const Case cases[] = {
        {"asInt", 5, -1.0f},
        {"asFloat", -1, 2.5f},
        {"changed", -1, 0.75f},
        {"missing", -1, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.intRead);
        EXPECT_EQ(Prefs::GetFloat(c.key, -1.0f), c.floatRead);
    }
    // Without a default argument the fallback is zero.
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetFloat("missing"), 0.0f);
}

TEST_F(PrefsTest, KeysWithQuotesAndSqlCharactersAreJustKeys) {
    // The last key has its length spelled out because building a string from a bare literal would
    // stop at the NUL and store just "nul".
    const std::vector<std::string> keys = {"it's",
                                           "''",
                                           "'",
                                           "a\"b",
                                           "'; DROP TABLE prefs; --",
                                           "x' OR '1'='1",
                                           "100%",
                                           "under_sc",
                                           "back\\slash",
                                           "semi;colon",
                                           "Türkçe ğüşıö",
                                           "with space",
                                           "",
                                           "?1",
                                           "NULL",
                                           std::string("nul\0byte", 8)};
    Prefs::Open(dir_.path());
    // Each key gets its own number, so two keys folded into one would leave the earlier of them
    // reading the later one's value.
    for (std::size_t i = 0; i < keys.size(); ++i) Prefs::SetInt(keys[i], static_cast<int>(i) + 1);
    Reopen();

    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(Prefs::GetInt(keys[i], -1), static_cast<int>(i) + 1);
    }
    // One entry per key, so nothing was merged or dropped. The names tried next each match a
    // stored key only under a particular mistake: "it''s" is the escaped form of "it's", "100" is
    // "100%" without its wildcard, "nul" is the key cut at its NUL, and "null" differs from "NULL"
    // in case.
    EXPECT_EQ(Prefs::All().size(), keys.size());
    // Near misses are other keys: no pattern matching, no quote folding.
    for (const char* other : {"it''s", "100", "under-sc", "nul", "null"})
        EXPECT_FALSE(Prefs::HasKey(other)) << other;
}

TEST_F(PrefsTest, NaNIsRefusedAndTheOldValueKept) {
    Prefs::Open(dir_.path());
    Prefs::SetFloat("volume", 0.5f);
    // Other lines may already be in the log, so only growth from this count shows that the refusal
    // was reported.
    std::size_t before = Log::Count();
    Prefs::SetFloat("volume", std::nanf(""));
    // With no earlier value to keep, a refused write must not create the key either.
    Prefs::SetFloat("fresh", std::nanf(""));
    EXPECT_GT(Log::Count(), before);
    Reopen();
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
    EXPECT_FALSE(Prefs::HasKey("fresh"));
}

TEST_F(PrefsTest, AProcessKilledRightAfterItsWritesLosesNoneOfThem) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The writer: report each write once SetInt has returned, then keep going until killed.
        ::close(pipeFds[0]);
        Prefs::Open(dir_.path());
        // The bound is far more than the parent waits for, so the writer is expected to be still
        // busy when the kill arrives.
        for (int i = 0; i < 1000000; ++i) {
            Prefs::SetInt("key" + std::to_string(i), i * 7);
            // Written before the index is reported, so an index in the pipe vouches for the int
            // and, on multiples of three, for the float too.
            if (i % 3 == 0) Prefs::SetFloat("float" + std::to_string(i), i * 0.5f);
            // An int is well under the size up to which pipe writes are atomic, so the parent
            // never receives half an index.
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) break;
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // Waiting for index 30 guarantees at least 31 finished ints and 11 floats before the kill. The
    // parent has closed its own write end by now; otherwise the draining read further down would
    // never see end of file.
    int last = -1;
    while (last < 30 && ::read(pipeFds[0], &last, sizeof last) == sizeof last) {
    }
    ::kill(child, SIGKILL);
    // Writes acknowledged before the kill landed are still in the pipe.
    int next;
    while (::read(pipeFds[0], &next, sizeof next) == sizeof next) last = next;
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
    // If the pipe ended early the first loop stops with a smaller index, and the checks below
    // would prove little.
    ASSERT_GE(last, 30);

    // Opened only after the child has been waited for, when any file locks it held are gone.
    Prefs::Open(dir_.path());
    ASSERT_TRUE(Prefs::IsOpen());
    // The values follow from the index, so nothing has to be sent but the index itself: for 6,
    // "key6" must be 42 and "float6" must be 3.0.
    for (int i = 0; i <= last; ++i) {
        ASSERT_EQ(Prefs::GetInt("key" + std::to_string(i), -1), i * 7) << "write " << i << " of " << last;
        if (i % 3 == 0) {
            ASSERT_EQ(Prefs::GetFloat("float" + std::to_string(i), -1.0f), i * 0.5f);
        }
    }
}

// Every way the file can be unusable: it is set aside under a new name, byte for byte, with a
// log line naming both paths, and the game starts from defaults on a working file.
TEST_F(PrefsTest, AnUnusableFileIsSetAsideAndDefaultsAreRead) {
    // `make` receives the full path of the database file and puts something there; `setAside` says
    // whether Prefs should move it away or use it as it is.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        bool setAside;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& p) {
             WriteFile(p, std::string("\x7f\x01garbage, not a database at all\xff", 33));
         },
         true},
        {"text that starts like SQLite",
         [](const std::string& p) { WriteFile(p, "SQLite format 3" + std::string(4000, 'x')); }, true},
        {"another program's database",
         [](const std::string& p) {
             // A sound SQLite file that simply is not ours, so being readable as a database is not
             // enough to be accepted.
             Exec(p, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
         },
         true},
        {"our table but no version mark",
         [](const std::string& p) {
             // The table alone does not identify a save; the file must carry the version mark as
             // well.
             Exec(p,
                  "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)");
         },
         true},
        {"damaged pages",
         [](const std::string& p) {
             // Made through Prefs so that everything apart from the damage is genuine. It is
             // closed before the raw bytes are read and rewritten, so no connection is using the
             // file meanwhile.
             Prefs::Open(std::filesystem::path(p).parent_path().string());
             for (int i = 0; i < 1500; ++i) Prefs::SetInt("filler key number " + std::to_string(i), i);
             Prefs::Close();
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // The first 4096 bytes, which include the SQLite header, stay intact; bytes 4096 to
             // 12287 are overwritten. The file still begins like a good save, so the damage lies
             // beyond what a look at the header would find.
             for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
             WriteFile(p, bytes);
         },
         true},
        {"a folder where the file should be",
         [](const std::string& p) { std::filesystem::create_directory(p); }, true},
        {"an empty file (a valid empty database)", [](const std::string& p) { WriteFile(p, ""); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string file = dir / Prefs::kFileName;
        c.make(file);
        // A folder has no bytes to compare, so its kind is noted now and checked after the move.
        const bool isFolder = std::filesystem::is_directory(file);
        const std::string original = isFolder ? "" : ReadFile(file);
        // A journal left beside a new database could be taken for that database's own, so it has
        // to move together with the file it was found with.
        WriteFile(file + "-wal", "stale journal");

        // Making the damaged save runs Prefs as well; clearing here leaves only the lines of the
        // Open under test.
        Log::Clear();
        Prefs::Open(dir.path());
        ASSERT_TRUE(Prefs::IsOpen());
        // This key was in the damaged save, so reading -1 shows that the new file starts empty and
        // not partly recovered.
        EXPECT_EQ(Prefs::GetInt("filler key number 3", -1), -1);
        EXPECT_TRUE(Prefs::All().empty());
        Prefs::SetInt("afterwards", 11);
        Prefs::Close();

        auto aside = FilesStartingWith(dir.path(), std::string(Prefs::kFileName) + ".corrupt-");
        if (!c.setAside) {
            EXPECT_TRUE(aside.empty());
        } else {
            // The main file and its journal files, moved together.
            ASSERT_GE(aside.size(), 2u);
            // The sorted list puts the main file first. There may be a "-shm" besides the "-wal",
            // hence at least two entries and not exactly two.
            const std::string& moved = aside[0];
            for (std::size_t i = 1; i < aside.size(); ++i)
                EXPECT_TRUE(aside[i] == moved + "-wal" || aside[i] == moved + "-shm") << aside[i];
            EXPECT_EQ(ReadFile(moved + "-wal"), "stale journal");
            if (isFolder)
                EXPECT_TRUE(std::filesystem::is_directory(moved));
            else
                EXPECT_EQ(ReadFile(moved), original);
            // The moved path begins with the original path, so looking for the original alone
            // would match a line that names only the new one. The space after it makes the line
            // name both.
            bool named = false;
            for (const auto& line : Log::Lines())
                named |= line.level == Log::Level::Warning &&
                         line.text.find(file + " ") != std::string::npos &&
                         line.text.find(moved) != std::string::npos;
            EXPECT_TRUE(named) << "no warning names " << file << " and " << moved;
        }
        // Opening again proves that the replacement is a lasting file and not just values held in
        // memory.
        Prefs::Open(dir.path());
        EXPECT_EQ(Prefs::GetInt("afterwards"), 11);
        Prefs::Close();
    }
}

// Each round puts garbage where the previous round left a fresh database, so three files are set
// aside in quick succession and their new names must not collide.
TEST_F(PrefsTest, ASecondDamagedFileNeverReplacesTheFirstSetAside) {
    for (const char* content : {"first garbage", "second garbage", "third garbage"}) {
        WriteFile(DatabaseFile(), content);
        Prefs::Open(dir_.path());
        ASSERT_TRUE(Prefs::IsOpen());
        Prefs::Close();
    }
    auto aside = FilesStartingWith(dir_.path(), std::string(Prefs::kFileName) + ".corrupt-");
    std::vector<std::string> contents;
    for (const auto& path : aside) contents.push_back(ReadFile(path));
    // Sorted by content, so the test assumes nothing about how the names are ordered.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage", "third garbage"}));
}

TEST_F(PrefsTest, AFolderThatCannotBeUsedKeepsValuesInMemory) {
    // A regular file stands where a parent folder is needed, so creating the folder fails even for
    // root, whom permission bits would not stop.
    WriteFile(dir_ / "plainfile", "x");
    const std::string unusable = dir_ / "plainfile/mudline";
    Log::Clear();
    Prefs::Open(unusable);
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::DatabasePath(), "");
    EXPECT_TRUE(Log::Contains(unusable));
    // Setters and getters must go on working with no file behind them, so callers need not check
    // IsOpen first.
    Prefs::SetInt("money", 300);
    Prefs::SetFloat("volume", 0.25f);
    EXPECT_EQ(Prefs::GetInt("money"), 300);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Prefs::All().size(), 2u);
}

TEST_F(PrefsTest, TheFolderAndFileAreUserOnlyAndTheJournalIsWriteAhead) {
    const std::string nested = dir_ / "a/b/mudline";
    Prefs::Open(nested);
    ASSERT_TRUE(Prefs::IsOpen());
    // A write makes sure the "-wal" file exists before its mode is read.
    Prefs::SetInt("k", 1);
    // The folders created on the way down must be private too, not only the last one.
    for (const std::string& folder : {dir_ / "a", dir_ / "a/b", nested})
        EXPECT_EQ(Mode(folder), 0700u) << folder;
    const std::string file = nested + "/" + Prefs::kFileName;
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(file + "-wal"), 0600u);
    // Write-ahead mode is recorded in the database file, which is why a separate connection can
    // see it.
    EXPECT_EQ(Pragma(file, "PRAGMA journal_mode"), "wal");
    // A folder that already existed keeps the mode its owner gave it.
    EXPECT_EQ(Mode(dir_.path()), 0700u);  // mkdtemp's own mode
    ::chmod(dir_.path().c_str(), 0755);
    // 0700 is also the mode Prefs gives folders it creates, so only after the change to 0755 can
    // the test tell whether an existing folder is left alone.
    Reopen();
    EXPECT_EQ(Mode(dir_.path()), 0755u);
}

TEST(DataDirectoryTest, DefaultFollowsTheXdgRules) {
    // The platform's preference folder must be the one earlier versions used.
    ScratchDir root;
    const std::string xdgDir = root / "xdg", ann = root / "ann", bob = root / "bob";
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME wins over HOME. A relative, empty or unset one is passed over in
    // favour of .local/share under HOME.
    const Case cases[] = {
        {xdgDir, ann, xdgDir + "/mudline"},
        {"relative/xdg", ann, ann + "/.local/share/mudline"},
        {"", ann, ann + "/.local/share/mudline"},
        {std::nullopt, bob, bob + "/.local/share/mudline"},
    };
    // Copies the text, because later changes to the environment may invalidate the pointer getenv
    // returns. An empty optional keeps "unset" distinct from "set to nothing".
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const std::optional<std::string>& v) {
        v ? ::setenv(name, v->c_str(), 1) : ::unsetenv(name);
    };
    auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(engine::DataDirectory::Default(), c.expected);
    }
    // The environment belongs to the whole process, so it is put back for later tests. The loop
    // uses EXPECT and not ASSERT so that a failing case still gets here.
    put("XDG_DATA_HOME", xdg);
    put("HOME", home);
}

namespace {

// Runs `body` as an ordinary user, so that file modes bind as they do for a player (root
// writes through them). Returns what the body returned, or false when it could not run.
bool AsOrdinaryUser(const std::function<bool()>& body) {
    // Only root needs the detour through a child; anyone else runs the body in this process.
    if (::geteuid() != 0) return body();
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        // The group goes first, since after giving up root the process may no longer change it.
        // _exit then ends the child without running the parent's test framework and exit handlers
        // a second time.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that could not switch user exits with 2 and a crashed one has no exit code, so both
    // count as false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A save with money 700 in a folder anyone may enter, as the user the test runs as.
void MakeSave(const std::string& dir, int money) {
    // The modes are widened after closing because Prefs creates its file as 0600, which another
    // user could not even read.
    Prefs::Open(dir);
    Prefs::SetInt("money", money);
    Prefs::Close();
    ::chmod(dir.c_str(), 0755);
    ::chmod((dir + "/" + Prefs::kFileName).c_str(), 0644);
}

}  // namespace

// Saves that can be read but not written are read, never set aside, and never changed; a
// newer version's save is refused untouched. Each says progress will not be kept.
TEST_F(PrefsTest, ASaveThatCannotBeWrittenIsReadOnlyAndNeverDiscarded) {
    struct Case {
        const char* name;
        std::function<void(const std::string& dir)> make;
        int moneyRead;  // what the game sees
        // False for the newer save, which is not opened for reading at all: money then reads as
        // the default 0.
        bool readOnly;
    };
    const Case cases[] = {
        {"read-only file",
         [](const std::string& d) {
             MakeSave(d, 700);
             ::chmod((d + "/" + Prefs::kFileName).c_str(), 0444);
             ::chmod(d.c_str(), 0777);  // the folder itself is writable (and says so)
         },
         700, true},
        {"read-only folder", [](const std::string& d) { MakeSave(d, 700), ::chmod(d.c_str(), 0555); }, 700,
         true},
        {"another user's file in another user's folder", [](const std::string& d) { MakeSave(d, 700); }, 700,
         true},
        {"a newer version's save",
         [](const std::string& d) {
             MakeSave(d, 700);
             // Raises the version mark of an otherwise good save. The modes set afterwards let
             // anyone write, so the refusal can only come from the version.
             Exec(d + "/" + Prefs::kFileName, "PRAGMA user_version = 7");
             ::chmod(d.c_str(), 0777);
             ::chmod((d + "/" + Prefs::kFileName).c_str(), 0666);
         },
         0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        c.make(dir.path());
        const std::string file = dir / Prefs::kFileName;
        const std::string before = ReadFile(file);
        // The results are gathered into one bool, as the body may run in a child whose failed
        // expectations would go unseen.
        const bool held = AsOrdinaryUser([&] {
            Prefs::Open(dir.path());
            bool ok = Prefs::GetInt("money") == c.moneyRead && Prefs::IsReadOnly() == c.readOnly &&
                      !Prefs::SaveProblem().empty();
            Prefs::SetInt("money", 5);  // kept in memory for the run
            ok = ok && Prefs::GetInt("money") == 5;
            Prefs::Close();
            return ok;
        });
        EXPECT_TRUE(held);
        // Covers the write of 5 as well: it was readable during the run but must not have reached
        // the file.
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_TRUE(FilesStartingWith(dir.path(), std::string(Prefs::kFileName) + ".corrupt-").empty());
        ::chmod(dir.path().c_str(), 0755);
    }
}

TEST_F(PrefsTest, OneRunningGameOwnsTheFolder) {
    Prefs::Open(dir_.path());
    Prefs::SetInt("money", 300);
    EXPECT_EQ(Prefs::Durability(), "FULL");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A second game: refused, or reading without writing when it asks to.
        Prefs::Open(dir_.path());
        // The parent still has the folder open, so a plain Open must report busy and give no
        // store.
        bool ok = Prefs::IsBusy() && !Prefs::IsOpen();
        // The second argument asks for reading only, which is allowed beside the owner and sees
        // the owner's 300.
        Prefs::Open(dir_.path(), true);
        ok = ok && !Prefs::IsBusy() && Prefs::IsReadOnly() && Prefs::GetInt("money") == 300;
        // Must stay out of the file; the parent checks for 300 again after its reopening.
        Prefs::SetInt("money", 1);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Reopen();  // the owner's own reopening is not blocked by itself
    EXPECT_FALSE(Prefs::IsBusy());
    EXPECT_EQ(Prefs::GetInt("money"), 300);
}

// Every connection that writes must sync each commit to disk.
TEST_F(PrefsTest, EveryWritingConnectionSyncsFully) {
    // SQLite keeps the sync level per connection and not in the file, so each path that opens one
    // has to set it: a new file, an existing one, and the replacement for a damaged one.
    Prefs::Open(dir_.path());
    EXPECT_EQ(Prefs::Durability(), "FULL");
    Reopen();
    EXPECT_EQ(Prefs::Durability(), "FULL");
    Prefs::Close();
    WriteFile(DatabaseFile(), "garbage");  // set aside, then a fresh file
    Prefs::Open(dir_.path());
    EXPECT_EQ(Prefs::Durability(), "FULL");
}

TEST_F(PrefsTest, TheModeFixNeverFollowsALinkAndAWritableFolderIsReported) {
    ScratchDir elsewhere;
    const std::string target = elsewhere / "shared.sqlite";
    {
        // A real save is made in a folder of its own and copied out after closing, so the link's
        // target is a valid database that Prefs would accept.
        ScratchDir make;
        Prefs::Open(make.path());
        Prefs::SetInt("money", 1);
        Prefs::Close();
        std::filesystem::copy_file(make / Prefs::kFileName, target);
    }
    ::chmod(target.c_str(), 0644);
    // The database's own path is now a link to a file in another folder.
    std::filesystem::create_symlink(target, DatabaseFile());
    ::chmod(dir_.path().c_str(), 0777);
    Log::Clear();
    Prefs::Open(dir_.path());
    // The value is read through the link, yet the target keeps 0644 where a plain file would be
    // narrowed to 0600.
    EXPECT_EQ(Prefs::GetInt("money"), 1);
    EXPECT_EQ(Mode(target), 0644u);
    EXPECT_TRUE(Log::Contains("can be written by other users"));
}

// A few dozen kills at random moments around writes: every acknowledged write survives.
TEST_F(PrefsTest, KillsAtRandomMomentsLoseNoAcknowledgedWrite) {
    // A fixed seed repeats the same delays on each run, though where in a write the kill lands
    // still varies.
    std::srand(7);
    int expected = 0;
    for (int round = 0; round < 24; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Prefs::Open(dir_.path());
            // Carries on from the stored counter, so the rounds form one rising sequence and a
            // loss in any round shows as a step back.
            for (int v = Prefs::GetInt("counter") + 1;; ++v) {
                Prefs::SetInt("counter", v);
                if (::write(fds[1], &v, sizeof v) != sizeof v) ::_exit(0);
            }
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(2000 + std::rand() % 20000));
        ::kill(child, SIGKILL);
        // Each value read replaces the one before, leaving the last acknowledged. A child killed
        // before its first report sends nothing, and `expected` keeps its value from the round
        // before.
        int v;
        while (::read(fds[0], &v, sizeof v) == sizeof v) expected = v;
        ::close(fds[0]);
        ::waitpid(child, nullptr, 0);
        Prefs::Open(dir_.path());
        // The counter may be ahead: if the kill lands after 13 is stored but before it is
        // reported, 12 is expected and 13 is read. The stored value then becomes the floor for the
        // next round.
        ASSERT_GE(Prefs::GetInt("counter"), expected) << "round " << round;
        expected = Prefs::GetInt("counter");
        Prefs::Close();
    }
}

// Going to the background leaves the whole save in the file itself, the journal emptied.
TEST_F(PrefsTest, AFlushFoldsTheJournalIntoTheFile) {
    Prefs::Open(dir_.path());
    for (int i = 0; i < 50; ++i) Prefs::SetInt("key" + std::to_string(i), i);
    const std::string wal = DatabaseFile() + "-wal";
    // Shows there is something to fold, without which the zero size after the flush would prove
    // nothing.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    EXPECT_TRUE(Prefs::Flush());
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
    // The file alone, copied without its journal, holds every value.
    ScratchDir copy;
    // Copied while the store is still open, so the flush alone must have completed the file and
    // not the closing.
    std::filesystem::copy_file(DatabaseFile(), copy / Prefs::kFileName);
    Prefs::Close();
    Prefs::Open(copy.path());
    EXPECT_EQ(Prefs::GetInt("key49", -1), 49);
    Prefs::Close();
    EXPECT_FALSE(Prefs::Flush());  // nothing open
}
