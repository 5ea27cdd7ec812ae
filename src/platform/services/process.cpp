/*
 * Starts programs through posix_spawnp with an argument array, so no shell parses the text. spawn
 * serves both spawnDetached, which stores the pid for later, and runAndWait, which blocks in
 * waitFor; runAndCapture does its own spawn because it needs a pipe on the child's standard
 * output. Each new start first calls reapDetached, which collects the detached children that have
 * ended. The list of those children is shared and has no lock. In an Emscripten build every start
 * is refused with a log line.
 */
#include "platform/services/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/core/log.h"

extern char** environ;

namespace platform {
namespace {

#ifndef __EMSCRIPTEN__
// The pointers borrow the strings' own memory, so argv must outlive the result and stay unchanged.
// The closing null marks the end of the list for posix_spawnp; the cast is there because its
// signature wants char*.
std::vector<char*> argvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}
#endif

#ifndef __EMSCRIPTEN__
// The programs we start get the default handling of every signal the game may have set aside,
// whatever this process does with them: a child that ignores SIGCHLD loses its own children's
// exit statuses.
class SpawnAttributes {
  public:
    SpawnAttributes() {
        posix_spawnattr_init(&attr_);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGCHLD);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attr_, &defaults);
        // Without this flag the spawn ignores the signal set stored just above.
        posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr_); }
    // A copy would make two destructors destroy the same attributes.
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attr_; }

  private:
    posix_spawnattr_t attr_;
};

// Started programs nobody waits for (link openers): reaped whenever another program starts,
// so they never pile up as zombies.
std::vector<pid_t>& detachedChildren() {
    static std::vector<pid_t> children;
    return children;
}

void reapDetached() {
    auto& children = detachedChildren();
    // WNOHANG keeps this from blocking: waitpid returns 0 for a child still running, which stays
    // listed. A reaped pid is dropped, and so is one that gives ECHILD, as there is nothing left
    // to wait for.
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) {
                                      int status = 0;
                                      const pid_t r = waitpid(pid, &status, WNOHANG);
                                      return r == pid || (r < 0 && errno == ECHILD);
                                  }),
                   children.end());
}
#endif

// Spawns with standard output and error sent to /dev/null when `quiet`.
bool spawn(const std::vector<std::string>& argv, bool quiet, pid_t& pid) {
    if (argv.empty()) return false;
#ifdef __EMSCRIPTEN__  // a browser page starts no programs
    (void)quiet;
    (void)pid;
    logWarning("could not start " + argv[0] + ": a web page starts no programs");
    return false;
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        // These opens happen in the child, on descriptors 1 and 2; the game's own output is
        // untouched.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    auto args = argvPointers(argv);
    reapDetached();
    const SpawnAttributes attributes;
    // posix_spawnp returns the error number itself, so rc and not errno goes to strerror. A name
    // without a slash is looked up on PATH.
    int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, attributes.get(), args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        logWarning("could not start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    return true;
#endif
}

int waitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait before the child has ended; EINTR therefore means wait
    // again.
    while (waitpid(pid, &status, 0) < 0) {
        // Where SIGCHLD is ignored the child reaps itself and its status is gone: that is no
        // success to report.
        if (errno != EINTR) return -1;
    }
    // An exit with status 3 gives 3; a child killed by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// A program given with a slash is tested as it stands and searchPath is not used. Otherwise the
// first directory with an executable match wins, so the order of the list matters; empty entries
// are skipped.
std::optional<std::string> findProgram(const std::string& program, const std::string& searchPath) {
    if (program.empty()) return std::nullopt;
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? std::optional<std::string>(program)
                                                  : std::nullopt;
    std::stringstream dirs(searchPath);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        std::string candidate = dir + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

std::string processSearchPath() {
    const char* path = std::getenv("PATH");
    // An empty PATH counts as a missing one.
    return path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
}

bool spawnDetached(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    if (!spawn(argv, /*quiet=*/false, pid)) return false;
#ifndef __EMSCRIPTEN__
    // Remembered so that a later start can reap it.
    detachedChildren().push_back(pid);
#endif
    return true;
}

int runAndWait(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    if (!spawn(argv, /*quiet=*/true, pid)) return -1;
    return waitFor(pid);
}

std::optional<std::string> runAndCapture(const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
#ifdef __EMSCRIPTEN__  // a browser page starts no programs
    logWarning("could not start " + argv[0] + ": a web page starts no programs");
    return std::nullopt;
#else
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the started program; the copy that dup2 puts on
    // descriptor 1 does not carry the flag and survives.
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto args = argvPointers(argv);
    pid_t pid = 0;
    reapDetached();
    const SpawnAttributes attributes;
    int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, attributes.get(), args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end before reading: while it is open, read would never
    // report the end of the output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        logWarning("could not start " + argv[0] + ": " + std::strerror(rc));
        return std::nullopt;
    }
    std::string out;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Output past the limit is still read but dropped; if reading stopped, the child could
        // block on a full pipe and never exit.
        if (out.size() < 65536) out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    // Reaps the child. Its status is ignored, so a program that fails still has its output
    // returned, possibly empty.
    waitFor(pid);
    return out;
#endif
}

}  // namespace platform
