/*
 * Follows symbolic links in user space one hop at a time, and pushes a whole string through a file
 * descriptor with repeated writes.
 */
#include "platform/core/file_target.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

fs::path followSymlinks(const fs::path& path) {
    // The limit the kernel itself puts on a chain of links.
    constexpr int kMaxLinks = 40;
    fs::path current = path;
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        // The link itself is examined, not its target, so a missing file ends the walk here and is
        // returned.
        if (!fs::is_symlink(fs::symlink_status(current, ec)) || ec) return current;
        const fs::path target = fs::read_symlink(current, ec);
        if (ec) return current;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return path;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A short write only advances the offset; the next pass sends the rest.
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace platform
