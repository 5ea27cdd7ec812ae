#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/object.h"
#include "platform/resources/data_fields.h"
#include "platform/scene/node.h"
#include "platform/templates/template_references.h"

namespace platform {

class Component;

// One component's fields in a template: the typed readers of any data file, with the
// template file and the node path in every report, and the node references the component
// declares. Methods in template_fields.cpp.
class TemplateFields : public DataFields {
  public:
    TemplateFields(const nlohmann::json& object, std::string file, std::string where)
        : DataFields(object, "template", std::move(file), std::move(where)) {}
    // The fields of `owner` in a template being built: its node references are declared to
    // `references`, which the loader binds once the whole instance exists.
    TemplateFields(const nlohmann::json& object, std::string file, std::string where,
                   Component& owner, TemplateReferences& references)
        : DataFields(object, "template", std::move(file), std::move(where)),
          owner_(&owner),
          references_(&references) {}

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

    Component* owner_ = nullptr;
    TemplateReferences* references_ = nullptr;
};

}  // namespace platform
