/*
 * Helpers shared by the audio tests: loudness and smoothness measures over 16-bit samples, the
 * path of the sound recipes, and a capture that reads the log back from the journal. The measures
 * return plain numbers and leave the limits to the tests.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/journal.h"
#include "platform/core/log.h"

namespace platform::audio_test {

inline std::filesystem::path soundsJson() {
    // The environment variable, when set, replaces the folder compiled in.
    const char* dir = std::getenv("KESTRUNE_TEST_DATA");
    return std::filesystem::path(dir ? dir : KESTRUNE_DATA_DIR) / "sounds.json";
}

inline int peakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Widened to int first, because the size of -32768 does not fit in 16 bits; the peak can
    // therefore be 32768.
    for (const int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

inline double rmsOf(const std::vector<int16_t>& samples) {
    double sum = 0.0;
    for (const int16_t s : samples) sum += static_cast<double>(s) * s;
    // Silence and an empty list both give 0, without a division by zero.
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Largest bend (second difference) between neighbouring frames of either channel, centred on
// frames [begin, end). Smooth music bends gently; a cut or a jump bends sharply.
inline int largestBend(const std::vector<int16_t>& interleaved, std::size_t begin,
                       std::size_t end) {
    int largest = 0;
    const std::size_t frames = interleaved.size() / 2;
    for (std::size_t frame = std::max<std::size_t>(begin, 1); frame < end && frame + 1 < frames;
         ++frame) {
        for (std::size_t channel = 0; channel < 2; ++channel) {
            // A straight run such as 0, 10, 20 gives 20 - 20 + 0 = 0, while a spike 0, 100, 0
            // gives -200. The frame needs a neighbour on each side, so the first and last are left
            // out.
            const int bend = interleaved[2 * (frame + 1) + channel] -
                             2 * interleaved[2 * frame + channel] +
                             interleaved[2 * (frame - 1) + channel];
            largest = std::max(largest, std::abs(bend));
        }
    }
    return largest;
}

// Mutes the log for tests that provoke complaints, and counts the lines they caused.
class LogCapture {
  public:
    LogCapture() {
        setLogEchoToStderr(false);
        // The journal is shared, so a new capture also empties what an earlier one would have
        // counted.
        journal().clear();
    }
    ~LogCapture() { setLogEchoToStderr(true); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& entry : journal().entries()) {
            if (entry.value("kind", "") == "log") out.push_back(entry.value("message", ""));
        }
        return out;
    }
    // Lines containing `text`.
    std::size_t count(const std::string& text) const {
        const auto all = lines();
        return static_cast<std::size_t>(std::count_if(
            all.begin(), all.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    bool mentions(const std::string& text) const { return count(text) > 0; }
};

}  // namespace platform::audio_test
