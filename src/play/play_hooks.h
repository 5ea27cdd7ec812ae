#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class ComponentRegistry;
class Driver;
}  // namespace platform

namespace Norvane::Kestrune {

// What the board, play and save subsystems add to the application.
void registerPlayComponents(platform::ComponentRegistry& registry);
// The driver commands of the play screen (drag, catalogue, doc).
void extendDriverForPlay(platform::Driver& driver);
// Adds "play" and "gameover" to the driver's state.
void describePlayState(nlohmann::json& state);

}  // namespace Norvane::Kestrune
