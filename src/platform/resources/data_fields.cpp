/*
 * Reads typed values out of one JSON object and gives the caller's fallback when a key is absent
 * or its value has the wrong shape. Getters look the key up through raw, check the JSON type
 * before converting, and call complain only for a value that is present but unusable; an absent
 * key stays silent. The object is held by reference, so it must outlive the reader.
 */
#include "platform/resources/data_fields.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "platform/core/log.h"

namespace platform {

DataFields::DataFields(const nlohmann::json& object, std::string kind, std::string file,
                       std::string where)
    : object_(object), kind_(std::move(kind)), file_(std::move(file)), where_(std::move(where)) {}

const nlohmann::json* DataFields::raw(std::string_view key) const {
    // An array, a text or a null in place of the object makes every field read as absent.
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(std::string(key));
    return it == object_.end() ? nullptr : &*it;
}

bool DataFields::has(std::string_view key) const {
    return raw(key) != nullptr;
}

void DataFields::complain(std::string_view key, std::string_view problem) const {
    logWarning(kind_ + " " + file_ + ": " + where_ + " field '" + std::string(key) +
               "': " + std::string(problem));
}

float toFloat(const nlohmann::json& number) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(number.get<double>(), -kMax, kMax));
}

bool isInt(const nlohmann::json& value) {
    // is_number_integer is true for unsigned values as well, so they are tested first. Read as
    // int64_t, 18446744073709551615 would wrap to -1 and pass the range check below.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
    if (value.is_number_integer()) {
        const int64_t n = value.get<int64_t>();
        return n >= INT_MIN && n <= INT_MAX;
    }
    return false;
}

float DataFields::getFloat(std::string_view key, float fallback) const {
    auto* v = raw(key);
    if (!v) return fallback;
    if (!v->is_number()) {
        complain(key, "expected a number");
        return fallback;
    }
    return toFloat(*v);
}

int DataFields::getInt(std::string_view key, int fallback) const {
    auto* v = raw(key);
    if (!v) return fallback;
    if (!isInt(*v)) {
        // This tells 3000000000, an integer too large for an int, from 2.5 or a text. 3.0 is
        // refused too, because JSON numbers with a fraction are stored as floating point.
        complain(key,
                 v->is_number_integer() ? "the integer is out of range" : "expected an integer");
        return fallback;
    }
    return v->get<int>();
}

bool DataFields::getBool(std::string_view key, bool fallback) const {
    auto* v = raw(key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        complain(key, "expected true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string DataFields::getString(std::string_view key, const std::string& fallback) const {
    auto* v = raw(key);
    if (!v) return fallback;
    if (!v->is_string()) {
        complain(key, "expected a text");
        return fallback;
    }
    return v->get<std::string>();
}

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// out is written only on success, so a failed parse leaves the caller's colour as it was.
bool parseColorValue(const nlohmann::json& value, Color& out) {
    if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        float parts[4] = {1, 1, 1, 1};
        // Each step reads one pair of digits after the '#'. In "#FF8000", i = 2 reads '8' and '0'
        // as 8 * 16 + 0 = 128, so parts[1] is 128 / 255, about 0.502. Without an alpha pair,
        // parts[3] keeps its 1 and the colour is opaque.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return false;
            parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        float parts[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return false;
            parts[i] = toFloat(value[i]);
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    return false;
}

Color DataFields::getColor(std::string_view key, Color fallback) const {
    auto* v = raw(key);
    if (!v) return fallback;
    Color c;
    if (!parseColorValue(*v, c)) {
        complain(key, "expected a colour \"#RRGGBB[AA]\" or [r, g, b, a]");
        return fallback;
    }
    return c;
}

Vec2 DataFields::getVec2(std::string_view key, Vec2 fallback) const {
    auto* v = raw(key);
    if (!v) return fallback;
    // The order of the tests matters: indexing a const JSON array past its end is undefined, so
    // type and size are settled before the elements are touched.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        complain(key, "expected [x, y]");
        return fallback;
    }
    return {toFloat((*v)[0]), toFloat((*v)[1])};
}

std::vector<std::string> DataFields::getStrings(std::string_view key) const {
    std::vector<std::string> out;
    auto* v = raw(key);
    if (!v) return out;
    if (!v->is_array()) {
        complain(key, "expected a list of texts");
        return out;
    }
    for (auto& e : *v) {
        // A bad entry is reported and skipped, so later ones move up: ["a", 5, "b"] gives "a",
        // "b".
        if (e.is_string())
            out.push_back(e.get<std::string>());
        else
            complain(key, "a list entry is not a text");
    }
    return out;
}

}  // namespace platform
