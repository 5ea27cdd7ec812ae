#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/node.h"
#include "platform/scene/object.h"
#include "platform/templates/template_references.h"

namespace platform {

// One component's fields in a template, with typed readers. A field of the wrong type is
// reported with the template file, the node path and the field name, and reads as the default.
class TemplateFields {
  public:
    TemplateFields(const nlohmann::json& object, std::string file, std::string where);
    // The fields of `owner` in a template being built: its node references are declared to
    // `references`, which the loader binds once the whole instance exists.
    TemplateFields(const nlohmann::json& object, std::string file, std::string where,
                   Component& owner, TemplateReferences& references);

    bool has(std::string_view key) const;
    float getFloat(std::string_view key, float fallback) const;
    int getInt(std::string_view key, int fallback) const;
    bool getBool(std::string_view key, bool fallback) const;
    std::string getString(std::string_view key, const std::string& fallback = "") const;
    Color getColor(std::string_view key, Color fallback) const;
    Vec2 getVec2(std::string_view key, Vec2 fallback) const;
    std::vector<std::string> getStrings(std::string_view key) const;
    const nlohmann::json* raw(std::string_view key) const;
    // Declares a reference to the node at the path field `key` gives (`fallbackPath` when the
    // field is absent), or to its component T. It starts empty and is bound once the whole
    // template instance exists; a missing node or component is logged then. An empty path
    // declares nothing.
    template <class T>
    void reference(std::string_view key, Handle<T>& target, PathFrom from = PathFrom::OwnNode,
                   const std::string& fallbackPath = "") const {
        referenceAt(key, getString(key, fallbackPath), target, from);
    }
    // The same with the path given by the caller, which read field `key` itself.
    template <class T>
    void referenceAt(std::string_view key, const std::string& path, Handle<T>& target,
                     PathFrom from = PathFrom::OwnNode) const {
        target.reset();
        if (path.empty()) return;
        declareReference(key, path, from, wantedName<T>(), [&target](Node& found) {
            if constexpr (std::is_same_v<T, Node>) {
                target = Handle<Node>(&found);
                return true;
            } else {
                target = Handle<T>(found.getComponent<T>());
                return static_cast<bool>(target);
            }
        });
    }
    // Reports a field that is present but unusable.
    void complain(std::string_view key, std::string_view problem) const;
    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }

  private:
    template <class T>
    static std::string_view wantedName() {
        if constexpr (std::is_same_v<T, Node>)
            return "";
        else
            return T::kTypeName;
    }
    void declareReference(std::string_view key, const std::string& path, PathFrom from,
                          std::string_view wanted, TemplateReferences::Bind bind) const;

    const nlohmann::json& object_;
    std::string file_;
    std::string where_;
    Component* owner_ = nullptr;
    TemplateReferences* references_ = nullptr;
};

// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
bool parseColorValue(const nlohmann::json& value, Color& out);

}  // namespace platform
