/*
 * Checks the figures computed from a RecordBook: averages, medians, streaks, dead-deal shares and
 * the list of recent scores. Each test builds a book from a short table, asks statisticsOf() or
 * recentScores() for one mode or for all of them, and compares with figures worked out by hand. An
 * empty optional mode means all modes together, and a DealFilter can narrow the games further to
 * fair deals.
 */
#include "records/record_statistics.h"

#include <gtest/gtest.h>

namespace Norvane::Kestrune {
namespace {

struct Played {
    GameMode mode;
    int score;
    int lines;
    int largest;
    double sec;
};

// Games enter the book in list order and share one date, so streaks and recent scores rest on the
// order of adding, not on the time stamp.
RecordBook bookOf(const std::vector<Played>& list) {
    RecordBook book;
    for (const Played& p : list) {
        FinishedGame g;
        g.mode = p.mode;
        g.score = p.score;
        g.linesCleared = p.lines;
        g.largestClear = p.largest;
        g.durationSec = p.sec;
        g.date = "2026-12-24T09:00:00";
        book.add(g);
    }
    return book;
}

TEST(RecordStatistics, FiguresOnFixedLists) {
    constexpr auto C = GameMode::classic;
    constexpr auto T = GameMode::timer;
    struct Case {
        const char* name;
        std::vector<Played> games;
        std::optional<GameMode> mode;
        RecordStatistics want;
    };
    // The expected figures stand in the order they are compared below. A streak counts games above
    // their mode's average; a score equal to it ends the streak, which is why the single game has
    // none and the closing timer game of 50 leaves the current streak at 0. With an even count the
    // median is the mean of the middle two: (200 + 300) / 2 = 250. Across modes the sorted scores
    // 40, 50, 60, 100, 300 give 60.
    const Case cases[] = {
        {"empty", {}, C, {}},
        {"one game", {{C, 120, 3, 2, 40}}, C, {1, 120, 120.0, 3, 2, 40.0, 120.0, 0, 0}},
        // Average 250: 100 below, 200 below, 300 above, 400 above.
        {"even count",
         {{C, 300, 1, 1, 10}, {C, 100, 0, 0, 10}, {C, 400, 2, 2, 10}, {C, 200, 5, 3, 10}},
         C,
         {4, 400, 250.0, 8, 3, 40.0, 250.0, 0, 1}},
        // Classic average 200 (100, 300); timer average 50 (40, 60): streaks run across modes,
        // each game against its own mode.
        {"overall",
         {{C, 100, 1, 1, 5},
          {T, 60, 1, 1, 5},
          {C, 300, 1, 1, 5},
          {T, 40, 1, 1, 5},
          {T, 50, 0, 0, 5}},
         std::nullopt,
         {5, 300, 110.0, 4, 1, 25.0, 60.0, 0, 2}},
        {"a streak still going",
         {{C, 10, 0, 0, 1}, {C, 90, 0, 0, 1}, {C, 80, 0, 0, 1}},
         C,
         {3, 90, 60.0, 0, 0, 3.0, 80.0, 2, 2}},
        {"another mode only", {{T, 10, 0, 0, 1}}, C, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordStatistics s = statisticsOf(bookOf(c.games), c.mode);
        EXPECT_EQ(s.games, c.want.games);
        EXPECT_EQ(s.best, c.want.best);
        EXPECT_DOUBLE_EQ(s.average, c.want.average);
        EXPECT_EQ(s.totalLines, c.want.totalLines);
        EXPECT_EQ(s.bestClear, c.want.bestClear);
        EXPECT_DOUBLE_EQ(s.playSec, c.want.playSec);
        EXPECT_DOUBLE_EQ(s.median, c.want.median);
        EXPECT_EQ(s.currentStreak, c.want.currentStreak);
        EXPECT_EQ(s.bestStreak, c.want.bestStreak);
    }
}

TEST(RecordStatistics, RecentScoresAreTheLastOnesOldestFirst) {
    std::vector<Played> list;
    // Scores equal their position, odd ones classic and even ones hexa. The last 50 of 60
    // therefore run from 11 to 60, and the 30 hexa games, fewer than the limit, come back whole
    // from 2.
    for (int i = 1; i <= 60; ++i)
        list.push_back({i % 2 ? GameMode::classic : GameMode::hexa, i, 0, 0, 1});
    const RecordBook book = bookOf(list);
    const auto all = recentScores(book, std::nullopt, 50);
    ASSERT_EQ(all.size(), 50u);
    EXPECT_EQ(all.front(), 11);
    EXPECT_EQ(all.back(), 60);
    const auto hexa = recentScores(book, GameMode::hexa, 50);
    ASSERT_EQ(hexa.size(), 30u);
    EXPECT_EQ(hexa.front(), 2);
    EXPECT_TRUE(recentScores(book, GameMode::bomb, 50).empty());
}

}  // namespace
}  // namespace Norvane::Kestrune

namespace Norvane::Kestrune {
namespace {

// The dead-deal share is taken over the games that pass both mode and filter. Two of all four are
// dead, which gives 50 percent; two of the three classic games give 200/3; of the two fair classic
// games one is dead, again 50. No bomb game is fair, so that row expects zeros and an empty list
// instead of a division by zero.
TEST(RecordStatistics, DeadDealShareAndTheFairOnlyFilter) {
    struct Game {
        GameMode mode;
        int score;
        bool fair;
        bool dead;
    };
    const Game games[] = {
        {GameMode::classic, 100, false, true},
        {GameMode::classic, 300, true, false},
        {GameMode::classic, 500, true, true},
        {GameMode::bomb, 900, false, false},
    };
    RecordBook book;
    for (const Game& g : games) {
        FinishedGame f;
        f.mode = g.mode;
        f.score = g.score;
        f.fair = g.fair;
        f.deadDeal = g.dead;
        f.linesCleared = g.score / 100;
        f.date = "2026-12-24T09:00:00";
        book.add(f);
    }
    struct Case {
        std::optional<GameMode> mode;
        DealFilter filter;
        int games;
        int best;
        double deadPercent;
        std::vector<int> recent;
    };
    const Case cases[] = {
        {std::nullopt, DealFilter::all, 4, 900, 50.0, {100, 300, 500, 900}},
        {GameMode::classic, DealFilter::all, 3, 500, 200.0 / 3.0, {100, 300, 500}},
        {GameMode::classic, DealFilter::fairOnly, 2, 500, 50.0, {300, 500}},
        {GameMode::bomb, DealFilter::fairOnly, 0, 0, 0.0, {}},
    };
    for (const Case& c : cases) {
        const RecordStatistics s = statisticsOf(book, c.mode, c.filter);
        const std::string why = (c.mode ? std::string(gameModeName(*c.mode)) : "all") +
                                (c.filter == DealFilter::fairOnly ? ", fair only" : "");
        EXPECT_EQ(s.games, c.games) << why;
        EXPECT_EQ(s.best, c.best) << why;
        // Two thirds of a hundred has no exact double, so a small tolerance is allowed.
        EXPECT_NEAR(s.deadDealPercent, c.deadPercent, 1e-9) << why;
        EXPECT_EQ(recentScores(book, c.mode, 50, c.filter), c.recent) << why;
    }
    // The filter must reach the other figures as well: the fair games score 300 and 500, averaging
    // 400, and their lines are 3 + 5 = 8.
    const RecordStatistics fair = statisticsOf(book, GameMode::classic, DealFilter::fairOnly);
    EXPECT_DOUBLE_EQ(fair.average, 400.0);
    EXPECT_EQ(fair.totalLines, 8);
}

}  // namespace
}  // namespace Norvane::Kestrune
