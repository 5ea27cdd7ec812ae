/*
 * Checks which piece and anchor the heuristic player picks from a two-piece tray on drawn boards.
 * The table runs from a plain line clear, through two bomb rows with opposite countdowns, to a
 * full board where no choice may come back.
 */
#include "board/heuristic_player.h"

#include <gtest/gtest.h>

#include "board_test_boards.h"

namespace Norvane::Kestrune {
namespace {

BoardBits rowsOf(const std::vector<std::string>& rows) {
    BoardBits b;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#') b.set(static_cast<int>(r), static_cast<int>(c));
    return b;
}

TEST(HeuristicPlayer, TakesTheClearThenTheLowestBombAndKnowsWhenNothingFits) {
    const test_boards::Layout square = test_boards::square10();
    const BoardLines lines(square.grid, square.column1List, {}, 11);
    const ShapeBits dot(std::vector<BlockShapeDetails>{{0, 0}});
    const ShapeBits pair(std::vector<BlockShapeDetails>{{0, 0}, {0, 1}});
    struct Case {
        const char* why;
        std::vector<std::string> rows;
        std::vector<CoachBomb> bombs;
        std::optional<CellAddress> anchor;
    };
    // The two bomb cases share one board and swap just the countdowns, 7 and 2, which moves the
    // expected anchor from (6,9) to (2,9).
    const Case cases[] = {
        {"the dot closes row 3", {"", "", "", "#####.####"}, {}, CellAddress{3, 5}},
        {"of two rows to close, the one with the bomb about to go off",
         {"", "", "#########.", "", "", "", "#########."},
         {{{2, 0}, 7}, {{6, 0}, 2}},
         CellAddress{6, 9}},
        {"the same with the countdowns the other way round",
         {"", "", "#########.", "", "", "", "#########."},
         {{{2, 0}, 2}, {{6, 0}, 7}},
         CellAddress{2, 9}},
        {"no room at all",
         {"##########", "##########", "##########", "##########", "##########", "##########",
          "##########", "##########", "##########", "##########"},
         {},
         std::nullopt},
    };
    for (const Case& c : cases) {
        // The pair comes first, so the expected index is 1. It cannot close these rows, because
        // their single holes have filled neighbours.
        const std::vector<ShapeBits> tray = {pair, dot};
        const auto choice = chooseHeuristicMove(lines, rowsOf(c.rows), tray, c.bombs);
        ASSERT_EQ(choice.has_value(), c.anchor.has_value()) << c.why;
        // Both optionals are empty at this point, and dereferencing either would be undefined.
        if (!choice) continue;
        EXPECT_EQ(choice->piece, 1) << c.why;
        EXPECT_EQ(choice->anchor, *c.anchor) << c.why;
    }
}

}  // namespace
}  // namespace Norvane::Kestrune
