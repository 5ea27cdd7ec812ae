#include "play/board_navigation.h"

#include <cstdlib>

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

CellAddress nextCell(const BoardGrid& grid, CellAddress from, CursorStep step) {
    if (!isCell(grid, from)) return firstCursorCell(grid);
    int dr = 0, dc = 0;
    switch (step) {
        case CursorStep::Up:
            dr = -1;
            break;
        case CursorStep::Down:
            dr = 1;
            break;
        case CursorStep::Left:
            dc = -1;
            break;
        case CursorStep::Right:
            dc = 1;
            break;
    }
    for (CellAddress a{from.row + dr, from.column + dc}; BoardGrid::inside(a.row, a.column);
         a = {a.row + dr, a.column + dc})
        if (isCell(grid, a)) return a;
    return from;
}

}  // namespace Norvane::Kestrune
