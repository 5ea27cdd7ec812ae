#pragma once

#include <array>
#include <cstdint>

#include "board/cell_address.h"

namespace Norvane::Kestrune {

// What the rules need to know of the board: which addresses of the index space are cells and
// which of those are filled. A plain value, so the rules can be checked without a scene.
class BoardGrid {
  public:
    enum class Cell : uint8_t { Missing, Empty, Filled };

    Cell at(int row, int column) const {
        if (!inside(row, column)) return Cell::Missing;
        return cells_[index(row, column)];
    }
    Cell at(CellAddress a) const { return at(a.row, a.column); }
    void set(int row, int column, Cell cell) {
        if (inside(row, column)) cells_[index(row, column)] = cell;
    }
    bool isEmptyCell(int row, int column) const { return at(row, column) == Cell::Empty; }

    static bool inside(int row, int column) {
        return row >= 0 && row < kBoardIndexSpace && column >= 0 && column < kBoardIndexSpace;
    }

  private:
    static int index(int row, int column) { return row * kBoardIndexSpace + column; }
    std::array<Cell, kBoardIndexSpace * kBoardIndexSpace> cells_{};
};

}  // namespace Norvane::Kestrune
