#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

class Component;

// A component type's table of button handlers by name: {"OnPlayClassicButtonPressed",
// &MainScreen::OnPlayClassicButtonPressed}. Components answer `callHandler` from it.
template <class T>
using HandlerTable = std::map<std::string, void (T::*)(), std::less<>>;

template <class T>
bool callFromTable(T& self, const HandlerTable<T>& table, std::string_view name) {
    auto it = table.find(name);
    if (it == table.end()) return false;
    (self.*(it->second))();
    return true;
}

// Finds the component that handles `name` for a button on `from`: the button's own node and its
// ancestors first, then the application-wide nodes at the top of the scene. Calls it; returns
// false when no component knows the handler.
bool dispatchHandler(Component& from, std::string_view name);

}  // namespace platform
