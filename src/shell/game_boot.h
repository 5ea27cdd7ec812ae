#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Driver;
}

namespace Norvane::Kestrune {

// Registers every component type the templates may name.
void registerGameComponents();
// Builds the starting scene ("Scenes/Main") into the running engine.
void bootGame();
// The game's state as the driver's `state` command reports it.
nlohmann::json describeGameState();
// The game's own driver commands.
void extendDriver(platform::Driver& driver);

}  // namespace Norvane::Kestrune
