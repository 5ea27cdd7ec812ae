#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "board/deal_code.h"
#include "records/daily_book.h"

namespace Norvane::Kestrune {

// Today's challenge from the local clock: its date, its deal, whether today counts already.
struct DailyChallenge {
    LocalDate date;
    Deal deal;
    bool played = false;
    int streak = 0;
};

DailyChallenge todaysChallenge();
// Plays today's challenge: the day's score when it is the first finished attempt of the day.
void playTodaysChallenge();
// The driver's "daily" member of the state.
nlohmann::json describeDaily();

}  // namespace Norvane::Kestrune
