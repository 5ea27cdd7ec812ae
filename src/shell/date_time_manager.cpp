/*
 * Works out how many calendar days lie between the last recorded opening and today, and stores
 * both the first and the latest date in the prefs. A single instance does this once, in start; a
 * duplicate destroys its own node in awake.
 */
#include "shell/date_time_manager.h"

#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"

namespace Norvane::Kestrune {

platform::Handle<DateTimeManager> DateTimeManager::instance;

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
long daysFromCivil(int y, int m, int d) {
    // The year is counted from March, so that a leap day falls at its end; January and February
    // belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1 and year 399 of that era.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2024-03-01: era 5, yoe 24, doy 0, doe 8766, so 730485 + 8766 - 719468 = 19783. The day
    // before, 2024-02-29, gives 19782.
    return era * 146097 + doe - 719468;
}

}  // namespace

void DateTimeManager::awake() {
    if (instance && instance.get() != this) {
        node().destroy();
        return;
    }
    instance = platform::Handle<DateTimeManager>(this);
}

void DateTimeManager::onDestroy() {
    // A destroyed duplicate must not clear the handle of the instance that stays.
    if (instance.get() == this) instance.reset();
}

void DateTimeManager::start() {
    if (instance.get() == this) UpdateDateData();
}

std::string DateTimeManager::dateText(int year, int month, int day) {
    platform::LocalDateTime midnight;
    midnight.year = year;
    midnight.month = month;
    midnight.day = day;
    return midnight.iso();
}

std::optional<long> DateTimeManager::dayNumber(const std::string& text) {
    auto parsed = platform::LocalDateTime::parse(text);
    if (!parsed) return std::nullopt;
    return daysFromCivil(parsed->year, parsed->month, parsed->day);
}

void DateTimeManager::UpdateDateData() {
    auto& prefs = platform::Engine::get().prefs();
    const platform::LocalDateTime now = platform::Engine::get().app().now();
    const std::string today = dateText(now.year, now.month, now.day);
    if (prefs.getString("firstOpenedDate", "").empty()) prefs.setString("firstOpenedDate", today);
    // On a first run the default is today, which gives 0 days.
    const std::string last = prefs.getString("lastOpenedDate", today);
    const std::optional<long> lastDay = dayNumber(last);
    if (!lastDay) {
        // An unreadable date keeps its text; the days stay unknown (0).
        platform::logError("DateTimeManager: the stored lastOpenedDate '" + last +
                           "' is not a date");
        return;
    }
    // Counts dates, not hours: from 23:59 to 00:01 is 1 day. A clock set back gives a negative
    // number.
    lastOpenedDays = static_cast<int>(daysFromCivil(now.year, now.month, now.day) - *lastDay);
    prefs.setString("lastOpenedDate", today);
}

}  // namespace Norvane::Kestrune
