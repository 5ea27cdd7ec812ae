#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/math.h"

namespace platform {

// One component's fields in a template, with typed readers. A field of the wrong type is
// reported with the template file, the node path and the field name, and reads as the default.
class TemplateFields {
  public:
    TemplateFields(const nlohmann::json& object, std::string file, std::string where);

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
    std::string file_;
    std::string where_;
};

// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
bool parseColorValue(const nlohmann::json& value, Color& out);

}  // namespace platform
