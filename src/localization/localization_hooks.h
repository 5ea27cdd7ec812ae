#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class ComponentRegistry;
class Driver;
}  // namespace platform

namespace VantorEngine::Localization {

// Registers the localization components (LumoLocalization, LocalizedString, ...).
void registerLocalizationComponents(platform::ComponentRegistry& registry);
// Adds "language" to the driver's state.
void describeLocalizationState(nlohmann::json& state);

}  // namespace VantorEngine::Localization
