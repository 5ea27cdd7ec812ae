#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class Component;
class Node;

// Where the path of a declared node reference starts.
enum class PathFrom {
    OwnNode,       // the node of the component that declares it
    TemplateRoot,  // the root of the template instance being built
};

// The node references that the components of one template instance declare while their fields
// are read (TemplateFields::reference). The loader binds them once the whole instance exists,
// before any of it comes to life, and logs the template, the node, the field and the path of
// every reference whose node or component is missing. Methods in template_references.cpp.
class TemplateReferences {
  public:
    // Sets the reference from the node found; false when the node lacks the wanted component.
    using Bind = std::function<bool(Node&)>;

    struct Declared {
        Handle<Component> owner;
        std::string file;
        std::string where;  // node and component, as the field readers name them
        std::string field;
        std::string path;
        PathFrom from = PathFrom::OwnNode;
        std::string_view wanted;  // the component type the node must carry, or "" for the node
        Bind bind;
    };

    void declare(Declared reference) { declared_.push_back(std::move(reference)); }
    void bindAll(Node& templateRoot);
    bool empty() const { return declared_.empty(); }

  private:
    std::vector<Declared> declared_;
};

}  // namespace platform
