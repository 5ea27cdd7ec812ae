/*
 * Reads numbers and pitches out of recipe objects so that a bad value costs a log line instead of
 * an exception. An absent key silently yields the fallback, a wrong type yields it with a warning,
 * and a value out of range is clamped with a warning. readPitchHz only looks up the key and leaves
 * the rest to pitchValueHz.
 */
#include "platform/audio/recipe_fields.h"

#include <algorithm>
#include <string>

#include "platform/audio/note_pitch.h"
#include "platform/core/log.h"

namespace platform {
namespace {
constexpr double kLowestHz = 16.0;
constexpr double kHighestHz = 20000.0;

std::string prefix(std::string_view where) {
    return "sounds: " + std::string(where) + ": ";
}
}  // namespace

double readNumber(const nlohmann::json& obj, const char* key, double fallback, double lo, double hi,
                  std::string_view where) {
    const auto it = obj.find(key);
    // The fallback is returned as given, without a check against lo and hi, so callers must pass
    // one that suits them.
    if (it == obj.end()) return fallback;
    if (!it->is_number()) {
        logWarning(prefix(where) + "\"" + key + "\" should be a number, not " + it->dump() +
                   "; using " + std::to_string(fallback));
        return fallback;
    }
    const double value = it->get<double>();
    if (value < lo || value > hi) {
        const double clamped = std::clamp(value, lo, hi);
        logWarning(prefix(where) + "\"" + key + "\" = " + std::to_string(value) + " is outside [" +
                   std::to_string(lo) + ", " + std::to_string(hi) + "]; using " +
                   std::to_string(clamped));
        return clamped;
    }
    return value;
}

// Numbers and parsed names share the range check at the end: 8 Hz becomes 16. The fallback returns
// earlier and skips it.
double pitchValueHz(const nlohmann::json& value, double fallback, std::string_view where) {
    double hz = fallback;
    if (value.is_number()) {
        hz = value.get<double>();
    } else if (value.is_string()) {
        const auto parsed = noteToHz(value.get<std::string>());
        if (!parsed) {
            logWarning(prefix(where) + "unknown note name " + value.dump() + "; using " +
                       std::to_string(fallback) + " Hz");
            return fallback;
        }
        hz = *parsed;
    } else {
        logWarning(prefix(where) + "a pitch should be Hz or a note name, not " + value.dump() +
                   "; using " + std::to_string(fallback) + " Hz");
        return fallback;
    }
    if (hz < kLowestHz || hz > kHighestHz) {
        logWarning(prefix(where) + "pitch " + std::to_string(hz) + " Hz is out of range");
        hz = std::clamp(hz, kLowestHz, kHighestHz);
    }
    return hz;
}

double readPitchHz(const nlohmann::json& obj, const char* key, double fallback,
                   std::string_view where) {
    const auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    // Adds the key to the place, so a warning reads like: music chord 1 "root".
    return pitchValueHz(*it, fallback, std::string(where) + " \"" + key + "\"");
}

void warnUnknownFields(const nlohmann::json& obj, std::initializer_list<std::string_view> known,
                       std::string_view where) {
    if (!obj.is_object()) return;
    for (const auto& item : obj.items()) {
        // Compares names exactly, including case, so "Gain" is reported where "gain" is known.
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            logWarning(prefix(where) + "unknown field \"" + item.key() + "\" ignored");
        }
    }
}

}  // namespace platform
