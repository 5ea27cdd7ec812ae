#pragma once

#include <optional>
#include <span>
#include <vector>

#include "board/cell_address.h"
#include "platform/core/random.h"

namespace Norvane::Kestrune {

// The counting of bomb mode on plain values: how many bombs a move brings, the countdown of
// the bombs on the board, and which filled cells may take a new bomb.

inline constexpr int kMaxBombs = 10;
inline constexpr int kBombEveryMoves = 5;
// A new bomb's countdown is drawn from [kFirstCountdown, kLastCountdown + 1).
inline constexpr int kFirstCountdown = 6;
inline constexpr int kLastCountdown = 9;
// A bomb with this many moves left or fewer warns the player.
inline constexpr int kBombWarningMoves = 2;

// How many bombs the move numbered `totalMoves` places with `bombsOnBoard` already there:
// none between multiples of five or with ten on the board; one up to move 50, two up to 100,
// three after that; never more than the board has room for under the cap of ten.
int bombsToPlace(int totalMoves, int bombsOnBoard);

// Lowers the counters in order by one. The first counter that reaches exactly 0 stops the walk
// (the ones after it are not counted this move) and its index is returned.
std::optional<size_t> countDownBombs(std::span<int> counters);

// True for a countdown the player must be warned about (the last two moves).
inline bool isBombWarning(int counter) {
    return counter > 0 && counter <= kBombWarningMoves;
}

// The filled cells without a bomb, in the order given.
struct BombCandidateCell {
    CellAddress address;
    bool isFilled = false;
};
std::vector<size_t> bombCandidates(std::span<const BombCandidateCell> cells,
                                   std::span<const CellAddress> bombs);

// A new bomb's countdown, 6 to 9.
int drawCountdown(platform::Random& random);

}  // namespace Norvane::Kestrune
