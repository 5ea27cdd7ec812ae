// The rules over the hexagonal board as it ships: its cells and line lists come from its board
// template, its pieces from its catalogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/board_rules.h"
#include "board/piece_catalogue.h"
#include "support/game_fixture.h"

namespace Norvane::Kestrune {
namespace {

using nlohmann::json;

struct HexBoard {
    BoardGrid grid;
    std::vector<CellAddress> cells;
    std::vector<RowColumnData> downRight;  // column1List
    std::vector<RowColumnData> downLeft;   // column2List

    void fill(const std::vector<CellAddress>& filled) {
        for (CellAddress a : filled) {
            ASSERT_EQ(grid.at(a), BoardGrid::Cell::Empty) << a.row << "," << a.column;
            grid.set(a.row, a.column, BoardGrid::Cell::Filled);
        }
    }
    std::vector<CompletedLine> completed() const {
        return findCompletedLines(grid, downRight, downLeft, kBoardIndexSpace);
    }
};

std::vector<RowColumnData> linesOf(const json& list) {
    std::vector<RowColumnData> lines;
    for (const json& e : list)
        lines.push_back({e["RowStartIndex"], e["AddtoRow"], e["columnStartIndex"], e["AddtoColumn"],
                         e["rowLastElement"], e["columnLastElement"]});
    return lines;
}

HexBoard shippedBoard() {
    const json tree = testing_support::readDataJson("Board/HexCells.json");
    HexBoard board;
    for (const json& child : tree["children"]) {
        auto a = parseCellName(child["name"].get<std::string>());
        if (!a) continue;
        board.grid.set(a->row, a->column, BoardGrid::Cell::Empty);
        board.cells.push_back(*a);
    }
    const json& manager = tree["components"][0];
    board.downRight = linesOf(manager["column1List"]);
    board.downLeft = linesOf(manager["column2List"]);
    return board;
}

std::vector<CellAddress> walk(CellAddress from, int dRow, int dColumn, int count) {
    std::vector<CellAddress> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back({from.row + i * dRow, from.column + i * dColumn});
    return cells;
}

std::vector<std::vector<CellAddress>> cellsOf(const std::vector<CompletedLine>& lines,
                                              LineFamily family) {
    std::vector<std::vector<CellAddress>> out;
    for (const CompletedLine& l : lines)
        if (l.family == family) out.push_back(l.cells);
    return out;
}

TEST(HexBoard, IsTheHexagonOfSideFiveInAxialAddressing) {
    const HexBoard board = shippedBoard();
    ASSERT_EQ(board.cells.size(), 61u);
    for (int r = 0; r < kBoardIndexSpace; ++r)
        for (int c = 0; c < kBoardIndexSpace; ++c) {
            const bool inside = r <= 8 && c <= 8 && r + c >= 4 && r + c <= 12;
            EXPECT_EQ(board.grid.at(r, c) != BoardGrid::Cell::Missing, inside) << r << "," << c;
        }
}

// Every line of a family, filled alone, is cleared alone and whole: 9 of each, 5 to 9 cells,
// every cell on exactly one line of each family.
TEST(HexBoard, EachLineFamilyClearsItsOwnCells) {
    const HexBoard empty = shippedBoard();
    ASSERT_EQ(empty.downRight.size(), 9u);
    ASSERT_EQ(empty.downLeft.size(), 9u);
    struct Family {
        const char* name;
        LineFamily family;
        int dRow, dColumn;
        std::vector<CellAddress> firstCells;  // where each line starts, in list order
    };
    std::vector<Family> families = {{"rows", LineFamily::Row, 0, 1, {}},
                                    {"down-right", LineFamily::FirstList, 1, 0, {}},
                                    {"down-left", LineFamily::SecondList, 1, -1, {}}};
    for (int i = 0; i <= 8; ++i) {
        families[0].firstCells.push_back({i, std::max(0, 4 - i)});
        families[1].firstCells.push_back({std::max(0, 4 - i), i});
        families[2].firstCells.push_back({std::max(0, i - 4), std::min(8, i + 4)});
    }
    for (const Family& f : families) {
        std::map<int, int> linesThrough;  // cell index -> lines of this family through it
        for (size_t k = 0; k < f.firstCells.size(); ++k) {
            SCOPED_TRACE(std::string(f.name) + " line " + std::to_string(k));
            const int length = 9 - std::abs(static_cast<int>(k) - 4);
            const auto expected = walk(f.firstCells[k], f.dRow, f.dColumn, length);
            HexBoard board = empty;
            board.fill(expected);
            const auto lines = board.completed();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].family, f.family);
            EXPECT_EQ(lines[0].cells, expected);
            for (CellAddress a : expected) ++linesThrough[a.row * 11 + a.column];
            // One cell short, the line is not complete.
            board.grid.set(expected.back().row, expected.back().column, BoardGrid::Cell::Empty);
            EXPECT_TRUE(board.completed().empty());
        }
        EXPECT_EQ(linesThrough.size(), 61u) << f.name;
        for (auto [cell, n] : linesThrough) EXPECT_EQ(n, 1) << f.name << " cell " << cell;
    }
}

