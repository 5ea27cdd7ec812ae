/*
 * Pins down the plain board rules with small tables of cases: parsing cell names, fitting a piece
 * at an anchor, finding completed lines, previewing what a carried piece would complete, and
 * scoring. Boards are drawn as text or built as a 10 x 10 square, and each case carries a reason
 * that is printed on failure. Shapes are lists of row and column offsets from the anchor, while
 * lines are walks with a start, a step and an end.
 */
#include "board/board_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Norvane::Kestrune {
namespace {

// A board drawn as text: ' ' no cell, '.' empty, '#' filled; rows top first.
BoardGrid gridOf(const std::vector<std::string>& rows) {
    // A character other than '#' and '.' marks a missing cell. Rows may differ in length;
    // addresses beyond the drawing are not set here.
    BoardGrid g;
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            char ch = rows[r][c];
            g.set(static_cast<int>(r), static_cast<int>(c),
                  ch == '#'   ? BoardGrid::Cell::Filled
                  : ch == '.' ? BoardGrid::Cell::Empty
                              : BoardGrid::Cell::Missing);
        }
    return g;
}

// A 10 x 10 board, empty, with the listed cells filled.
BoardGrid square(const std::vector<CellAddress>& filled = {}) {
    BoardGrid g;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) g.set(r, c, BoardGrid::Cell::Empty);
    for (auto a : filled) g.set(a.row, a.column, BoardGrid::Cell::Filled);
    return g;
}

std::vector<RowColumnData> columnsOfSquare() {
    std::vector<RowColumnData> lines;
    // The six numbers are start row, row step, start column, column step, end row and end column,
    // so each entry walks one column from row 0 down to row 9.
    for (int c = 0; c < 10; ++c) lines.push_back({0, 1, c, 0, 9, c});
    return lines;
}

