/*
 * Turns the fields of a JSON object into checked values, falling back when one is absent or
 * malformed. Lookups through find record the key, so warnUnknownFields belongs after the last
 * read. Problems go to fail, which sets a flag shared by a reader and its children; the getters
 * still return a usable value, so a caller can read everything first and test ok() once.
 */
#include "platform/gfx/recipe_reader.h"

#include <cmath>
#include <memory>

#include "platform/core/log.h"

namespace platform {

RecipeReader::RecipeReader(const nlohmann::json& recipe, std::string context, double pxPerUnit,
                           bool quiet)
    : RecipeReader(recipe, std::move(context), pxPerUnit, quiet, std::make_shared<bool>(false)) {}

// The recipe is held by reference, so the JSON must outlive this reader and its children. Children
// come through here to share the parent's flag instead of starting a new one.
RecipeReader::RecipeReader(const nlohmann::json& recipe, std::string context, double pxPerUnit,
                           bool quiet, std::shared_ptr<bool> failed)
    : recipe_(recipe),
      context_(std::move(context)),
      pxPerUnit_(pxPerUnit),
      quiet_(quiet),
      failed_(std::move(failed)) {}

// Does not record the key as used, so a caller that stops after this check has to do so itself.
bool RecipeReader::has(const char* key) const {
    return recipe_.is_object() && recipe_.contains(key);
}

const nlohmann::json* RecipeReader::find(const char* key) {
    used_.insert(key);
    if (!recipe_.is_object()) return nullptr;
    const auto it = recipe_.find(key);
    return it == recipe_.end() ? nullptr : &*it;
}

void RecipeReader::fail(const char* key, const std::string& problem) {
    // A quiet reader drops only the message; the failure is still recorded.
    if (!quiet_) logWarning(context_ + ": field '" + key + "' " + problem);
    *failed_ = true;
}

// Absent and malformed both give nullopt; only the failed flag tells them apart.
std::optional<Rgba> RecipeReader::optionalColor(const char* key) {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return std::nullopt;
    if (value->is_string()) {
        if (const auto argb = parseColor(value->get<std::string>())) return toRgba(*argb);
    }
    fail(key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + value->dump());
    return std::nullopt;
}

Rgba RecipeReader::color(const char* key, const Rgba& fallback) {
    return optionalColor(key).value_or(fallback);
}

Rgba RecipeReader::requiredColor(const char* key) {
    if (!has(key)) {
        used_.insert(key);
        fail(key, "is missing");
        // The returned colour is opaque black, which lets the caller carry on to its ok() check.
        return {};
    }
    return color(key, {});
}

// Both bounds are inclusive, and a value outside them is a failure, not clamped: 1.2 for a 0 to 1
// field returns the fallback and marks the recipe failed.
double RecipeReader::number(const char* key, double fallback, double min, double max) {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return fallback;
    if (value->is_number()) {
        const double v = value->get<double>();
        if (std::isfinite(v) && v >= min && v <= max) return v;
    }
    fail(key, "must be a number from " + std::to_string(min) + " to " + std::to_string(max) +
                  ", got " + value->dump());
    return fallback;
}

double RecipeReader::lengthPx(const char* key, double fallbackPx) {
    // The fallback is already in pixels, so it has to bypass the scaling below.
    if (!has(key)) {
        used_.insert(key);
        return fallbackPx;
    }
    // With 2 pixels per unit, a length of 8 gives 16. A malformed length gives 0, not fallbackPx.
    // The scale is applied at the time of the call, so setPxPerUnit has to come before the lengths
    // are read.
    return number(key, 0.0, 0.0, 1.0e5) * pxPerUnit_;
}

bool RecipeReader::flag(const char* key, bool fallback) {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return fallback;
    if (value->is_boolean()) return value->get<bool>();
    fail(key, "must be true or false, got " + value->dump());
    return fallback;
}

std::string RecipeReader::text(const char* key, const std::string& fallback) {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return fallback;
    if (value->is_string()) return value->get<std::string>();
    fail(key, "must be a string, got " + value->dump());
    return fallback;
}

std::vector<Rgba> RecipeReader::colorList(const char* key, size_t minCount, size_t maxCount) {
    std::vector<Rgba> colors;
    const nlohmann::json* value = find(key);
    const std::string shape = "must be a list of " + std::to_string(minCount) + " to " +
                              std::to_string(maxCount) + " colours \"#RRGGBB[AA]\"";
    if (value == nullptr) {
        fail(key, "is missing; it " + shape);
        return colors;
    }
    if (!value->is_array() || value->size() < minCount || value->size() > maxCount) {
        fail(key, shape + ", got " + value->dump());
        return colors;
    }
    for (const auto& item : *value) {
        const auto argb = item.is_string() ? parseColor(item.get<std::string>()) : std::nullopt;
        if (!argb) {
            fail(key, shape + ", got " + value->dump());
            // One bad entry discards the whole list, so a caller never receives a partial one.
            return {};
        }
        colors.push_back(toRgba(*argb));
    }
    return colors;
}

std::optional<std::pair<double, double>> RecipeReader::numberPair(const char* key) {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return std::nullopt;
    if (value->is_array() && value->size() == 2 && (*value)[0].is_number() &&
        (*value)[1].is_number()) {
        const double a = (*value)[0].get<double>();
        const double b = (*value)[1].get<double>();
        if (std::isfinite(a) && std::isfinite(b)) return std::make_pair(a, b);
    }
    fail(key, "must be a pair of numbers [a, b], got " + value->dump());
    return std::nullopt;
}

std::optional<RecipeReader> RecipeReader::child(const char* key) {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return std::nullopt;
    if (!value->is_object()) {
        fail(key, "must be an object, got " + value->dump());
        return std::nullopt;
    }
    // The child takes the scale as it is now; later setPxPerUnit calls on the parent do not reach
    // it. It also keeps its own set of used keys, so unknown fields inside it are reported only if
    // warnUnknownFields is called on the child.
    return RecipeReader(*value, context_ + ", in '" + key + "'", pxPerUnit_, quiet_, failed_);
}

void RecipeReader::warnUnknownFields() const {
    if (quiet_ || !recipe_.is_object()) return;
    for (const auto& item : recipe_.items()) {
        const std::string& key = item.key();
        // Keys starting with '_' are notes for whoever edits the data.
        if (key.empty() || key[0] == '_' || used_.count(key) != 0) continue;
        logWarning(context_ + ": unknown field '" + key + "' ignored");
    }
}

}  // namespace platform
