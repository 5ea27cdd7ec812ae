/*
 * Derives the statistics figures from a record book without changing it. Unfiltered all-time
 * figures come from the stored totals; the median, streaks and dead-deal share come from one pass
 * over the kept games, which relies on their oldest-first order.
 */
#include "records/record_statistics.h"

#include <algorithm>

namespace Norvane::Kestrune {

namespace {

double averageOf(const ModeTotals& t) {
    return t.games > 0 ? static_cast<double>(t.totalScore) / t.games : 0.0;
}

bool counts(const FinishedGame& g, std::optional<GameMode> mode, DealFilter filter) {
    return (!mode || g.mode == *mode) && (filter == DealFilter::all || g.fair);
}

}  // namespace

double medianOf(std::vector<int> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    if (values.size() % 2 == 1) return values[mid];
    // Converting to double before adding keeps two large scores from overflowing int. Sorted
    // values 10, 20, 30, 40 give (20 + 30) / 2 = 25.
    return (static_cast<double>(values[mid - 1]) + values[mid]) / 2.0;
}

RecordStatistics statisticsOf(const RecordBook& book, std::optional<GameMode> mode,
                              DealFilter filter) {
    RecordStatistics s;
    if (filter == DealFilter::all) {
        const ModeTotals totals = mode ? book.totals(*mode) : book.overallTotals();
        s.games = totals.games;
        s.best = totals.bestScore;
        s.average = averageOf(totals);
        s.totalLines = totals.totalLines;
        s.bestClear = totals.bestClear;
        s.playSec = totals.playSec;
    }

    std::vector<int> scores;
    int run = 0;
    int kept = 0, dead = 0;
    int64_t keptScore = 0;
    for (const FinishedGame& g : book.games()) {
        // A game left out by the filter neither extends nor breaks a streak.
        if (!counts(g, mode, filter)) continue;
        scores.push_back(g.score);
        // The score must be strictly above the average, which includes the game itself. Scores
        // 100, 200, 300 in one mode average 200, so the run goes 0, 0, 1.
        run = g.score > averageOf(book.totals(g.mode)) ? run + 1 : 0;
        s.bestStreak = std::max(s.bestStreak, run);
        ++kept;
        dead += g.deadDeal ? 1 : 0;
        keptScore += g.score;
        if (filter == DealFilter::fairOnly) {
            s.best = std::max(s.best, g.score);
            s.totalLines += g.linesCleared;
            s.bestClear = std::max(s.bestClear, g.largestClear);
            s.playSec += g.durationSec;
        }
    }
    if (filter == DealFilter::fairOnly) {
        s.games = kept;
        s.average = kept > 0 ? static_cast<double>(keptScore) / kept : 0.0;
    }
    s.deadDealPercent = kept > 0 ? 100.0 * dead / kept : 0.0;
    // After the last game, `run` is the streak still open.
    s.currentStreak = run;
    s.median = medianOf(std::move(scores));
    return s;
}

std::vector<int> recentScores(const RecordBook& book, std::optional<GameMode> mode, size_t count,
                              DealFilter filter) {
    std::vector<int> scores;
    const auto& games = book.games();
    // Walks back from the newest, counting matching games only; the reverse below restores oldest
    // first.
    for (auto it = games.rbegin(); it != games.rend() && scores.size() < count; ++it)
        if (counts(*it, mode, filter)) scores.push_back(it->score);
    std::reverse(scores.begin(), scores.end());
    return scores;
}

}  // namespace Norvane::Kestrune
