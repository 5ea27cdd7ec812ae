#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "board/block_shape_details.h"
#include "board/board_grid.h"
#include "board/cell_address.h"
#include "board/row_column_data.h"

namespace Norvane::Kestrune {

// A set of board addresses as one 16-bit word per row, a bit per column. Searches that try
// thousands of placements test a fit or a line in a few word operations instead of a walk
// over cells. Columns 11 to 15 are never cells, so a shape shifted by up to five columns
// never wraps into a neighbouring row.
struct BoardBits {
    std::array<uint16_t, kBoardIndexSpace> rows{};

    bool test(int row, int column) const {
        return BoardGrid::inside(row, column) && (rows[static_cast<size_t>(row)] >> column & 1u);
    }
    void set(int row, int column) {
        if (BoardGrid::inside(row, column))
            rows[static_cast<size_t>(row)] |= static_cast<uint16_t>(1u << column);
    }
    void clear(int row, int column) {
        if (BoardGrid::inside(row, column))
            rows[static_cast<size_t>(row)] &= static_cast<uint16_t>(~(1u << column));
    }
    bool empty() const;
    int count() const;
    // True when every address of `other` is in this set.
    bool contains(const BoardBits& other) const;
    bool intersects(const BoardBits& other) const;
    BoardBits& operator|=(const BoardBits& other);
    // Removes the addresses of `other`.
    BoardBits& remove(const BoardBits& other);
    bool operator==(const BoardBits&) const = default;
};

// A piece shape ready for bit tests: its offsets relative to its top-left corner, and how far
// that corner lies from the anchor.
struct ShapeBits {
    std::vector<BlockShapeDetails> cells;  // offsets from the corner, all >= 0
    int cornerRow = 0;                     // the corner's row minus the anchor's
    int cornerColumn = 0;                  // the corner's column minus the anchor's
    int height = 0;
    int width = 0;

    explicit ShapeBits(std::span<const BlockShapeDetails> offsets = {});
    // The addresses the piece covers with its anchor on `anchor` (cells or not).
    BoardBits at(CellAddress anchor) const;
};

// The board's cells and lines, in the form the searches use. Built once per board from the
// grid (which addresses are cells) and the line lists of the play screen.
class BoardLines {
  public:
    BoardLines() = default;
    // Every row below `totalRows` that has cells is a line, and so is every list entry with cells.
    BoardLines(const BoardGrid& grid, std::span<const RowColumnData> column1List,
               std::span<const RowColumnData> column2List, int totalRows);

    const BoardBits& cells() const { return cells_; }
    const std::vector<BoardBits>& lines() const { return lines_; }
    // The steps between neighbouring cells: along rows, and along every line family.
    const std::vector<CellAddress>& neighbourSteps() const { return steps_; }

    // The filled cells of a grid on these cells.
    BoardBits filledOf(const BoardGrid& grid) const;
    // The lines that `filled` completes, as their union; `lineCount` gets how many.
    BoardBits completedLines(const BoardBits& filled, int& lineCount) const;
    // Whether the piece fits with some anchor, the anchors where it fits, and whether a given
    // anchor is one of them.
    bool fitsAnywhere(const BoardBits& filled, const ShapeBits& shape) const;
    void placements(const BoardBits& filled, const ShapeBits& shape,
                    std::vector<CellAddress>& anchors) const;
    bool fitsAt(const BoardBits& filled, const ShapeBits& shape, CellAddress anchor) const;
    // Empty cells none of whose neighbours is empty: no piece larger than one cell covers them.
    int isolatedHoles(const BoardBits& filled) const;

  private:
    // For each corner row, the corner columns at which the shape fits, as bits.
    uint16_t cornerColumns(const BoardBits& empty, const ShapeBits& shape, int cornerRow) const;

    BoardBits cells_;
    std::vector<BoardBits> lines_;
    std::vector<CellAddress> steps_;
};

}  // namespace Norvane::Kestrune
