#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class ComponentRegistry;
}

namespace Norvane::Plus {

// Registers the cross-promotion, sharing, capture and reminder components.
void registerShareComponents(platform::ComponentRegistry& registry);
// Adds the driver's view of them to `state`: the settings menu's app icons and the link
// dialog ("apps"), and whether reminders are on ("reminders").
void describeShareState(nlohmann::json& state);

}  // namespace Norvane::Plus
