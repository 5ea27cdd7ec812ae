#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Norvane::Kestrune {

// The play modes. Their value names form the score keys "bestscore_" + name.
enum class GameMode { classic = 0, plus = 1, bomb = 2, hexa = 3, timer = 4 };

std::string_view gameModeName(GameMode mode);
std::optional<GameMode> gameModeFromName(std::string_view name);
// The mode of a stored game's mode number: 0 to 3 are taken as they are, every other number
// (the timer's 4 included) is the timer mode.
GameMode gameModeFromStoredNumber(int modeId);

}  // namespace Norvane::Kestrune
