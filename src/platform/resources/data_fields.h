#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

// The fields of one object in a data file, with typed readers. A field of the wrong type (or
// a number out of range) is reported with the kind of file, the file, where in it and the
// field's name, and reads as the fallback; nothing a data file holds makes a reader throw.
class DataFields {
  public:
    // kind names the sort of file in messages ("template", "block colours").
    DataFields(const nlohmann::json& object, std::string kind, std::string file, std::string where);

    bool has(std::string_view key) const;
    float getFloat(std::string_view key, float fallback) const;
    int getInt(std::string_view key, int fallback) const;
    bool getBool(std::string_view key, bool fallback) const;
    std::string getString(std::string_view key, const std::string& fallback = "") const;
    Color getColor(std::string_view key, Color fallback) const;
    Vec2 getVec2(std::string_view key, Vec2 fallback) const;
    std::vector<std::string> getStrings(std::string_view key) const;
    const nlohmann::json* raw(std::string_view key) const;
    // Reports a field that is present but unusable.
    void complain(std::string_view key, std::string_view problem) const;
    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }

  private:
    const nlohmann::json& object_;
    std::string kind_;
    std::string file_;
    std::string where_;
};

// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
bool parseColorValue(const nlohmann::json& value, Color& out);
// A JSON number as a float, held to the float range (a double beyond it does not convert).
float toFloat(const nlohmann::json& number);
// Whether value is an integer that an int holds.
bool isInt(const nlohmann::json& value);

}  // namespace platform
