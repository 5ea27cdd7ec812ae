/*
 * Computes statistics from two sources: counts, averages and bests come from the all-time totals,
 * while the median, streaks and recent scores come from the kept list of games, so the two can
 * cover different games.
 */
#include "records/record_statistics.h"

#include <algorithm>

namespace Norvane::Kestrune {

namespace {

double averageOf(const ModeTotals& t) {
    return t.games > 0 ? static_cast<double>(t.totalScore) / t.games : 0.0;
}

bool counts(const FinishedGame& g, std::optional<GameMode> mode) {
    return !mode || g.mode == *mode;
}

}  // namespace

double medianOf(std::vector<int> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    if (values.size() % 2 == 1) return values[mid];
    // Converting to double before adding keeps large scores from overflowing and keeps the half:
    // 3, 4, 9, 10 gives 6.5.
    return (static_cast<double>(values[mid - 1]) + values[mid]) / 2.0;
}

RecordStatistics statisticsOf(const RecordBook& book, std::optional<GameMode> mode) {
    RecordStatistics s;
    const ModeTotals totals = mode ? book.totals(*mode) : book.overallTotals();
    s.games = totals.games;
    s.best = totals.bestScore;
    s.average = averageOf(totals);
    s.totalLines = totals.totalLines;
    s.bestClear = totals.bestClear;
    s.playSec = totals.playSec;

    std::vector<int> scores;
    int run = 0;
    for (const FinishedGame& g : book.games()) {
        if (!counts(g, mode)) continue;
        scores.push_back(g.score);
        // A score equal to the average ends the run. With an all-time average of 50, scores of 60,
        // 70, 40, 80 leave a longest run of 2 and a current one of 1.
        run = g.score > averageOf(book.totals(g.mode)) ? run + 1 : 0;
        s.bestStreak = std::max(s.bestStreak, run);
    }
    s.currentStreak = run;
    s.median = medianOf(std::move(scores));
    return s;
}

std::vector<int> recentScores(const RecordBook& book, std::optional<GameMode> mode, size_t count) {
    std::vector<int> scores;
    const auto& games = book.games();
    // Walks back from the newest game so it can stop at `count`; the reverse then restores
    // oldest-first order.
    for (auto it = games.rbegin(); it != games.rend() && scores.size() < count; ++it)
        if (counts(*it, mode)) scores.push_back(it->score);
    std::reverse(scores.begin(), scores.end());
    return scores;
}

}  // namespace Norvane::Kestrune
