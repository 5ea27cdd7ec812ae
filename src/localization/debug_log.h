#pragma once

#include <string_view>

#include "platform/core/log.h"

namespace VantorEngine {

// The localization runtime's diagnostics. They are meant for developers only: the player
// never sees them, and nothing stops because of them.
namespace Debug {
inline void Log(std::string_view message) {
    platform::logInfo(message);
}
inline void LogWarning(std::string_view message) {
    platform::logWarning(message);
}
inline void LogError(std::string_view message) {
    platform::logError(message);
}
}  // namespace Debug

}  // namespace VantorEngine
