#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Developer-facing log: every line goes to standard error and into the journal (kind "log"),
// so tests can see what the game complained about.
void log(LogLevel level, std::string_view message);

inline void logInfo(std::string_view message) {
    log(LogLevel::Info, message);
}
inline void logWarning(std::string_view message) {
    log(LogLevel::Warning, message);
}
inline void logError(std::string_view message) {
    log(LogLevel::Error, message);
}

// Silences standard error output (the journal still records); for tests that provoke errors.
void setLogEchoToStderr(bool echo);

}  // namespace platform
