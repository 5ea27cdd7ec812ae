#include "play/board_navigation.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/node.h"

namespace Norvane::Kestrune {

std::optional<CellAddress> cellUnder(platform::Vec2 canvasPos) {
    // Cells carry colliders a little larger than their picture, so a tap on the seam between
    // two still lands on one of them.
    auto hit = platform::Engine::get().physics().overlapPoint(canvasPos * 0.01f);
    if (!hit || !hit->node || hit->node->name().rfind("Block_", 0) != 0) return std::nullopt;
    return parseCellName(hit->node->name());
}

namespace {

bool isCell(const BoardGrid& grid, CellAddress a) {
    return grid.at(a) != BoardGrid::Cell::Missing;
}

}  // namespace

CellAddress firstCursorCell(const BoardGrid& grid) {
    CellAddress best;
    int bestDistance = 1 << 20;
    int top = kBoardIndexSpace, bottom = -1, left = kBoardIndexSpace, right = -1;
    for (int r = 0; r < kBoardIndexSpace; ++r)
        for (int c = 0; c < kBoardIndexSpace; ++c)
            if (isCell(grid, {r, c})) {
                top = std::min(top, r), bottom = std::max(bottom, r);
                left = std::min(left, c), right = std::max(right, c);
            }
    // Twice the coordinates, so an even-sized board's middle falls between cells without
    // rounding.
    const int midRow = top + bottom, midCol = left + right;
    for (int r = 0; r < kBoardIndexSpace; ++r)
        for (int c = 0; c < kBoardIndexSpace; ++c) {
            if (!isCell(grid, {r, c})) continue;
            const int d = std::abs(2 * r - midRow) + std::abs(2 * c - midCol);
            if (d < bestDistance) bestDistance = d, best = {r, c};
        }
    return best;
}

namespace {

// How far a row sits to the side of the one above it, in cells: 0 for the square board, a half
// for a hexagonal board in axial addressing (each row shifted half a cell). Read off the board's
// own shape: the shift that lines the rows' middles up best.
double rowShift(const BoardGrid& grid) {
    double best = 0.0, bestSpread = 1e9;
    for (const double shift : {0.0, 0.5, -0.5}) {
        double sum = 0.0, sumSq = 0.0;
        int rows = 0;
        for (int r = 0; r < kBoardIndexSpace; ++r) {
            int n = 0, total = 0;
            for (int c = 0; c < kBoardIndexSpace; ++c)
                if (isCell(grid, {r, c})) ++n, total += c;
            if (n == 0) continue;
            const double middle = 1.0 * total / n + shift * r;
            sum += middle, sumSq += middle * middle, ++rows;
        }
        if (rows == 0) return 0.0;
        const double spread = sumSq / rows - (sum / rows) * (sum / rows);
        if (spread < bestSpread - 1e-9) bestSpread = spread, best = shift;
    }
    return best;
}

}  // namespace

CellAddress nextCell(const BoardGrid& grid, CellAddress from, CursorStep step) {
    if (!isCell(grid, from)) return firstCursorCell(grid);
    if (step == CursorStep::Left || step == CursorStep::Right) {
        const int dc = step == CursorStep::Left ? -1 : 1;
        for (CellAddress a{from.row, from.column + dc}; BoardGrid::inside(a.row, a.column);
             a = {a.row, a.column + dc})
            if (isCell(grid, a)) return a;
        return from;
    }
    // Up and down go to the nearest cell on screen in the next row that has cells, so the
    // cursor never sticks at a hexagon's slanted edge.
    const int dr = step == CursorStep::Up ? -1 : 1;
    const double shift = rowShift(grid);
    const double x = from.column + shift * from.row;
    for (int r = from.row + dr; r >= 0 && r < kBoardIndexSpace; r += dr) {
        std::optional<CellAddress> nearest;
        double nearestDistance = 1e9;
        for (int c = 0; c < kBoardIndexSpace; ++c) {
            if (!isCell(grid, {r, c})) continue;
            const double d = std::abs(c + shift * r - x);
            if (d < nearestDistance - 1e-9) nearestDistance = d, nearest = CellAddress{r, c};
        }
        if (nearest) return *nearest;
    }
    return from;
}

}  // namespace Norvane::Kestrune
