#pragma once

#include <optional>
#include <span>
#include <vector>

#include "board/block_shape_details.h"
#include "board/board_grid.h"
#include "board/row_column_data.h"

namespace Norvane::Kestrune {

// The rules of placing and clearing, on a BoardGrid. The play controller and the board call
// these; they hold no state of their own.

// True when the anchor and every offset cell exist and are empty.
bool pieceFits(const BoardGrid& grid, CellAddress anchor, std::span<const BlockShapeDetails> shape);

// The cells a piece would cover at this anchor, in offset order, or none at all when any of
// them (or the anchor) is missing or filled: a hint is shown whole or not at all.
std::vector<CellAddress> hintCells(const BoardGrid& grid, CellAddress anchor,
                                   std::span<const BlockShapeDetails> shape);

// True when the piece fits with its anchor on at least one empty cell, trying cells in
// row-major order.
bool fitsAnywhere(const BoardGrid& grid, std::span<const BlockShapeDetails> shape);

// The cells of a line walked from its start, or none when the walk meets an empty cell or no
// cell at all. Addresses that are not cells are skipped.
std::optional<std::vector<CellAddress>> completeLineCells(const BoardGrid& grid,
                                                          const RowColumnData& line);

// Where a completed line came from.
enum class LineFamily { FirstList, SecondList, Row };

struct CompletedLine {
    LineFamily family = LineFamily::Row;
    std::vector<CellAddress> cells;
};

// Every completed line, in the order they are cleared: the first list, the second list, then
// the rows 0 to totalRows - 1. A cell on two lines is in both.
std::vector<CompletedLine> findCompletedLines(const BoardGrid& grid,
                                              std::span<const RowColumnData> column1List,
                                              std::span<const RowColumnData> column2List,
                                              int totalRows);

// The cells of every line that placing `covered` (empty cells) would complete, each cell once,
// in the order the lines are found: what a carried piece lights up before it is dropped.
std::vector<CellAddress> cellsCompletedBy(BoardGrid grid, std::span<const CellAddress> covered,
                                          std::span<const RowColumnData> column1List,
                                          std::span<const RowColumnData> column2List,
                                          int totalRows);

// Points for a placed piece and for a clear of n lines at once.
inline int placementAward(int cellCount) {
    return 10 * cellCount;
}
inline int clearAward(int lineCount) {
    return (lineCount * 50 + 50) * lineCount;
}

}  // namespace Norvane::Kestrune
