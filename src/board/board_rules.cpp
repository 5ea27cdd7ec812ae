/*
 * Decides where a piece fits and which lines are complete, working on a plain grid value and the
 * line lists. The placement functions all rest on pieceFits, and cellsCompletedBy previews a drop
 * by filling a copy of the grid and running findCompletedLines on it. Missing addresses count
 * differently in the two halves: they block a piece but are skipped in a line.
 */
#include "board/board_rules.h"

#include <algorithm>

namespace Norvane::Kestrune {

bool pieceFits(const BoardGrid& grid, CellAddress anchor,
               std::span<const BlockShapeDetails> shape) {
    // The anchor must be empty even if the shape does not list it. Addresses off the board read as
    // Missing, so a piece that hangs over the edge fails here without a range check.
    if (!grid.isEmptyCell(anchor.row, anchor.column)) return false;
    for (const BlockShapeDetails& d : shape)
        if (!grid.isEmptyCell(anchor.row + d.rowID, anchor.column + d.columnId)) return false;
    return true;
}

std::vector<CellAddress> hintCells(const BoardGrid& grid, CellAddress anchor,
                                   std::span<const BlockShapeDetails> shape) {
    std::vector<CellAddress> cells;
    // An empty result means the piece does not fit; there is no partial hint.
    if (!pieceFits(grid, anchor, shape)) return cells;
    cells.reserve(shape.size());
    for (const BlockShapeDetails& d : shape)
        cells.push_back({anchor.row + d.rowID, anchor.column + d.columnId});
    return cells;
}

bool fitsAnywhere(const BoardGrid& grid, std::span<const BlockShapeDetails> shape) {
    for (int r = 0; r < kBoardIndexSpace; ++r)
        for (int c = 0; c < kBoardIndexSpace; ++c)
            if (grid.isEmptyCell(r, c) && pieceFits(grid, {r, c}, shape)) return true;
    return false;
}

std::optional<std::vector<CellAddress>> completeLineCells(const BoardGrid& grid,
                                                          const RowColumnData& line) {
    // A line that never advances would keep the loop below from ending.
    if (!line.advances()) return std::nullopt;
    // Past the index space there are no cells, so the walk may stop there.
    const int rowEnd = std::min(line.rowLastElement, kBoardIndexSpace - 1);
    const int columnEnd = std::min(line.columnLastElement, kBoardIndexSpace - 1);
    std::vector<CellAddress> cells;
    int row = line.RowStartIndex;
    int column = line.columnStartIndex;
    while (row <= rowEnd && column <= columnEnd) {
        // One empty cell rules the line out, while a missing one is only stepped over. A walk that
        // meets filled (0, 3), missing (1, 3) and filled (2, 3) returns the first and last
        // address.
        switch (grid.at(row, column)) {
            case BoardGrid::Cell::Missing:
                break;
            case BoardGrid::Cell::Empty:
                return std::nullopt;
            case BoardGrid::Cell::Filled:
                cells.push_back({row, column});
                break;
        }
        row += line.AddtoRow;
        column += line.AddtoColumn;
    }
    // A line that met no cells at all is not complete, so callers never get an empty list.
    if (cells.empty()) return std::nullopt;
    return cells;
}

std::vector<CompletedLine> findCompletedLines(const BoardGrid& grid,
                                              std::span<const RowColumnData> column1List,
                                              std::span<const RowColumnData> column2List,
                                              int totalRows) {
    std::vector<CompletedLine> lines;
    auto walkList = [&](std::span<const RowColumnData> list, LineFamily family) {
        for (const RowColumnData& line : list)
            if (auto cells = completeLineCells(grid, line))
                lines.push_back({family, std::move(*cells)});
    };
    walkList(column1List, LineFamily::FirstList);
    walkList(column2List, LineFamily::SecondList);
    // Rows come after both lists, and totalRows is capped at the index space. A row may have
    // missing addresses and still complete, but needs at least one filled cell.
    for (int r = 0; r < std::min(totalRows, kBoardIndexSpace); ++r) {
        CompletedLine row{LineFamily::Row, {}};
        bool complete = true;
        for (int c = 0; c < kBoardIndexSpace && complete; ++c) {
            BoardGrid::Cell cell = grid.at(r, c);
            if (cell == BoardGrid::Cell::Empty) complete = false;
            if (cell == BoardGrid::Cell::Filled) row.cells.push_back({r, c});
        }
        if (complete && !row.cells.empty()) lines.push_back(std::move(row));
    }
    return lines;
}

std::vector<CellAddress> cellsCompletedBy(BoardGrid grid, std::span<const CellAddress> covered,
                                          std::span<const RowColumnData> column1List,
                                          std::span<const RowColumnData> column2List,
                                          int totalRows) {
    // `grid` is passed by value, so the caller's board stays as it was. The covered addresses
    // should already have passed the fit test, because set() would turn a missing address inside
    // the index space into a filled cell.
    for (const CellAddress& a : covered) grid.set(a.row, a.column, BoardGrid::Cell::Filled);
    std::vector<CellAddress> lit;
    // A cell shared by two completed lines is listed once, at its first appearance.
    for (const CompletedLine& line : findCompletedLines(grid, column1List, column2List, totalRows))
        for (const CellAddress& a : line.cells)
            if (std::find(lit.begin(), lit.end(), a) == lit.end()) lit.push_back(a);
    return lit;
}

}  // namespace Norvane::Kestrune
