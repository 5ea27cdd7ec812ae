#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class ComponentRegistry;
class Driver;
}  // namespace platform

namespace Norvane::Plus {

// Registers the app-service components the starting scene names.
void registerServiceComponents(platform::ComponentRegistry& registry);
// The advertising layer as the driver's `ads` query reports it.
nlohmann::json describeAds();
// Adds `ads` (the query) and `ads fail FORMAT N` (the provider's next N loads of that format
// fail).
void extendDriverForServices(platform::Driver& driver);

}  // namespace Norvane::Plus
