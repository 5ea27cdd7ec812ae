/*
 * Checks that a lock taken on a prefs path admits one holder at a time, tells why it could not be
 * had, and leaves no lock file behind. Each test constructs PrefsLock objects on paths in a
 * scratch directory and reads outcome() straight afterwards, with scope ends doing the release.
 * The journal is shared by the process, so the fixture clears it before the test that searches it
 * for a warning.
 */
#include "platform/core/prefs_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/journal.h"
#include "platform/core/log.h"

namespace platform {
namespace {
namespace fs = std::filesystem;

class PrefsLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setLogEchoToStderr(false);
        journal().clear();
        dir_ = fs::temp_directory_path() / ("kestrune-lock-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        setLogEchoToStderr(true);
    }
    fs::path dir_;
};

TEST_F(PrefsLockTest, OneHolderPerPrefsFileUntilItLetsGo) {
    // Nothing here creates "new folder", so Held also shows that the lock makes a missing parent
    // directory.
    const fs::path file = dir_ / "new folder" / "prefs.json";
    {
        PrefsLock first(file);
        EXPECT_EQ(first.outcome(), PrefsLock::Outcome::Held);
        PrefsLock second(file);
        EXPECT_EQ(second.outcome(), PrefsLock::Outcome::HeldByAnother);
        // A run on its own prefs file is not held up.
        PrefsLock other(dir_ / "other.json");
        EXPECT_EQ(other.outcome(), PrefsLock::Outcome::Held);
        // A link to the same file is the same prefs.
        fs::create_symlink(file, dir_ / "link.json");
        // Nothing here writes prefs.json, so the link dangles; the lock must still resolve it to
        // the path already held.
        PrefsLock throughLink(dir_ / "link.json");
        EXPECT_EQ(throughLink.outcome(), PrefsLock::Outcome::HeldByAnother);
    }
    PrefsLock afterwards(file);
    EXPECT_EQ(afterwards.outcome(), PrefsLock::Outcome::Held);
}

TEST_F(PrefsLockTest, AFolderWithoutWriteAccessLocksNothingAndSaysSo) {
    // Root bypasses permission bits, so the lock would succeed there.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    fs::create_directories(dir_ / "locked");
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    PrefsLock lock(dir_ / "locked" / "prefs.json");
    EXPECT_EQ(lock.outcome(), PrefsLock::Outcome::Unavailable);
    bool warned = false;
    for (const auto& entry : journal().entries())
        warned = warned || entry.value("message", "").find("lock file") != std::string::npos;
    EXPECT_TRUE(warned);
    // Restores write access so that TearDown can delete whatever the folder holds.
    fs::permissions(dir_ / "locked", fs::perms::owner_all);
}

TEST_F(PrefsLockTest, TheFileGoesWithTheRunAndALinkAtItsNameLocksNothing) {
    const fs::path file = dir_ / "prefs.json";
    {
        PrefsLock lock(file);
        ASSERT_EQ(lock.outcome(), PrefsLock::Outcome::Held);
        EXPECT_TRUE(fs::exists(lock.lockFile()));
    }
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.lock")) << "removed on the way out";
    // The target does not exist, so an open that followed the link and created its file would give
    // itself away below.
    const fs::path target = dir_ / "victim.txt";
    fs::create_symlink(target, dir_ / "prefs.json.lock");
    PrefsLock throughLink(file);
    EXPECT_EQ(throughLink.outcome(), PrefsLock::Outcome::Unavailable);
    EXPECT_FALSE(fs::exists(target)) << "nothing is made at the far end of a planted link";
}

}  // namespace
}  // namespace platform