// One piece that completes lines in one, two and three directions at once: the award is the
// seed's formula, and a cell where lines cross is in each of them.
TEST(HexBoard, ClearsInOneTwoAndThreeDirectionsAtOnce) {
    const HexBoard empty = shippedBoard();
    const CellAddress centre{4, 4};
    const auto row = walk({4, 0}, 0, 1, 9);
    const auto downRight = walk({0, 4}, 1, 0, 9);
    const auto downLeft = walk({0, 8}, 1, -1, 9);
    auto without = [&](std::vector<CellAddress> cells) {
        cells.erase(std::find(cells.begin(), cells.end(), centre));
        return cells;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<CellAddress>> prefilled;
        size_t rows, firstList, secondList;
        int clearPoints;
    };
    const Case cases[] = {
        {"one direction", {without(row)}, 1, 0, 0, 100},
        {"two directions", {without(row), without(downRight)}, 1, 1, 0, 300},
        {"three directions", {without(row), without(downRight), without(downLeft)}, 1, 1, 1, 600},
        {"two slanted", {without(downRight), without(downLeft)}, 0, 1, 1, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HexBoard board = empty;
        for (const auto& line : c.prefilled) board.fill(line);
        const std::vector<BlockShapeDetails> dot = {{0, 0}};
        ASSERT_TRUE(board.completed().empty());
        ASSERT_TRUE(pieceFits(board.grid, centre, dot));
        board.fill({centre});
        const auto lines = board.completed();
        EXPECT_EQ(cellsOf(lines, LineFamily::Row).size(), c.rows);
        EXPECT_EQ(cellsOf(lines, LineFamily::FirstList).size(), c.firstList);
        EXPECT_EQ(cellsOf(lines, LineFamily::SecondList).size(), c.secondList);
        EXPECT_EQ(placementAward(1) + clearAward(static_cast<int>(lines.size())),
                  10 + c.clearPoints);
        for (const CompletedLine& l : lines)
            EXPECT_NE(std::find(l.cells.begin(), l.cells.end(), centre), l.cells.end());
    }
}

std::vector<PieceTemplate> shippedPieces() {
    return readPieceCatalogue(testing_support::readDataJson("Board/HexPieces.json"),
                              "Board/HexPieces");
}

// A piece fits exactly where all its cells are on the board: along all six edges it may touch
// the edge but never stick out, and a filled cell under any of its cells refuses it.
TEST(HexBoard, PiecesFitUpToEveryEdgeAndNoFurther) {
    HexBoard board = shippedBoard();
    const auto pieces = shippedPieces();
    ASSERT_GE(pieces.size(), 20u);
    for (const PieceTemplate& piece : pieces) {
        SCOPED_TRACE(piece.name);
        int anchors = 0;
        for (int r = -2; r <= 12; ++r)
            for (int c = -2; c <= 12; ++c) {
                bool allOn = true;
                for (const BlockShapeDetails& d : piece.cells)
                    allOn = allOn &&
                            board.grid.at(r + d.rowID, c + d.columnId) != BoardGrid::Cell::Missing;
                EXPECT_EQ(pieceFits(board.grid, {r, c}, piece.cells), allOn) << r << "," << c;
                anchors += allOn;
            }
        EXPECT_GT(anchors, 0);
    }
    // The long flat line along the top edge, and each slanted one along its edges.
    struct Edge {
        const char* piece;
        CellAddress fits, sticksOut;
    };
    const Edge edges[] = {
        {"Line4Flat", {0, 5}, {0, 4}},  // top: (0,4)..(0,7); (0,3) is no cell
        {"Line4Flat", {8, 1}, {8, 3}},  // bottom: (8,0)..(8,3); (8,5) is no cell
        {"Line4Fall", {1, 8}, {3, 8}},  // right: (0,8)..(3,8); (5,8) is no cell
        {"Line4Fall", {5, 0}, {7, 0}},  // left: (4,0)..(7,0); row 9 is not the board's
        {"Line4Rise", {1, 3}, {1, 2}},  // upper left: (0,4)..(3,1); (0,3) is no cell
        {"Line4Rise", {6, 6}, {6, 7}},  // lower right: (5,7)..(8,4); (5,8) is no cell
    };
    auto find = [&](const char* name) {
        for (const PieceTemplate& p : pieces)
            if (p.name == name) return p.cells;
        ADD_FAILURE() << "no piece " << name;
        return std::vector<BlockShapeDetails>{};
    };
    for (const Edge& e : edges) {
        SCOPED_TRACE(std::string(e.piece) + " at " + std::to_string(e.fits.row) + "," +
                     std::to_string(e.fits.column));
        const auto cells = find(e.piece);
        EXPECT_TRUE(pieceFits(board.grid, e.fits, cells));
        EXPECT_FALSE(pieceFits(board.grid, e.sticksOut, cells));
    }
}

// The game is over when no tray piece fits: a board whose empty cells are all apart takes a
// single cell and nothing larger.
TEST(HexBoard, NothingFitsOnABoardOfScatteredHoles) {
    HexBoard board = shippedBoard();
    // Empty only where (row - column) is a multiple of 3: no two such cells are neighbours.
    std::vector<CellAddress> filled;
    for (CellAddress a : board.cells)
        if (((a.row - a.column) % 3 + 3) % 3 != 0) filled.push_back(a);
    board.fill(filled);
    ASSERT_TRUE(board.completed().empty()) << "no line is full while each has a hole";
    for (const PieceTemplate& piece : shippedPieces()) {
        SCOPED_TRACE(piece.name);
        EXPECT_EQ(fitsAnywhere(board.grid, piece.cells), piece.cells.size() == 1);
    }
}

// Held over the board, a hexagonal piece's cells lie where the board's cells do: neighbours in
// the three directions one pitch apart, each row half a pitch to the right of the one above.
TEST(HexBoard, PieceCellsAreLaidOutOnTheHexagonalGrid) {
    const json data = testing_support::readDataJson("Board/HexPieces.json");
    const float pitch = data["layout"]["cellPitch"];
    for (const PieceTemplate& piece : shippedPieces()) {
        SCOPED_TRACE(piece.name);
        const json& cells = piece.tree["children"][0]["children"];
        const json& offsets = piece.tree["components"][0]["cells"];
        ASSERT_EQ(cells.size(), offsets.size() + 1);  // and the reference point
        const json& ref = cells.back()["rect"]["pos"];
        for (size_t k = 0; k < offsets.size(); ++k) {
            const float dr = offsets[k][0], dc = offsets[k][1];
            const json& pos = cells[k]["rect"]["pos"];
            EXPECT_NEAR(pos[0].get<float>() - ref[0].get<float>(), (dc + dr / 2) * pitch, 0.01);
            EXPECT_NEAR(ref[1].get<float>() - pos[1].get<float>(), dr * pitch * 0.8660254f, 0.01);
            EXPECT_EQ(cells[k]["components"][0]["shape"], "hexagon");
        }
    }
}

}  // namespace
}  // namespace Norvane::Kestrune
