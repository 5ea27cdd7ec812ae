/*
 * Checks what one drop does to the score, the board, the best score and the sounds. The tests
 * prepare lines that lack only the cells of the next piece, drop it, and read the state either at
 * once or after the clears and the count-up have run. That timing matters: the score changes with
 * the drop, while the displayed number and the best score follow later.
 */
#include <gtest/gtest.h>

#include "unit/play/play_fixture.h"

namespace {

using play_testing::CellAddress;
using play_testing::json;

class PlayMove : public play_testing::PlayFixture {};

// Gives the cells of a row outside the columns from..to, both ends included: rowExcept(9, 3, 6)
// returns columns 0 to 2 and 7 to 9, the gap that a Line4H fills.
std::vector<CellAddress> rowExcept(int row, int from, int to) {
    std::vector<CellAddress> cells;
    for (int c = 0; c < 10; ++c)
        if (c < from || c > to) cells.push_back({row, c});
    return cells;
}

TEST_F(PlayMove, FourCellsScoreFortyAndOneRowMoreAHundred) {
    struct Case {
        bool rowReady;
        int score;
        const char* row9After;
    };
    // Four cells at 10 points give 40, and the completed row adds 100. The drop address is column
    // 4 although the piece covers columns 3 to 6, so it is not the left end.
    for (const Case c : {Case{false, 40, "...####... "}, Case{true, 140, ".......... "}}) {
        startGame({"Line4H", "Dot", "Dot"});
        if (c.rowReady) fill(rowExcept(9, 3, 6));
        ok("drag 0 9 4");
        ok("wait 1");
        EXPECT_EQ(playState()["score"], c.score);
        EXPECT_EQ(playState()["score_text"], std::to_string(c.score));
        EXPECT_EQ(boardRow(9), c.row9After);
        EXPECT_EQ(playState()["moves"], 1);
        bootFresh();
    }
}

TEST_F(PlayMove, RowAndColumnTogetherScoreThreeHundredAndClearTheirCrossingTwice) {
    startGame({"Dot", "Dot", "Dot"});
    std::vector<CellAddress> cells = rowExcept(9, 0, 0);
    for (int r = 0; r < 9; ++r) cells.push_back({r, 0});
    fill(cells);
    // Reading the sounds also empties the list, so the later counts hold only what this drop
    // played.
    sounds();
    ok("drag 0 9 0");
    ok("wait 1.5");
    EXPECT_EQ(playState()["score"], 10 + 300);
    EXPECT_EQ(boardRow(9), ".......... ");
    EXPECT_EQ(boardRow(0), ".......... ");
    const auto played = sounds();
    EXPECT_EQ(countPrefix(played, "SFX_DoubleLine_"), 1);
    EXPECT_EQ(countPrefix(played, "SFX_SingleLine_") + countPrefix(played, "SFX_MultiLine_"), 0);
    EXPECT_EQ(countPrefix(played, "blast_"), 20) << "19 cells, the crossing one cleared twice";
    EXPECT_EQ(countPrefix(played, "place"), 1);
}

TEST_F(PlayMove, BestScoreChangesOnlyAtTheEndOfTheCountUpAndOnlyUpwards) {
    struct Case {
        int storedBest;
        int bestAfter;
    };
    // Four cells score 40, which beats a stored 30 but not a stored 100.
    for (const Case c : {Case{30, 40}, Case{100, 100}}) {
        platform::Engine::get().prefs().setInt("bestscore_classic", c.storedBest);
        startGame({"Square2", "Dot", "Dot"});
        ok("drag 0 4 4");
        EXPECT_EQ(playState()["score"], 40) << "the score is taken at once";
        EXPECT_EQ(playState()["best"], c.storedBest) << "while the display still counts";
        EXPECT_EQ(query("prefs")["bestscore_classic"], c.storedBest);
        EXPECT_EQ(query("prefs")["lastscore_classic"], 40);
        ok("wait 0.5");
        EXPECT_EQ(playState()["score_text"], "40");
        EXPECT_EQ(playState()["best"], c.bestAfter);
        EXPECT_EQ(query("prefs")["bestscore_classic"], c.bestAfter);
        bootFresh();
    }
}

TEST_F(PlayMove, QuickAwardsEachCountInTenStepsToTheirOwnScore) {
    startGame({"Dot", "Square2", "Dot"});
    ok("drag 0 0 0");
    ok("drag 1 5 5");  // 40 more while the first count is still running
    ok("wait 0.25");   // ten steps take about 0.18 s
    EXPECT_EQ(playState()["score_text"], "50");
}

TEST_F(PlayMove, APieceDroppedDuringAClearDoesNotScoreTheLinesBeingCleared) {
    startGame({"Line2V", "Dot", "Dot"});
    std::vector<CellAddress> cells = rowExcept(8, 0, 0);
    for (auto a : rowExcept(9, 0, 0)) cells.push_back(a);
    fill(cells);
    // Its two cells give 20 and the two rows 300. The dot below may add only 10; counting row 9
    // again would give more.
    ok("drag 0 8 0");  // completes rows 8 and 9: twenty cells, cleared one every 0.025 s
    ok("drag 1 0 0");  // while row 9 still waits to be cleared
    ok("wait 2");
    EXPECT_EQ(playState()["score"], 20 + 300 + 10);
    EXPECT_EQ(boardRow(8), ".......... ");
    EXPECT_EQ(boardRow(9), ".......... ");
    EXPECT_EQ(boardRow(0), "#......... ");
}

}  // namespace
