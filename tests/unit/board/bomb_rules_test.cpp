/*
 * Checks the bomb rules as plain functions over numbers and lists: how many bombs a move brings,
 * how counters run down, which cells may take a bomb, and which countdowns are drawn and warned
 * about. Each test passes in all the state it needs, and the countdown walk edits the list it is
 * given.
 */
#include "board/bomb_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace Norvane::Kestrune {
namespace {

// Move 105 alone brings three bombs, but with 8 on the board only two places are left under ten,
// so the answer is 2.
TEST(BombRules, BombsArriveEveryFifthMoveOneTwoOrThreeUnderTheCapOfTen) {
    struct Case {
        int moves, onBoard, expected;
    };
    const Case cases[] = {
        {1, 0, 0},    {4, 0, 0},   {5, 0, 1},   {6, 0, 0},   {50, 0, 1},  {51, 0, 0},
        {55, 0, 2},   {100, 0, 2}, {105, 0, 3}, {110, 3, 3}, {105, 8, 2}, {105, 9, 1},
        {105, 10, 0}, {5, 9, 1},   {5, 10, 0},  {0, 0, 0},  // a game that has not moved yet
    };
    for (const Case& c : cases)
        EXPECT_EQ(bombsToPlace(c.moves, c.onBoard), c.expected)
            << "move " << c.moves << " with " << c.onBoard << " bombs";
}

TEST(BombRules, TheFirstCounterToReachZeroStopsTheWalk) {
    std::vector<int> counters = {3, 1, 1, 5};
    EXPECT_EQ(countDownBombs(counters), 1u);
    // The second bomb exploded; the two after it were not counted this move.
    EXPECT_EQ(counters, (std::vector<int>{2, 0, 1, 5}));

    std::vector<int> calm = {6, 2};
    EXPECT_EQ(countDownBombs(calm), std::nullopt);
    EXPECT_EQ(calm, (std::vector<int>{5, 1}));
}

TEST(BombRules, ABombPlacedAtSixExplodesOnTheSixthMoveAfterIt) {
    std::vector<int> counter = {6};
    // Five calls return nothing and are counted; the sixth reaches 0 and ends the loop uncounted,
    // hence the added one. Index 0 still ends it, since an optional tests for a value.
    int moves = 0;
    while (!countDownBombs(counter)) ++moves;
    EXPECT_EQ(moves + 1, 6);
}

TEST(BombRules, CandidatesAreFilledCellsWithoutABombInTheirOrder) {
    const std::vector<BombCandidateCell> cells = {
        {{0, 0}, true}, {{0, 1}, false}, {{0, 2}, true}, {{1, 0}, true}, {{1, 1}, false}};
    const std::vector<CellAddress> bombs = {{0, 2}};
    // The results are positions in `cells`, not addresses.
    EXPECT_EQ(bombCandidates(cells, bombs), (std::vector<size_t>{0, 3}));
    const std::vector<CellAddress> all = {{0, 0}, {0, 2}, {1, 0}};
    EXPECT_TRUE(bombCandidates(cells, all).empty());
}

TEST(BombRules, CountdownsAreSixToNineAndTheLastTwoWarn) {
    platform::Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(drawCountdown(random));
    EXPECT_EQ(seen, (std::set<int>{6, 7, 8, 9}));
    EXPECT_FALSE(isBombWarning(3));
    EXPECT_TRUE(isBombWarning(2));
    EXPECT_TRUE(isBombWarning(1));
    EXPECT_FALSE(isBombWarning(0));
}

}  // namespace
}  // namespace Norvane::Kestrune
