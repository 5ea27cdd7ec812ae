/*
 * Shared helpers that let image tests count visible pixels and search the warnings that painting
 * left in the journal. Reading the warnings takes everything out of the journal, so a test sees
 * each message once.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/journal.h"
#include "platform/core/log.h"
#include "platform/gfx/raster.h"

namespace gfxtest {

// The limit is inclusive: with a minimum of 48, a pixel of alpha 48 counts and one of 47 does not.
inline int countPixels(const platform::Raster& raster, uint8_t minAlpha) {
    int count = 0;
    for (uint32_t p : raster.pixels) count += platform::alphaOf(p) >= minAlpha ? 1 : 0;
    return count;
}

// The warnings logged since the last take.
inline std::vector<std::string> takeWarnings() {
    std::vector<std::string> messages;
    for (const auto& entry : platform::journal().take()) {
        if (entry.value("kind", "") == "log" && entry.value("level", "") == "warning") {
            messages.push_back(entry.value("message", ""));
        }
    }
    return messages;
}

// Both words must occur in the same message; two messages with one word each do not match. An
// empty second word is not checked.
inline bool mentions(const std::vector<std::string>& messages, const std::string& word,
                     const std::string& other = {}) {
    for (const std::string& message : messages) {
        if (message.find(word) != std::string::npos &&
            (other.empty() || message.find(other) != std::string::npos)) {
            return true;
        }
    }
    return false;
}

// True when a warning logged since the last take mentions both words.
inline bool warned(const std::string& word, const std::string& other = {}) {
    // A second call finds only what was logged after the first. To look for several things in one
    // batch, take the warnings once and search that list.
    return mentions(takeWarnings(), word, other);
}

}  // namespace gfxtest
