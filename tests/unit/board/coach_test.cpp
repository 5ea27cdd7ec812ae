/*
 * Judges the coach's advice by replaying it under the plain board rules, not by trusting the
 * coach's own figures. Text rows become a grid, a tray of numbered slots is added, and the state
 * goes to the coach; the advised moves are then played out on a separate copy of the grid.
 * Expected totals are pinned but the moves themselves are not, since several sequences can tie.
 * Another test compares a search run in small steps with one run whole.
 */
#include "board/coach.h"

#include <gtest/gtest.h>

#include <set>

#include "board/board_rules.h"
#include "board_test_boards.h"

namespace Norvane::Kestrune {
namespace {

using Shape = std::vector<BlockShapeDetails>;

// Shapes are row and column offsets from the anchor, and the anchor need not be a corner: kLine3H
// and kSquare3 reach one cell to its left, so with an anchor in column 0 they would stick out of
// the square board.
const Shape kDot = {{0, 0}};
const Shape kLine2V = {{0, 0}, {1, 0}};
const Shape kLine3H = {{0, -1}, {0, 0}, {0, 1}};
const Shape kSquare2 = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
const Shape kSquare3 = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0},
                        {0, 1},   {1, -1}, {1, 0},  {1, 1}};

std::vector<WeightedShape> catalogue() {
    std::vector<WeightedShape> c;
    for (const Shape& s : test_boards::someShapes()) c.push_back({s, 1});
    return c;
}

// Draws rows onto a layout's grid: '#' filled, '.' empty, anything else leaves the cell.
BoardGrid draw(BoardGrid grid, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const int row = static_cast<int>(r), col = static_cast<int>(c);
            // Has to come before the writes: a '#' or '.' drawn over a missing cell would
            // otherwise turn it into a cell of the board, which matters on the hexagon.
            if (grid.at(row, col) == BoardGrid::Cell::Missing) continue;
            if (rows[r][c] == '#') grid.set(row, col, BoardGrid::Cell::Filled);
            if (rows[r][c] == '.') grid.set(row, col, BoardGrid::Cell::Empty);
        }
    return grid;
}

// Plays the advice with the plain rules: every move must fit where it is made, each slot is
// used once, and the lines each move clears must be the ones the advice counts. Returns the
// cells the moves cleared.
std::set<std::pair<int, int>> replay(const test_boards::Layout& layout, const CoachState& state,
                                     const CoachAdvice& advice, const std::string& why) {
    BoardGrid grid = state.grid;
    std::set<int> used;
    std::set<std::pair<int, int>> cleared;
    int lines = 0;
    for (size_t i = 0; i < advice.moves.size(); ++i) {
        const CoachMove& m = advice.moves[i];
        EXPECT_EQ(m.order, static_cast<int>(i) + 1) << why;
        EXPECT_TRUE(used.insert(m.slot).second) << why << ": slot " << m.slot << " twice";
        const CoachPiece* piece = nullptr;
        for (const CoachPiece& p : state.tray)
            if (p.slot == m.slot) piece = &p;
        // Without a piece there are no cells to fill, so the replay stops here. A fatal ASSERT
        // cannot be used in a function that returns a value, hence the recorded failure and the
        // early return.
        if (!piece) {
            ADD_FAILURE() << why << ": no piece in slot " << m.slot;
            return cleared;
        }
        EXPECT_TRUE(pieceFits(grid, m.anchor, piece->cells))
            << why << ": move " << m.order << " at " << m.anchor.row << "," << m.anchor.column;
        for (const BlockShapeDetails& d : piece->cells)
            grid.set(m.anchor.row + d.rowID, m.anchor.column + d.columnId, BoardGrid::Cell::Filled);
        // Completed lines are gathered before any cell is emptied, so a cell where two lines cross
        // counts for both. They are cleared before the next move is checked, because a later piece
        // may rely on the room they leave.
        const auto done = findCompletedLines(grid, layout.column1List, layout.column2List, 11);
        EXPECT_EQ(m.lines, static_cast<int>(done.size())) << why << ": move " << m.order;
        lines += static_cast<int>(done.size());
        for (const CompletedLine& line : done)
            for (CellAddress a : line.cells) {
                grid.set(a.row, a.column, BoardGrid::Cell::Empty);
                cleared.insert({a.row, a.column});
            }
    }
    EXPECT_EQ(advice.evaluation.lines, lines) << why;
    EXPECT_EQ(advice.evaluation.placed, static_cast<int>(advice.moves.size())) << why;
    return cleared;
}

