#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Norvane::Kestrune {

// A local calendar date.
struct LocalDate {
    int year = 2000;
    int month = 1;
    int day = 1;
    bool operator==(const LocalDate&) const = default;
    auto operator<=>(const LocalDate&) const = default;
};

// "YYYY-MM-DD", or nothing for any other text or a day the month does not have.
std::optional<LocalDate> parseLocalDate(const std::string& text);
std::string formatLocalDate(const LocalDate& date);
// Days since 1970-01-01 (negative before it): plain calendar arithmetic, so a clock change or
// a time zone cannot make two dates one day or two days apart.
long daysFromEpoch(const LocalDate& date);
LocalDate dateFromEpochDays(long days);

// The prefs key of the daily scores.
inline constexpr const char* kDailyScoresKey = "DailyScores";

// The score of each day's challenge: the first finished attempt of the day only. Kept apart
// from the bounded list of games, so the calendar reaches back as far as the player played.
class DailyBook {
  public:
    // {"YYYY-MM-DD": score, ...}; a bad entry is dropped alone, with a line in `problems`.
    static DailyBook read(const std::string& text, std::vector<std::string>& problems);
    std::string write() const;

    // Takes a finished attempt: true when it is the day's first (its score counts).
    bool record(const std::string& date, int score);
    std::optional<int> scoreOn(const std::string& date) const;
    const std::map<std::string, int>& days() const { return scores_; }

    // The days played in a row up to `today`: today's unplayed challenge does not yet break
    // the run that ended yesterday.
    int streak(const LocalDate& today) const;
    // The best day's date and score, if any day was played.
    std::optional<std::pair<std::string, int>> bestDay() const;

    bool operator==(const DailyBook&) const = default;

  private:
    std::map<std::string, int> scores_;
};

}  // namespace Norvane::Kestrune
