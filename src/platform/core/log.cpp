/*
 * Sends each message to standard error when echo is on, and to the journal whatever the echo
 * setting.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/journal.h"

namespace platform {
namespace {
bool gEcho = true;

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}
}  // namespace

void log(LogLevel level, std::string_view message) {
    if (gEcho) {
        // A string_view need not end in a null byte, so the length is passed along with the
        // pointer.
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    journal().record("log", {{"level", levelName(level)}, {"message", std::string(message)}});
}

void setLogEchoToStderr(bool echo) {
    gEcho = echo;
}

}  // namespace platform
