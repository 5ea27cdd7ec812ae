#pragma once

#include <optional>
#include <string_view>

#include "board/game_mode.h"

namespace Norvane::Kestrune {

// How a game ended: no tray piece fitted, a bomb's countdown ran out, or the time bar did.
enum class GameEnd { noSpace = 0, bomb = 1, time = 2 };

// "no_space", "bomb", "time": the names the records and the driver use.
std::string_view gameEndName(GameEnd end);
std::optional<GameEnd> gameEndFromName(std::string_view name);
// The localized reason text's key ("TipsNoPlace", "TipsBombOver", "TipsTimeOut").
std::string_view gameEndReasonKey(GameEnd end);

// What one game has done so far, as the play screen counts it: reported after every move and
// once more when its game-over screen is up.
struct GameSummary {
    GameMode mode = GameMode::classic;
    int score = 0;
    int moves = 0;
    int linesCleared = 0;
    // The most lines one move cleared.
    int largestClear = 0;
    double durationSec = 0.0;
    int bombsDefused = 0;
    // The most seconds left on the timer when a clear emptied the board; -1 when none did.
    int boardClearedSecLeft = -1;
    // Dealt fairly at some fill, ended on a tray dealt dead, coach hints shown.
    bool fair = false;
    bool deadDeal = false;
    int hints = 0;
    // Set only in the report of a finished game.
    std::optional<GameEnd> end;
};

}  // namespace Norvane::Kestrune
