/*
 * Starts programs through posix_spawnp with an argument array, so no shell parses the text. spawn
 * and waitFor are the shared halves: spawnDetached uses just the first, runAndWait both, and
 * runAndCapture does its own spawn with a pipe on standard output before waiting. In a browser
 * build each start is refused with a warning.
 */
#include "platform/services/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/core/log.h"

extern char** environ;

namespace platform {
namespace {

#ifndef __EMSCRIPTEN__
// The pointers borrow from argv, which must outlive the result. The closing null is how the spawn
// call finds the end of the list.
std::vector<char*> argvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (const std::string& a : argv) out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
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
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    auto args = argvPointers(argv);
    int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error code itself, so rc rather than errno goes to strerror.
    if (rc != 0) {
        logWarning("could not start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    return true;
#endif
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // Where SIGCHLD is ignored the child reaps itself: it has ended, its status is gone.
        if (errno == ECHILD) return 0;
        if (errno != EINTR) return -1;
    }
    // A child killed by a signal has no exit code and yields -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<std::string> findProgram(const std::string& program, const std::string& searchPath) {
    if (program.empty()) return std::nullopt;
    // A name with a slash is already a path: it is checked as given and searchPath is not
    // consulted.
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
    return path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
}

bool spawnDetached(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    return spawn(argv, /*quiet=*/false, pid);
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
    // The close-on-exec flag keeps the original pipe ends out of the child; the copy that adddup2
    // makes on descriptor 1 does not inherit it.
    if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto args = argvPointers(argv);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end must go before reading: while it is open, read would wait for more
    // data instead of reporting the end.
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
        // Once 65536 bytes are held, further output is still read but dropped, since a child
        // blocked on a full pipe would not exit.
        if (out.size() < 65536) out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    // Reaps the child; its exit status is ignored, so a program that fails still returns what it
    // wrote.
    waitFor(pid);
    return out;
#endif
}

}  // namespace platform
