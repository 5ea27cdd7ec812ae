#pragma once

#include <filesystem>

namespace platform {

// An exclusive lock held beside a prefs file for the whole run, so that two instances never
// write over each other's prefs. The lock lives in "<file>.lock" next to the file the prefs
// path finally names: the prefs file itself is replaced on every write, so a lock on it would
// not outlast the first save. The operating system drops the lock when the process ends,
// however it ends; a run that ends normally also removes the file.
class PrefsLock {
  public:
    enum class Outcome {
        Held,           // this run holds the lock
        HeldByAnother,  // another running instance holds it
        Unavailable,    // the lock file could not be made (logged); nothing is locked
    };

    explicit PrefsLock(const std::filesystem::path& prefsFile);
    ~PrefsLock();
    PrefsLock(const PrefsLock&) = delete;
    PrefsLock& operator=(const PrefsLock&) = delete;

    Outcome outcome() const { return outcome_; }
    const std::filesystem::path& lockFile() const { return lockFile_; }

  private:
    std::filesystem::path lockFile_;
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
};

}  // namespace platform
