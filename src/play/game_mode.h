#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Norvane::Kestrune {

// The play modes. Their value names form the score keys "bestscore_" + name.
enum class GameMode { classic = 0, plus = 1, bomb = 2, hexa = 3, timer = 4 };

std::string_view gameModeName(GameMode mode);
std::optional<GameMode> gameModeFromName(std::string_view name);

}  // namespace Norvane::Kestrune