TEST(Coach, PlacesLegallyAndClearsTheMostLines) {
    struct Case {
        const char* why;
        test_boards::Layout layout;
        std::vector<std::string> rows;
        std::vector<Shape> tray;
        int placed;
        int lines;
    };
    // Worked through for the big square: a dot at (7,0) and one at (8,0) clear a row apiece,
    // leaving rows 7 to 9 empty. The square then fills three columns whose other seven cells are
    // still filled, so the lines are 1 + 1 + 3 = 5.
    const Case cases[] = {
        {"one upright pair closes two rows",
         test_boards::square10(),
         {".#########", ".#########"},
         {kDot, kLine2V, kDot},
         3,
         2},
        {"two rows far apart, one bar each",
         test_boards::square10(),
         {"", "", "...#######", "", "", "", "", "#####...##"},
         {kLine3H, kDot, kLine3H},
         3,
         2},
        // The big square fits only once both dots have closed the two rows above the empty one;
        // it then fills three columns.
        {"a clear first makes room for the rest",
         test_boards::square10(),
         {".#########", ".#########", ".#########", ".#########", ".#########", ".#########",
          ".#########", ".#########", ".#########", ".........."},
         {kSquare3, kDot, kDot},
         3,
         5},
        {"no clear to be had: the pieces still go somewhere",
         test_boards::square10(),
         {"#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#.", ".#.#.#.#.#", "#.#.#.#.#."},
         {kSquare3, kSquare2, kLine3H},
         3,
         0},
        {"nothing fits",
         test_boards::square10(),
         {"##########", "#.########", "##########", "########.#", "##########", "##########",
          "##########", "##########", "##########", "##########"},
         {kSquare2, kLine2V},
         0,
         0},
        // A slanted line of the hexagon, (0,10) down to (10,0), filled but for its middle.
        {"a slanted line of a hexagon",
         test_boards::hexagon(),
         {"          #", "         #", "        #", "       #", "      #", "     .", "    #",
          "   #", "  #", " #", "#"},
         {kDot, kLine2V},
         2,
         1},
    };
    // Built once and shared by the cases, index 0 for the square and 1 for the hexagon. The square
    // has no second line list and passes an empty one, matching the lists the replay uses.
    const Coach coachOf[] = {
        Coach(BoardLines(test_boards::square10().grid, test_boards::square10().column1List, {}, 11),
              catalogue()),
        Coach(BoardLines(test_boards::hexagon().grid, test_boards::hexagon().column1List,
                         test_boards::hexagon().column2List, 11),
              catalogue()),
    };
    for (const Case& c : cases) {
        CoachState state;
        state.grid = draw(c.layout.grid, c.rows);
        for (size_t k = 0; k < c.tray.size(); ++k)
            state.tray.push_back({static_cast<int>(k), c.tray[k]});
        const Coach& coach = coachOf[c.layout.name == "hexagon" ? 1 : 0];
        const CoachAdvice advice = coach.advise(state);
        EXPECT_EQ(advice.evaluation.placed, c.placed) << c.why;
        EXPECT_EQ(advice.evaluation.lines, c.lines) << c.why;
        replay(c.layout, state, advice, c.why);
    }
}

TEST(Coach, DefusesTheBombOfLowestCountdown) {
    const test_boards::Layout layout = test_boards::square10();
    const Coach coach(BoardLines(layout.grid, layout.column1List, {}, 11), catalogue());
    // Rows 2 and 6 each lack one cell; one dot can close one of them. Whichever row holds the
    // bomb closer to zero must be the one cleared, wherever it sits.
    struct Case {
        // The names refer to countdowns, not to positions on the board: in the second case lowRow
        // is 6 and highRow is 2. Running both orders rules out a coach that passes by preferring
        // one end of the board.
        int lowRow;
        int highRow;
    };
    for (Case c : {Case{2, 6}, Case{6, 2}}) {
        CoachState state;
        state.grid =
            draw(layout.grid, {"", "", "#########.", "", "", "", "#########.", "#########."});
        state.tray = {{0, kDot}, {1, kSquare3}, {2, kSquare3}};
        state.bombs = {{{c.highRow, 4}, 8}, {{c.lowRow, 4}, 3}};
        const CoachAdvice advice = coach.advise(state);
        const auto cleared = replay(layout, state, advice, "bombs");
        EXPECT_TRUE(cleared.count({c.lowRow, 4})) << "the bomb on row " << c.lowRow << " stays";
        EXPECT_TRUE(advice.evaluation.survives);
    }
    // A bomb on its last move that no move can reach: the coach says the sequence loses.
    CoachState doomed;
    // The dot can bring row 0 from five filled cells to six of ten, and column 0 to two at most,
    // so no line through (0,0) can close before the countdown of 1 runs out.
    doomed.grid = draw(layout.grid, {"#####....."});
    doomed.tray = {{0, kDot}};
    doomed.bombs = {{{0, 0}, 1}};
    EXPECT_FALSE(coach.advise(doomed).evaluation.survives);
}

TEST(Coach, ASearchCutIntoStepsFindsWhatTheWholeSearchFinds) {
    const test_boards::Layout layout = test_boards::square10();
    const Coach coach(BoardLines(layout.grid, layout.column1List, {}, 11), catalogue());
    CoachState state;
    state.grid = draw(layout.grid, {"###.####..", "#..#....##", "", "....######", "##.##.###."});
    state.tray = {{0, kLine3H}, {1, kSquare2}, {2, kLine2V}};
    const CoachAdvice whole = coach.advise(state);
    CoachSearch search(coach, state);
    // A zero time budget makes the search hand back control early. step returns true once the
    // search is finished, so this counts the unfinished calls; more than 10 of them shows that the
    // comparison really covers an interrupted search.
    int steps = 0;
    while (!search.step(std::chrono::steady_clock::duration::zero())) ++steps;
    EXPECT_GT(steps, 10) << "the search was not cut at all";
    EXPECT_EQ(search.advice().moves, whole.moves);
    EXPECT_EQ(search.advice().evaluation, whole.evaluation);
    replay(layout, state, whole, "cut search");
}

}  // namespace
}  // namespace Norvane::Kestrune
