/*
 * Holds an exclusive lock on a file beside the prefs for the object's lifetime, so that another
 * instance using this class can notice it. The constructor tries once without waiting and leaves
 * the result in outcome_.
 */
#include "platform/core/prefs_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/core/file_target.h"
#include "platform/core/log.h"

namespace platform {

PrefsLock::PrefsLock(const std::filesystem::path& prefsFile) {
    // Links are resolved first, so instances that reach the same prefs through different links
    // compete for one lock file.
    lockFile_ = followSymlinks(prefsFile);
    lockFile_ += ".lock";
    std::error_code ec;
    if (const auto parent = lockFile_.parent_path(); !parent.empty())
        std::filesystem::create_directories(parent, ec);
    // O_CLOEXEC stops a program started from this one from inheriting the descriptor, which would
    // keep the lock held.
    fd_ = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        logWarning("Cannot create the lock file '" + lockFile_.string() +
                   "': " + std::generic_category().message(errno) +
                   "; another instance on the same prefs would not be noticed");
        return;
    }
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        if (error == EWOULDBLOCK) {
            outcome_ = Outcome::HeldByAnother;
        } else {
            logWarning("Cannot lock '" + lockFile_.string() +
                       "': " + std::generic_category().message(error) +
                       "; another instance on the same prefs would not be noticed");
        }
        ::close(fd_);
        // Tells the destructor there is nothing left to close.
        fd_ = -1;
        return;
    }
    outcome_ = Outcome::Held;
}

PrefsLock::~PrefsLock() {
    // Closing drops the lock; the file stays, as removing it could race a starting instance.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
