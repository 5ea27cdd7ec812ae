/*
 * Holds the bit board to the plain cell-by-cell rules by running both on the same boards.
 * BoardLines is built once per layout, each grid is turned into a set of filled bits with
 * filledOf, and the answers are then compared for placements, single fits and completed lines. A
 * second test checks the count of isolated holes against small drawn boards, as the plain rules
 * are not used for that.
 */
#include "board/board_bits.h"

#include <gtest/gtest.h>

#include <random>

#include "board/board_rules.h"
#include "board/piece_catalogue.h"
#include "board_test_boards.h"

namespace Norvane::Kestrune {
namespace {

// The bit board must agree with the plain rules on every board: fits, anchors and clears.
// Random fills of a square board and of a hexagon in axial addressing with its slanted lines.
TEST(BoardBits, AgreesWithThePlainRulesOnRandomBoards) {
    const std::vector<std::vector<BlockShapeDetails>> shapes = test_boards::someShapes();
    // The fixed seed gives the same boards on every run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(7);
    for (const test_boards::Layout& layout : {test_boards::square10(), test_boards::hexagon()}) {
        const BoardLines lines(layout.grid, layout.column1List, layout.column2List, 11);
        for (int round = 0; round < 200; ++round) {
            BoardGrid grid = layout.grid;
            // Each round draws its own fill level from 0 to 99 percent, which spreads the boards
            // from empty to nearly full. Only empty cells are filled; missing addresses stay
            // missing, or the hexagon would lose its outline.
            const int percent = static_cast<int>(rng() % 100);
            for (int r = 0; r < kBoardIndexSpace; ++r)
                for (int c = 0; c < kBoardIndexSpace; ++c)
                    if (grid.at(r, c) == BoardGrid::Cell::Empty &&
                        static_cast<int>(rng() % 100) < percent)
                        grid.set(r, c, BoardGrid::Cell::Filled);
            const BoardBits filled = lines.filledOf(grid);
            for (const auto& shape : shapes) {
                const ShapeBits bits(shape);
                std::vector<CellAddress> expected;
                // The expected anchors are gathered row by row, and the vectors are compared in
                // order, so placements must list its anchors in that order too.
                for (int r = 0; r < kBoardIndexSpace; ++r)
                    for (int c = 0; c < kBoardIndexSpace; ++c)
                        if (pieceFits(grid, {r, c}, shape)) expected.push_back({r, c});
                std::vector<CellAddress> anchors;
                lines.placements(filled, bits, anchors);
                ASSERT_EQ(anchors, expected) << layout.name << " round " << round;
                ASSERT_EQ(lines.fitsAnywhere(filled, bits), fitsAnywhere(grid, shape));
                // Runs one step past the index space on every side, so anchors of -1 and
                // kBoardIndexSpace must be answered like any other and not wrap into a
                // neighbouring row.
                for (int r = -1; r <= kBoardIndexSpace; ++r)
                    for (int c = -1; c <= kBoardIndexSpace; ++c)
                        ASSERT_EQ(lines.fitsAt(filled, bits, {r, c}),
                                  pieceFits(grid, {r, c}, shape))
                            << layout.name << " " << r << "," << c;
            }
            int count = 0;
            const BoardBits cleared = lines.completedLines(filled, count);
            const auto plain = findCompletedLines(grid, layout.column1List, layout.column2List, 11);
            ASSERT_EQ(count, static_cast<int>(plain.size())) << layout.name << " round " << round;
            // Lines are counted separately from cells: a cell shared by two completed lines counts
            // in both lines but sets a single bit.
            BoardBits plainCells;
            for (const CompletedLine& line : plain)
                for (CellAddress a : line.cells) plainCells.set(a.row, a.column);
            ASSERT_EQ(cleared, plainCells);
        }
    }
}

// In the last drawn case the four corners and the centre touch each other only diagonally, so all
// five dots are holes.
TEST(BoardBits, IsolatedHolesAreEmptyCellsWithNoEmptyNeighbour) {
    struct Case {
        const char* why;
        std::vector<std::string> rows;
        int holes;
    };
    const Case cases[] = {
        {"an empty board has none", {}, 0},
        {"one cell walled in", {"#.#", "###"}, 1},
        {"two empty neighbours are no hole", {"#..#", "####"}, 0},
        {"a corner cell against the edge", {".#", "##"}, 1},
        {"diagonal neighbours do not count on a square board", {".#.", "#.#", ".#."}, 5},
    };
    const test_boards::Layout layout = test_boards::square10();
    const BoardLines lines(layout.grid, layout.column1List, layout.column2List, 11);
    for (const Case& c : cases) {
        BoardGrid grid = layout.grid;
        // The drawn part sits in the top-left corner; the rest of the board is filled so that
        // only the drawn cells count.
        for (int r = 0; r < 10; ++r)
            for (int col = 0; col < 10; ++col) grid.set(r, col, BoardGrid::Cell::Filled);
        // Undoes the fill for the case without a drawing. Otherwise it would test a full board,
        // which has no holes either, and prove nothing about an empty one.
        if (c.rows.empty())
            for (int r = 0; r < 10; ++r)
                for (int col = 0; col < 10; ++col) grid.set(r, col, BoardGrid::Cell::Empty);
        for (size_t r = 0; r < c.rows.size(); ++r)
            for (size_t col = 0; col < c.rows[r].size(); ++col)
                if (c.rows[r][col] == '.')
                    grid.set(static_cast<int>(r), static_cast<int>(col), BoardGrid::Cell::Empty);
        EXPECT_EQ(lines.isolatedHoles(lines.filledOf(grid)), c.holes) << c.why;
    }
    // On a hexagon the slanted neighbours count: a cell with one empty slanted neighbour is
    // no hole.
    const test_boards::Layout hex = test_boards::hexagon();
    const BoardLines hexLines(hex.grid, hex.column1List, hex.column2List, 11);
    BoardGrid grid = hex.grid;
    for (int r = 0; r < kBoardIndexSpace; ++r)
        for (int c = 0; c < kBoardIndexSpace; ++c)
            if (grid.at(r, c) == BoardGrid::Cell::Empty) grid.set(r, c, BoardGrid::Cell::Filled);
    grid.set(5, 5, BoardGrid::Cell::Empty);
    EXPECT_EQ(hexLines.isolatedHoles(hexLines.filledOf(grid)), 1);
    // (4, 6) lies one row up and one column right of (5, 5), the slanted direction. Each cell now
    // has an empty neighbour, so the count drops from 1 to 0.
    grid.set(4, 6, BoardGrid::Cell::Empty);
    EXPECT_EQ(hexLines.isolatedHoles(hexLines.filledOf(grid)), 0);
}

}  // namespace
}  // namespace Norvane::Kestrune
