/*
 * Replaces a file's contents by one of two routes, chosen by what the path already names. Regular
 * and new files go through a temporary in the same folder that is renamed over the target; devices
 * and pipes are written directly, and a folder is refused. Both routes share WriteAll, and each
 * failure leaves its reason in the caller's error string.
 */
#include "platform/files/SafeWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

// Reads errno, so it must run before another system call can change it.
std::string Reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    // One write may take only part of the bytes: if 4 of 10 go out, the next pass sends the other
    // 6. A call interrupted by a signal is simply repeated.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool WriteInPlace(const std::string& path, std::string_view bytes, std::string& error) {
    // Without O_CREAT nothing new is made here should the path vanish after it was checked.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot open", path);
        return false;
    }
    const bool written = WriteAll(fd, bytes);
    if (!written) error = Reason("cannot write", path);
    // The descriptor is closed either way, but a write error already recorded is not overwritten.
    if (::close(fd) != 0 && written) {
        error = Reason("cannot close", path);
        return false;
    }
    return written;
}

bool WriteThroughTemporary(const std::string& target, std::string_view bytes, std::string& error) {
    // The temporary must share the target's folder, because a rename cannot cross file systems.
    // "save/a.txt" gives "save/.a.txt." plus six characters chosen by mkstemp.
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    std::string temp = ((folder.empty() ? std::filesystem::path(".") : folder) /
                        ("." + std::filesystem::path(target).filename().string() + ".XXXXXX"))
                           .string();
    // mkstemp opens with O_CREAT | O_EXCL: a file or link planted under the name is never used.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = Reason("cannot create a temporary file beside", target);
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = Reason("cannot write", temp);
    // Flushed before the rename, so that the name never points at contents that have not reached
    // the disk.
    if (ok && ::fsync(fd) != 0) {
        error = Reason("cannot flush", temp);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = Reason("cannot close", temp);
        ok = false;
    }
    // A new file gets the usual mode for what a user writes; mkstemp's 0600 is for the temporary.
    if (ok) {
        // The process mask can be read only by setting it, so it is put back at once. A mask of
        // 022 gives a new file 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temp.c_str(), 0666 & ~mask);
        // An existing target passes its own permission bits on to the file that replaces it.
        struct stat existing {};
        if (::stat(target.c_str(), &existing) == 0) ::chmod(temp.c_str(), existing.st_mode & 07777);
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = Reason("cannot rename " + temp + " to", target);
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace

bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string& error) {
    if (path.empty()) {
        error = "no file name";
        return false;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);  // follows links
    // A path that does not exist is no failure here: it is the case of a new file.
    if (ec && status.type() != std::filesystem::file_type::not_found) {
        error = "cannot look at " + path + ": " + ec.message();
        return false;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (std::filesystem::is_directory(status)) {
            error = path + " is a folder";
            return false;
        }
        return WriteInPlace(path, bytes, error);
    }
    // Replace the file a link points at, not the link.
    std::string target = path;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
        const auto resolved = std::filesystem::weakly_canonical(path, ec);
        if (ec) {
            error = "cannot follow the link " + path + ": " + ec.message();
            return false;
        }
        target = resolved.string();
    }
    return WriteThroughTemporary(target, bytes, error);
}

}  // namespace engine
