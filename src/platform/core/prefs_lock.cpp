#include "platform/core/prefs_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/core/file_target.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// Whether fd is still the file the path names: a lock taken on a file that its last holder
// removed meanwhile guards nothing.
bool stillNamedBy(int fd, const std::filesystem::path& path) {
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

PrefsLock::PrefsLock(const std::filesystem::path& prefsFile) {
    lockFile_ = followSymlinks(prefsFile);
    lockFile_ += ".lock";
    std::error_code ec;
    if (const auto parent = lockFile_.parent_path(); !parent.empty())
        std::filesystem::create_directories(parent, ec);
    // A few rounds at most: each one means another instance removed the file as it left.
    constexpr int kAttempts = 5;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Never through a planted link: the lock file is ours or it is not used.
        fd_ =
            ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            logWarning("Cannot create the lock file '" + lockFile_.string() +
                       "': " + std::generic_category().message(errno) +
                       "; another instance on the same prefs would not be noticed");
            return;
        }
        struct stat opened {};
        if (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            logWarning("The lock file '" + lockFile_.string() +
                       "' is not a regular file; another instance on the same prefs would not "
                       "be noticed");
            ::close(fd_);
            fd_ = -1;
            return;
        }
        int error = 0;
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        if (error == 0 && stillNamedBy(fd_, lockFile_)) {
            outcome_ = Outcome::Held;
            return;
        }
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK) {
            outcome_ = Outcome::HeldByAnother;
            return;
        }
        if (error != 0) {
            logWarning("Cannot lock '" + lockFile_.string() +
                       "': " + std::generic_category().message(error) +
                       "; another instance on the same prefs would not be noticed");
            return;
        }
    }
    logWarning("The lock file '" + lockFile_.string() +
               "' keeps changing under us; another instance on the same prefs would not be "
               "noticed");
}

PrefsLock::~PrefsLock() {
    if (fd_ < 0) return;
    // Removed while still held: an instance starting meanwhile either fails to lock it or
    // finds, once it has, that the file it locked is gone, and takes a new one.
    if (stillNamedBy(fd_, lockFile_)) ::unlink(lockFile_.c_str());
    ::close(fd_);
}

}  // namespace platform
