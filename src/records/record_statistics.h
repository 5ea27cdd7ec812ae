#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "records/record_book.h"

namespace Norvane::Kestrune {

// The figures of the statistics screen for one mode or for all modes together.
struct RecordStatistics {
    // From the all-time totals.
    int games = 0;
    int best = 0;
    double average = 0.0;
    int64_t totalLines = 0;
    int bestClear = 0;
    double playSec = 0.0;
    // From the kept games (the last RecordBook::kKeptGames).
    double median = 0.0;
    // Runs of consecutive games scoring above their mode's all-time average: the one still
    // going at the latest game, and the longest.
    int currentStreak = 0;
    int bestStreak = 0;
    // The share of the kept games (in percent) that ended on a tray dealt with no placement.
    double deadDealPercent = 0.0;
};

// Which games count: all, or only those dealt with the fair deal.
enum class DealFilter { all, fairOnly };

// `mode` nothing: every mode, each game measured against its own mode's average. With the
// fair-only filter every figure comes from the kept games that were dealt fairly, since the
// all-time totals do not tell those apart.
RecordStatistics statisticsOf(const RecordBook& book, std::optional<GameMode> mode,
                              DealFilter filter = DealFilter::all);

// The scores of the last `count` kept games of the mode (or of all), oldest first.
std::vector<int> recentScores(const RecordBook& book, std::optional<GameMode> mode, size_t count,
                              DealFilter filter = DealFilter::all);

// The median of the values; 0 for none, the mean of the middle two for an even count.
double medianOf(std::vector<int> values);

}  // namespace Norvane::Kestrune
