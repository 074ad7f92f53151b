// Whole-file writes that never leave a half-written file and never replace what is not a file.
#include "platform/files/SafeWrite.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/PrefsFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::ScratchDir;
using testing_support::WriteFile;

// Counts what is in the folder, without the "." and ".." entries, so a temporary file left by a
// write shows up as one too many.
std::size_t EntriesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The mode 0640 is set by hand between the two writes so that it differs from the usual 0644 of a
// new file. A replacement that did not copy the old mode would then be noticed.
TEST(SafeWrite, NewAndExistingFilesAreReplacedWholeAndKeepTheirMode) {
    ScratchDir dir;
    std::string error;
    ASSERT_TRUE(WriteFileSafely(dir / "new.json", "first", error)) << error;
    EXPECT_EQ(ReadFile(dir / "new.json"), "first");
    ::chmod((dir / "new.json").c_str(), 0640);
    ASSERT_TRUE(WriteFileSafely(dir / "new.json", "second", error)) << error;
    EXPECT_EQ(ReadFile(dir / "new.json"), "second");
    struct stat st {};
    ASSERT_EQ(::stat((dir / "new.json").c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(EntriesIn(dir.path()), 1u);  // no temporary left behind
}

// Renaming a new file over the link's own name would turn the link into a plain file and leave the
// target old, so the link has to be followed first.
TEST(SafeWrite, ALinkStaysALinkAndItsTargetIsReplaced) {
    ScratchDir dir;
    WriteFile(dir / "real.json", "old");
    fs::create_symlink(dir / "real.json", dir / "link.json");
    std::string error;
    ASSERT_TRUE(WriteFileSafely(dir / "link.json", "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
    EXPECT_EQ(ReadFile(dir / "real.json"), "new");
}

// A rename over a device node, which root may do, would put a regular file in its place.
TEST(SafeWrite, DevicesAreWrittenInPlaceAndNeverReplaced) {
    std::string error;
    EXPECT_TRUE(WriteFileSafely("/dev/null", "into the void", error)) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // A full disk reports the failure instead of success.
    EXPECT_FALSE(WriteFileSafely("/dev/full", "no room", error));
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Covers a target that is a folder, a parent that does not exist, and a folder that takes no new
// entries.
TEST(SafeWrite, AFailureLeavesTheOldFileAsItWas) {
    ScratchDir dir;
    fs::create_directory(dir / "folder");
    std::string error;
    EXPECT_FALSE(WriteFileSafely(dir / "folder", "x", error));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_FALSE(WriteFileSafely(dir / "missing/file.json", "x", error));
    if (::geteuid() != 0) {  // root writes into a read-only folder anyway
        WriteFile(dir / "kept.json", "kept");
        ::chmod(dir.path().c_str(), 0555);
        EXPECT_FALSE(WriteFileSafely(dir / "kept.json", "lost?", error));
        ::chmod(dir.path().c_str(), 0755);
        // Read only after the folder is writable again, so later clean-up is not blocked.
        EXPECT_EQ(ReadFile(dir / "kept.json"), "kept");
    }
}

}  // namespace
}  // namespace engine
