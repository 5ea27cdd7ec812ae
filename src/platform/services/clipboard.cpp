/*
 * Keeps one process-wide reader function, created empty on the first call.
 */
#include "platform/services/clipboard.h"

namespace platform {

std::function<std::optional<std::string>()>& clipboardReader() {
    static std::function<std::optional<std::string>()> reader;
    return reader;
}

}  // namespace platform
