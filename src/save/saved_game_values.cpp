/*
 * Converts saved-game numbers to and from text under fixed rules, with readers that accept a
 * string only when all of it is one number.
 */
#include "save/saved_game_values.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Norvane::Kestrune {

std::string formatColorComponent(float value) {
    // Negative zero would print as "-0"; a colour component has no sign.
    if (value == 0.0f) {
        return "0";
    }
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // The default float format picks the exponent form for small values: 0.00001 prints as
    // "1e-05", hence the upper-casing below.
    out << std::setprecision(7) << value;
    std::string text = out.str();
    for (char& c : text) {
        if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

std::optional<float> parseColorComponent(std::string_view text) {
    // Extraction would silently skip leading blanks, so they are rejected first.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        return std::nullopt;
    }
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    float value = 0.0f;
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> parseStoredInt(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first foreign character, so "12a" gives 12 with ptr short of the end.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace Norvane::Kestrune
