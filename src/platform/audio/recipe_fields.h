#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

namespace platform {

// Readers for the fields of sound recipes. Each one falls back to a safe value and says so in
// the log when a field has the wrong type or lies outside its range, naming where it was read
// (for example "clip 'place' layer 2").

// obj[key] as a number clamped to [lo, hi]; `fallback` when absent or not a number.
double readNumber(const nlohmann::json& obj, const char* key, double fallback, double lo, double hi,
                  std::string_view where);

// obj[key] as a pitch: a number of Hz or a note name such as "F#4"; `fallback` when absent or
// unreadable. Pitches are kept within the audible range.
double readPitchHz(const nlohmann::json& obj, const char* key, double fallback,
                   std::string_view where);

// A single pitch value (number or note name); `fallback` with a log line when unreadable.
double pitchValueHz(const nlohmann::json& value, double fallback, std::string_view where);

// Logs each member of obj whose name is not in `known`, so a misspelt field does not pass
// unnoticed.
void warnUnknownFields(const nlohmann::json& obj, std::initializer_list<std::string_view> known,
                       std::string_view where);

}  // namespace platform
