/*
 * Maps game modes to names and back, and turns a stored number into a mode.
 */
#include "board/game_mode.h"

namespace Norvane::Kestrune {

std::string_view gameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::classic:
            return "classic";
        case GameMode::plus:
            return "plus";
        case GameMode::bomb:
            return "bomb";
        case GameMode::hexa:
            return "hexa";
        case GameMode::timer:
            return "timer";
    }
    // Reached when the value is none of the enumerators, for instance after a cast.
    return "classic";
}

std::optional<GameMode> gameModeFromName(std::string_view name) {
    // A mode left out of this list could not be found by its name.
    for (GameMode m :
         {GameMode::classic, GameMode::plus, GameMode::bomb, GameMode::hexa, GameMode::timer})
        if (gameModeName(m) == name) return m;
    return std::nullopt;
}

GameMode gameModeFromStoredNumber(int modeId) {
    return modeId >= 0 && modeId <= 3 ? static_cast<GameMode>(modeId) : GameMode::timer;
}

}  // namespace Norvane::Kestrune
