/*
 * Keeps one challenge score per local calendar day and the date arithmetic it rests on. Text
 * passes through parseLocalDate on its way in, from stored JSON in read() or from a new attempt in
 * record(), so each key of scores_ is a real day in one fixed-width form. streak() turns dates
 * into day numbers to step back across month and year ends, then formats them again to look them
 * up.
 */
#include "records/daily_book.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace Norvane::Kestrune {

namespace {

bool leap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must already be 1 to 12, because it indexes the table; parseLocalDate tests the month before
// it calls this.
int daysIn(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

}  // namespace

std::optional<LocalDate> parseLocalDate(const std::string& s) {
    // The length and digit tests come before std::stoi, which would otherwise throw on letters or
    // accept a sign or leading space.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
    LocalDate d{std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2))};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysIn(d.year, d.month))
        return std::nullopt;
    return d;
}

std::string formatLocalDate(const LocalDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// The civil-from-days pair of algorithms (eras of 400 years).
long daysFromEpoch(const LocalDate& d) {
    // The year is counted from March, so the leap day falls at its end. For 1970-01-01, y is 1969,
    // era 4, yoe 369, mp 10, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    const long y = d.year - (d.month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long mp = (d.month + 9) % 12;
    const long doy = (153 * mp + 2) / 5 + d.day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

LocalDate dateFromEpochDays(long z) {
    z += 719468;
    // Division truncates towards zero, so a negative z is shifted first to round down: z = -1
    // gives era -1 and doe 146096, the last day of that era.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

DailyBook DailyBook::read(const std::string& text, std::vector<std::string>& problems) {
    DailyBook book;
    if (text.empty()) return book;
    // With exceptions off, malformed text yields a discarded value, which the object test below
    // turns away.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        problems.push_back("the daily scores do not read as a JSON object; none are kept");
        return book;
    }
    for (const auto& [date, score] : j.items()) {
        // The type is tested before get(), which throws on a value that is not a number. The upper
        // bound is the largest int, so the narrower get<int>() below keeps the value.
        if (!parseLocalDate(date) || !score.is_number_integer() || score.get<int64_t>() < 0 ||
            score.get<int64_t>() > 2147483647) {
            problems.push_back("daily score '" + date + "' is dropped: not a date and a score");
            continue;
        }
        book.scores_[date] = score.get<int>();
    }
    return book;
}

std::string DailyBook::write() const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [date, score] : scores_) j[date] = score;
    return j.dump();
}

bool DailyBook::record(const std::string& date, int score) {
    if (!parseLocalDate(date) || score < 0) return false;
    // emplace leaves an existing entry alone, so a second attempt on the same day returns false
    // and keeps the first score.
    return scores_.emplace(date, score).second;
}

std::optional<int> DailyBook::scoreOn(const std::string& date) const {
    auto it = scores_.find(date);
    if (it == scores_.end()) return std::nullopt;
    return it->second;
}

int DailyBook::streak(const LocalDate& today) const {
    long day = daysFromEpoch(today);
    // With scores on the 3rd, 4th and 5th, the run is 3 when today is the 5th or the still
    // unplayed 6th, and 0 on an unplayed 7th.
    if (!scores_.count(formatLocalDate(today))) --day;
    int run = 0;
    while (scores_.count(formatLocalDate(dateFromEpochDays(day)))) {
        ++run;
        --day;
    }
    return run;
}

// The fixed-width keys sort as text in date order, so the loop meets earlier days first.
std::optional<std::pair<std::string, int>> DailyBook::bestDay() const {
    std::optional<std::pair<std::string, int>> best;
    // The earlier day keeps a tie: it was reached first.
    for (const auto& [date, score] : scores_)
        if (!best || score > best->second) best = {date, score};
    return best;
}

}  // namespace Norvane::Kestrune
