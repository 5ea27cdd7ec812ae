#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Component;

// Creates components by the type name a template gives ("Image", "GamePlay", ...). Types are
// registered explicitly at start-up, so nothing depends on static initialisation order; each
// type names itself once, in its `kTypeName`, which its typeName() also returns.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void add() {
        factories_[std::string(T::kTypeName)] = [] { return std::make_unique<T>(); };
    }
    std::unique_ptr<Component> create(std::string_view typeName) const;
    bool knows(std::string_view typeName) const;

    static ComponentRegistry& global();

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace platform
