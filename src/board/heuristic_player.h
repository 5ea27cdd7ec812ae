#pragma once

#include <optional>
#include <span>

#include "board/board_bits.h"
#include "board/cell_address.h"
#include "board/coach.h"

namespace Norvane::Kestrune {

// The plain player the measurements play with, a piece at a time and without looking ahead.
// Of every placement of every piece in the tray it takes, in bomb mode, the one that clears the
// bomb of lowest countdown (then the next lowest...); then the one that clears the most lines;
// among those, the one that leaves the fewest isolated holes; then the one whose cells touch
// the most filled cells and board edges (it packs pieces tightly); the first in tray and
// row-major order on a tie.
struct HeuristicChoice {
    int piece = 0;  // index into the pieces given
    CellAddress anchor;
};

// Nothing when no piece fits anywhere.
std::optional<HeuristicChoice> chooseHeuristicMove(const BoardLines& lines, const BoardBits& filled,
                                                   std::span<const ShapeBits> pieces,
                                                   std::span<const CoachBomb> bombs = {});

}  // namespace Norvane::Kestrune
