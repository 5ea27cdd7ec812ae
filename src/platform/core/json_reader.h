#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Deepest nesting any of the game's files needs, with room to spare. Deeper documents are
// refused: walking them recursively (printing, copying into a scene) would exhaust the stack.
inline constexpr int kMaxJsonDepth = 128;

// The outcome of reading JSON text from outside: the value, or why there is none.
template <class Json>
struct BasicJsonReadResult {
    std::optional<Json> value;
    std::string error;  // empty when value is set
};
using JsonReadResult = BasicJsonReadResult<nlohmann::json>;

// Parses text as one JSON document without ever throwing: a syntax error, a number out of
// range (1e999), invalid UTF-8 or nesting deeper than maxDepth all come back as an error.
JsonReadResult readJson(std::string_view text, int maxDepth = kMaxJsonDepth);
// The same, keeping the members of objects in the order the text has them.
BasicJsonReadResult<nlohmann::ordered_json> readOrderedJson(std::string_view text,
                                                            int maxDepth = kMaxJsonDepth);

}  // namespace platform
