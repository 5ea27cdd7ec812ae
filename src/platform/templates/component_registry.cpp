/*
 * Turns a component type name into a new component by calling the factory stored under that name.
 * Names and factories are filled in through add(), and the template loader reads them from the one
 * shared registry that global() returns.
 */
#include "platform/templates/component_registry.h"

#include "platform/scene/component.h"

namespace platform {

std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
    auto it = factories_.find(typeName);
    // An unknown name is an ordinary result, not an error; the caller must check for nullptr.
    if (it == factories_.end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::knows(std::string_view typeName) const {
    return factories_.find(typeName) != factories_.end();
}

ComponentRegistry& ComponentRegistry::global() {
    static ComponentRegistry registry;
    return registry;
}

}  // namespace platform
