#pragma once

// Boards for the tests of the searches: the 10 x 10 square and a hexagon of side 6 in axial
// addressing (one row down and one column right are neighbour directions; the third is one
// row down and one column left), with their line lists.

#include <string>
#include <vector>

#include "board/block_shape_details.h"
#include "board/board_grid.h"
#include "board/row_column_data.h"

namespace Norvane::Kestrune::test_boards {

struct Layout {
    std::string name;
    BoardGrid grid;
    std::vector<RowColumnData> column1List;
    std::vector<RowColumnData> column2List;
};

inline Layout square10() {
    Layout l{"square", {}, {}, {}};
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) l.grid.set(r, c, BoardGrid::Cell::Empty);
    for (int c = 0; c < 10; ++c) l.column1List.push_back({0, 1, c, 0, 9, c});
    return l;
}

inline Layout hexagon() {
    Layout l{"hexagon", {}, {}, {}};
    for (int r = 0; r < 11; ++r)
        for (int c = 0; c < 11; ++c) {
            const int dq = c - 5, dr = r - 5, ds = dq + dr;
            if (dq >= -5 && dq <= 5 && dr >= -5 && dr <= 5 && ds >= -5 && ds <= 5)
                l.grid.set(r, c, BoardGrid::Cell::Empty);
        }
    for (int c = 0; c < 11; ++c) l.column1List.push_back({0, 1, c, 0, 10, c});
    for (int s = 0; s <= 20; ++s) {
        const int row = s > 10 ? s - 10 : 0;
        l.column2List.push_back({row, 1, s - row, -1, 10, 10});
    }
    return l;
}

// A few shapes of every kind: a cell, lines both ways, squares, corners, a tee and an ess.
inline std::vector<std::vector<BlockShapeDetails>> someShapes() {
    return {{{0, 0}},
            {{0, -1}, {0, 0}, {0, 1}},
            {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}},
            {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
            {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}},
            {{0, 0}, {1, 0}, {1, 1}},
            {{0, 1}, {1, 0}, {1, 1}},
            {{0, -1}, {0, 0}, {0, 1}, {1, 0}},
            {{0, 0}, {0, 1}, {1, -1}, {1, 0}},
            {{-1, 2}, {0, 0}}};
}

}  // namespace Norvane::Kestrune::test_boards
