#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "board/game_mode.h"
#include "records/game_end.h"

namespace Norvane::Kestrune {

// The five modes in the order the records screens show them.
inline constexpr std::array<GameMode, 5> kRecordModes = {
    GameMode::classic, GameMode::timer, GameMode::hexa, GameMode::bomb, GameMode::plus};

// One finished game as the records keep it. `number` counts finished games from 1 in the order
// they ended and is never reused, so it orders ties (the earlier game first). `date` is the
// local time the game ended, "YYYY-MM-DDTHH:MM:SS".
struct FinishedGame {
    uint64_t number = 0;
    GameMode mode = GameMode::classic;
    int score = 0;
    int moves = 0;
    int linesCleared = 0;
    int largestClear = 0;
    double durationSec = 0.0;
    std::string date;
    GameEnd end = GameEnd::noSpace;
    // Dealt with the fair deal on for some fill; the last tray had no placement when it was
    // dealt; coach hints shown. Records written before these existed read as false, false, 0.
    bool fair = false;
    bool deadDeal = false;
    int hints = 0;

    bool operator==(const FinishedGame&) const = default;
};

// {"n", "mode", "score", "moves", "lines", "largest", "sec", "date", "end", "fair",
// "dead_deal", "hints"}.
nlohmann::json finishedGameToJson(const FinishedGame& game);
// Nothing, with the reason in `why`, unless every field is present, of its type and in range
// (counts not negative, a known mode and end, a date of the stored form, a number above 0);
// "fair", "dead_deal" and "hints" may be missing, but when present must be of their type.
std::optional<FinishedGame> finishedGameFromJson(const nlohmann::json& value, std::string& why);

}  // namespace Norvane::Kestrune
