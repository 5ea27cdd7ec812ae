#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Starting other programs without a shell: the arguments reach the program exactly as given,
// so no text the game passes can change what runs.

// The full path of `program` found on `searchPath` (a PATH-style list), or nullopt.
std::optional<std::string> findProgram(const std::string& program, const std::string& searchPath);
// The process's own PATH (a sane default when it has none).
std::string processSearchPath();

// Starts argv[0] (a full path or a name looked up on PATH) with the given arguments and does
// not wait. Returns false (and logs) when it could not be started.
bool spawnDetached(const std::vector<std::string>& argv);
// Starts the program and waits for it; returns its exit status, or -1 when it could not be
// started or did not exit normally. Standard output and error are discarded.
int runAndWait(const std::vector<std::string>& argv);
// Starts the program, waits for it and returns what it wrote to standard output (at most
// 64 KiB), or nullopt when it could not be started.
std::optional<std::string> runAndCapture(const std::vector<std::string>& argv);

}  // namespace platform
