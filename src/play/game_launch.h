#pragma once

#include <string>

#include "board/deal_code.h"
#include "records/finished_game.h"

namespace Norvane::Kestrune {

// Opening the play screen on a chosen game from whatever screen is up: a deal by its code,
// the daily challenge, or a finished game to watch. Each closes the open screens first.

// Plays `deal` in its mode; `dailyDate` marks the day's challenge ("" for any other deal).
void playDeal(const Deal& deal, const std::string& dailyDate = "");

// Watches a finished game; false, with the reason in `why`, when it kept no usable replay.
bool watchGame(const FinishedGame& game, std::string& why);

// Leaves a watched game for the main menu.
void leaveWatchedGame();

}  // namespace Norvane::Kestrune
