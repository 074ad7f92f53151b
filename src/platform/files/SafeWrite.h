#pragma once
#include <string>
#include <string_view>

namespace engine {

// Writes a whole file so that a reader sees the old contents or the new, never a part, and a
// failure leaves the old file as it was. A regular file (or a new one) is written to a temporary
// created exclusively under an unpredictable name in the same folder, flushed to disk and renamed
// over it; a symlink is followed, so the link stays and its target is replaced. Anything else
// that already exists (a device, a pipe, /dev/stdout) is written in place and never replaced.
// False with `error` set when any write, flush or close fails.
bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace engine
