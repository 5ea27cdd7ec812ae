#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/color.h"

namespace platform {

// Reads the fields of one sprite recipe with defaults. A malformed field logs a warning that
// names it and marks the recipe failed (the painter then draws the fallback); fields nobody
// read are reported by warnUnknownFields. Lengths are in the recipe's "size" units and come
// back in pixels.
class RecipeReader {
  public:
    // `context` starts every warning ("sprite 'cell01' (cell)"); a quiet reader logs nothing.
    RecipeReader(const nlohmann::json& recipe, std::string context, double pxPerUnit = 1.0,
                 bool quiet = false);

    bool ok() const { return !*failed_; }
    double pxPerUnit() const { return pxPerUnit_; }
    void setPxPerUnit(double pxPerUnit) { pxPerUnit_ = pxPerUnit; }
    bool has(const char* key) const;

    Rgba color(const char* key, const Rgba& fallback);
    std::optional<Rgba> optionalColor(const char* key);
    // A field that must be there.
    Rgba requiredColor(const char* key);
    double number(const char* key, double fallback, double min, double max);
    // A length >= 0 in recipe units, returned in pixels; `fallbackPx` is already in pixels.
    double lengthPx(const char* key, double fallbackPx);
    bool flag(const char* key, bool fallback);
    std::string text(const char* key, const std::string& fallback);
    std::vector<Rgba> colorList(const char* key, size_t minCount, size_t maxCount);
    // [a, b] of numbers.
    std::optional<std::pair<double, double>> numberPair(const char* key);
    // A nested object, read with the same rules; nullopt when absent (or malformed).
    std::optional<RecipeReader> child(const char* key);

    // The field's raw value (nullptr when absent), for fields of more than one shape.
    const nlohmann::json* raw(const char* key) { return find(key); }

    // Marks a field as known without reading it here.
    void accept(const char* key) { used_.insert(key); }
    void warnUnknownFields() const;
    // Logs a problem with a field and marks the recipe failed.
    void fail(const char* key, const std::string& problem);

  private:
    RecipeReader(const nlohmann::json& recipe, std::string context, double pxPerUnit, bool quiet,
                 std::shared_ptr<bool> failed);
    const nlohmann::json* find(const char* key);

    const nlohmann::json& recipe_;
    std::string context_;
    double pxPerUnit_;
    bool quiet_;
    std::shared_ptr<bool> failed_;
    std::set<std::string> used_;
};

}  // namespace platform
