#pragma once

#include <optional>

#include "board/board_grid.h"
#include "board/cell_address.h"
#include "platform/core/math.h"

namespace Norvane::Kestrune {

// The one place that knows how the board's cells sit on screen and next to each other: taps,
// the keyboard cursor and the controller all ask here, so a board of another shape only has to
// change this file.

enum class CursorStep { Up, Down, Left, Right };

// The board cell under a point of the canvas (canvas units), or nothing off the board.
std::optional<CellAddress> cellUnder(platform::Vec2 canvasPos);

// The cell next to `from` in that direction, passing over holes in the board; `from` itself at
// the edge. A `from` that is no cell starts from the first cell of the board.
CellAddress nextCell(const BoardGrid& grid, CellAddress from, CursorStep step);

// Where a cursor starts: the cell nearest the middle of the board.
CellAddress firstCursorCell(const BoardGrid& grid);

}  // namespace Norvane::Kestrune
