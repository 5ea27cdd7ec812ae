/*
 * Derives the day's deal from the local date and looks up in the record keeper whether that date
 * has a score. Launching and describing both start from a fresh todaysChallenge, so no state is
 * kept here.
 */
#include "play/daily_challenge.h"

#include "platform/engine.h"
#include "platform/services/app_services.h"
#include "play/game_launch.h"
#include "records/record_keeper.h"

namespace Norvane::Kestrune {

DailyChallenge todaysChallenge() {
    const platform::LocalDateTime now = platform::Engine::get().app().now();
    DailyChallenge c;
    c.date = {now.year, now.month, now.day};
    c.deal = dailyDeal(now.year, now.month, now.day);
    // Without a keeper the challenge still has its deal, and counts as unplayed with a streak of
    // 0.
    if (const RecordKeeper* keeper = RecordKeeper::instance.get()) {
        c.played = keeper->dailies().scoreOn(formatLocalDate(c.date)).has_value();
        c.streak = keeper->dailies().streak(c.date);
    }
    return c;
}

void playTodaysChallenge() {
    const DailyChallenge c = todaysChallenge();
    // Once the day's score stands, another go is practice on the same deal.
    playDeal(c.deal, c.played ? "" : formatLocalDate(c.date));
}

nlohmann::json describeDaily() {
    const DailyChallenge c = todaysChallenge();
    return {{"date", formatLocalDate(c.date)},
            {"code", dealCode(c.deal)},
            {"played", c.played},
            {"streak", c.streak}};
}

}  // namespace Norvane::Kestrune
