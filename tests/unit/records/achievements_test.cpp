/*
 * Checks when each achievement is earned, how the facts behind it are gathered, and that an
 * unlocked one is not handed out again. The first test fills AchievementFacts by hand and asks one
 * condition at a time. The second lets factsFor() build the facts from a RecordBook and a running
 * GameSummary, and the third passes facts and book to newlyEarned(). The book is the only state
 * carried from step to step, so the order of add(), unlock() and the queries matters.
 */
#include "records/achievements.h"

#include <gtest/gtest.h>

#include <set>

#include "records/record_book.h"

namespace Norvane::Kestrune {
namespace {

bool earns(const char* id, const AchievementFacts& facts) {
    // An unknown id fails the test here with its name and then counts as not earned. Without this
    // check a misspelt id would slip through the "below" half of a case, where false is the wanted
    // answer.
    const Achievement* a = findAchievement(id);
    EXPECT_NE(a, nullptr) << id;
    return a && a->earned(facts);
}

TEST(Achievements, EachConditionOnBothSidesOfItsThreshold) {
    struct Case {
        const char* id;
        // Lambdas without captures convert to plain function pointers, so each row carries its own
        // two setters. A setter touches just the fields its condition depends on.
        void (*below)(AchievementFacts&);
        void (*at)(AchievementFacts&);
    };
    const Case cases[] = {
        {"first_clear", [](AchievementFacts& f) { f.game.largestClear = 0; },
         [](AchievementFacts& f) { f.game.largestClear = 1; }},
        {"double_clear", [](AchievementFacts& f) { f.game.largestClear = 1; },
         [](AchievementFacts& f) { f.game.largestClear = 2; }},
        {"triple_clear", [](AchievementFacts& f) { f.game.largestClear = 2; },
         [](AchievementFacts& f) { f.game.largestClear = 3; }},
        {"score_1000", [](AchievementFacts& f) { f.game.score = 999; },
         [](AchievementFacts& f) { f.game.score = 1000; }},
        {"score_5000", [](AchievementFacts& f) { f.game.score = 4999; },
         [](AchievementFacts& f) { f.game.score = 5000; }},
        {"score_10000", [](AchievementFacts& f) { f.game.score = 9999; },
         [](AchievementFacts& f) { f.game.score = 10000; }},
        {"long_game", [](AchievementFacts& f) { f.game.moves = 149; },
         [](AchievementFacts& f) { f.game.moves = 150; }},
        {"games_10", [](AchievementFacts& f) { f.gamesFinished = 9; },
         [](AchievementFacts& f) { f.gamesFinished = 10; }},
        {"games_100", [](AchievementFacts& f) { f.gamesFinished = 99; },
         [](AchievementFacts& f) { f.gamesFinished = 100; }},
        {"lines_500", [](AchievementFacts& f) { f.totalLines = 499; },
         [](AchievementFacts& f) { f.totalLines = 500; }},
        {"bomb_defused", [](AchievementFacts& f) { f.game.bombsDefused = 0; },
         [](AchievementFacts& f) { f.game.bombsDefused = 1; }},
        // "Over 60 s left": 60 is not enough, and only a timer game counts.
        {"time_to_spare",
         [](AchievementFacts& f) {
             f.game.mode = GameMode::timer;
             f.game.boardClearedSecLeft = 60;
         },
         [](AchievementFacts& f) {
             f.game.mode = GameMode::timer;
             f.game.boardClearedSecLeft = 61;
         }},
        {"time_to_spare",
         [](AchievementFacts& f) {
             // 120 seconds is well above the limit on both sides of this case, so the mode alone
             // decides the result.
             f.game.mode = GameMode::classic;
             f.game.boardClearedSecLeft = 120;
         },
         [](AchievementFacts& f) {
             f.game.mode = GameMode::timer;
             f.game.boardClearedSecLeft = 120;
         }},
        {"all_modes", [](AchievementFacts& f) { f.finishedEveryMenuMode = false; },
         [](AchievementFacts& f) { f.finishedEveryMenuMode = true; }},
    };
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both sides start from fresh default facts. Reusing one object would let values set for
        // "below" leak into "at".
        AchievementFacts below, at;
        c.below(below);
        c.at(at);
        EXPECT_FALSE(earns(c.id, below));
        EXPECT_TRUE(earns(c.id, at));
        covered.insert(c.id);
    }
    // The check in the other direction: an achievement in the list without a row above fails here,
    // so a new achievement needs a case of its own. The set lets time_to_spare have two rows.
    for (const Achievement& a : achievementList()) EXPECT_TRUE(covered.count(a.id)) << a.id;
}

TEST(Achievements, FactsCountTheRunningGameOnceAndTheFinishedOneFromTheBook) {
    RecordBook book;
    FinishedGame g;
    g.date = "2026-12-24T09:00:00";
    g.linesCleared = 400;
    g.largestClear = 3;
    // The same record goes in three times with a changed mode, which gives 3 games and 3 * 400 =
    // 1200 lines in the book.
    for (GameMode m : {GameMode::classic, GameMode::timer, GameMode::hexa}) {
        g.mode = m;
        book.add(g);
    }
    GameSummary running;
    running.mode = GameMode::bomb;
    running.linesCleared = 20;
    // With false the running game is not in the book yet: its 20 lines are added (1200 + 20 =
    // 1220), but it does not count as finished, so the games stay at 3 and bomb mode is still
    // open.
    AchievementFacts live = factsFor(book, running, false);
    EXPECT_EQ(live.gamesFinished, 3);
    EXPECT_EQ(live.totalLines, 1220);
    EXPECT_FALSE(live.finishedEveryMenuMode);

    g.mode = GameMode::bomb;
    g.linesCleared = 20;
    book.add(g);
    // The game is now in the book, so true must keep factsFor() from adding the running lines
    // again. Counting both would give 1240 instead of 1220.
    AchievementFacts done = factsFor(book, running, true);
    EXPECT_EQ(done.gamesFinished, 4);
    EXPECT_EQ(done.totalLines, 1220);
    EXPECT_TRUE(done.finishedEveryMenuMode);
}

TEST(Achievements, AnUnlockedOneIsNotEarnedAgain) {
    RecordBook book;
    AchievementFacts f;
    // A largest clear of 2 meets the conditions for one and for two lines but not for three, hence
    // exactly two results.
    f.game.largestClear = 2;
    auto first = newlyEarned(book, f);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_STREQ(first[0]->id, "first_clear");
    EXPECT_STREQ(first[1]->id, "double_clear");
    EXPECT_TRUE(book.unlock("first_clear", "2026-12-24T09:00:00"));
    // A repeated unlock is refused and leaves the first date in place.
    EXPECT_FALSE(book.unlock("first_clear", "2026-12-25T09:00:00"));
    EXPECT_EQ(book.unlocked().at("first_clear"), "2026-12-24T09:00:00");
    auto second = newlyEarned(book, f);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_STREQ(second[0]->id, "double_clear");
}

}  // namespace
}  // namespace Norvane::Kestrune
