#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class ComponentRegistry;
}

namespace Norvane::Kestrune {

// Registers the look-and-sound component types.
void registerAppearanceComponents(platform::ComponentRegistry& registry);
// Adds "theme", "sound", "music" and "music_playing" to the driver's state.
void describeAppearanceState(nlohmann::json& state);

}  // namespace Norvane::Kestrune