// Text after a second valid index is ignored, but a sign, a letter or nothing in place of an index
// rejects the name.
TEST(CellNames, OnlyNamesWithTwoDecimalIndicesAreCells) {
    struct Case {
        const char* name;
        std::optional<CellAddress> expected;
    };
    const Case cases[] = {
        {"Block_3_10", CellAddress{3, 10}},
        {"Block_0_0", CellAddress{0, 0}},
        {"Block_4_5_extra", CellAddress{4, 5}},
        {"Block_7", std::nullopt},
        {"Block_x_2", std::nullopt},
        {"Block_2_", std::nullopt},
        {"Block_-1_2", std::nullopt},
        {"TrashBtn", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseCellName(c.name), c.expected) << c.name;
    EXPECT_EQ(cellNodeName(3, 10), "Block_3_10");
}

TEST(DropHint, IsAllOrNothing) {
    const std::vector<BlockShapeDetails> line3 = {{0, -1}, {0, 0}, {0, 1}};
    struct Case {
        const char* why;
        BoardGrid grid;
        CellAddress anchor;
        size_t cells;
    };
    // The three-cell line reaches one column to each side of its anchor. At (4, 9) it would need
    // column 10, and in "... .." an anchor at (0, 2) needs the gap at column 3.
    const Case cases[] = {
        {"fits", square(), {4, 4}, 3},
        {"one cell would cover a filled cell", square({{4, 5}}), {4, 4}, 0},
        {"the anchor itself is filled", square({{4, 4}}), {4, 4}, 0},
        {"one cell would leave the board", square(), {4, 9}, 0},
        {"one cell lands on a missing address", gridOf({"... .."}), {0, 2}, 0},
    };
    for (const Case& c : cases) {
        // hintCells gives the whole piece or nothing, never the part that would fit, so a
        // non-empty hint and pieceFits must always agree.
        EXPECT_EQ(hintCells(c.grid, c.anchor, line3).size(), c.cells) << c.why;
        EXPECT_EQ(pieceFits(c.grid, c.anchor, line3), c.cells > 0) << c.why;
    }
    const auto cells = hintCells(square(), {4, 4}, line3);
    EXPECT_EQ(cells, (std::vector<CellAddress>{{4, 3}, {4, 4}, {4, 5}}));
}

TEST(DropHint, ASinglePieceThatFitsOnlyInOneCornerIsEnough) {
    const std::vector<BlockShapeDetails> square2 = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    std::vector<std::string> rows(10, std::string(10, '#'));
    // Leaves only a 2 x 2 hole in the bottom right corner, so (8, 8) is the one anchor that works.
    // Filling (9, 9) afterwards leaves three empty cells and no place for the piece.
    rows[8][8] = rows[8][9] = rows[9][8] = rows[9][9] = '.';
    EXPECT_TRUE(fitsAnywhere(gridOf(rows), square2));
    rows[9][9] = '#';
    EXPECT_FALSE(fitsAnywhere(gridOf(rows), square2));
}

TEST(CompletedLines, RowAndColumnShareTheirCrossingCell) {
    std::vector<CellAddress> filled;
    // Fills row 9 and column 0. Their crossing (9, 0) is listed twice, which only sets the same
    // cell again.
    for (int i = 0; i < 10; ++i) {
        filled.push_back({9, i});
        filled.push_back({i, 0});
    }
    const auto columns = columnsOfSquare();
    const auto lines = findCompletedLines(square(filled), columns, {}, 11);
    ASSERT_EQ(lines.size(), 2u);
    // Lines from the first list come before rows. The column is walked downwards and the row from
    // the left, so the crossing cell ends one and begins the other; the sizes add up to 20 for 19
    // different cells.
    EXPECT_EQ(lines[0].family, LineFamily::FirstList);
    EXPECT_EQ(lines[1].family, LineFamily::Row);
    EXPECT_EQ(lines[0].cells.back(), (CellAddress{9, 0}));
    EXPECT_EQ(lines[1].cells.front(), (CellAddress{9, 0}));
    EXPECT_EQ(lines[0].cells.size() + lines[1].cells.size(), 20u);
}

TEST(CompletedLines, WalksSkipMissingAddressesAndNeedACell) {
    // A slanted line over a board whose corner addresses do not exist.
    const BoardGrid hex = gridOf({"  ###", " ####", "#####", "#### ", "###  "});
    struct Case {
        const char* why;
        RowColumnData line;
        size_t cells;  // 0: not complete
    };
    // The slant visits (0, 0) to (4, 4), whose two ends are missing, leaving (1, 1), (2, 2) and
    // (3, 3). A step of 0 in both directions must be refused, as such a walk would never reach its
    // end.
    const Case cases[] = {
        {"slant through missing corners", {0, 1, 0, 1, 4, 4}, 3},
        {"a walk that meets no cell", {0, 1, 0, 0, 1, 0}, 0},
        {"a step that does not advance", {0, 0, 2, 0, 4, 4}, 0},
        {"a full column", {0, 1, 2, 0, 4, 2}, 5},
    };
    for (const Case& c : cases) {
        auto cells = completeLineCells(hex, c.line);
        EXPECT_EQ(cells ? cells->size() : 0u, c.cells) << c.why;
    }
    BoardGrid holed = hex;
    holed.set(3, 2, BoardGrid::Cell::Empty);
    EXPECT_FALSE(completeLineCells(holed, {0, 1, 2, 0, 4, 2})) << "an empty cell discards the line";
}

TEST(CompletedLines, ACarriedPieceLightsTheCellsOfEveryLineItWouldComplete) {
    // Row 4 lacks (4, 0) and (4, 1); column 0 lacks (4, 0) and (5, 0).
    std::vector<CellAddress> filled;
    for (int c = 2; c < 10; ++c) filled.push_back({4, c});
    for (int r = 0; r < 10; ++r)
        if (r != 4 && r != 5) filled.push_back({r, 0});
    const BoardGrid grid = square(filled);
    const auto columns = columnsOfSquare();
    struct Case {
        const char* why;
        std::vector<CellAddress> covered;
        size_t lit;
    };
    // Covering (4, 0) and (4, 1) fills row 4, but column 0 still lacks (5, 0), so 10 cells light
    // up. With all three covered both lines complete, and the shared (4, 0) makes it 10 + 10 - 1 =
    // 19.
    const Case cases[] = {
        {"covers nothing that completes", {{7, 7}}, 0},
        {"one cell short of the row", {{4, 0}}, 0},
        {"completes the row", {{4, 0}, {4, 1}}, 10},
        {"completes the column", {{4, 0}, {5, 0}}, 10},
        {"row and column share their crossing cell once", {{4, 0}, {4, 1}, {5, 0}}, 19},
    };
    for (const Case& c : cases) {
        const auto lit = cellsCompletedBy(grid, c.covered, columns, {}, 11);
        EXPECT_EQ(lit.size(), c.lit) << c.why;
        // With nothing completed the covered cells are not lit either, so the search below would
        // fail.
        if (c.lit == 0) continue;
        for (const CellAddress& a : c.covered)
            EXPECT_NE(std::find(lit.begin(), lit.end(), a), lit.end())
                << c.why << ": the covered cell " << a.row << "," << a.column;
    }
    EXPECT_TRUE(grid.isEmptyCell(4, 0)) << "the board itself is left as it was";
}

TEST(Scoring, AwardsForPlacementAndClears) {
    EXPECT_EQ(placementAward(4), 40);
    // Indexed by the number of lines cleared at once. Each further line adds 100 more than the one
    // before: 100, then 200, 300 and 400, which makes 1000 for four.
    const int expected[] = {0, 100, 300, 600, 1000};
    for (int n = 0; n <= 4; ++n) EXPECT_EQ(clearAward(n), expected[n]) << n << " lines";
}

}  // namespace
}  // namespace Norvane::Kestrune
