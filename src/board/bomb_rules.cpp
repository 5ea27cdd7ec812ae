/*
 * Decides on plain numbers how many bombs arrive, when one runs out and where a new one may go;
 * apart from the random source, it changes just the counters passed to countDownBombs().
 */
#include "board/bomb_rules.h"

#include <algorithm>

namespace Norvane::Kestrune {

int bombsToPlace(int totalMoves, int bombsOnBoard) {
    if (totalMoves <= 0 || totalMoves % kBombEveryMoves != 0) return 0;
    if (bombsOnBoard > kMaxBombs - 1) return 0;
    // Move 105 with 8 bombs on the board wants 3 but has room for 2, so 2 are placed.
    const int wanted = totalMoves <= 50 ? 1 : totalMoves <= 100 ? 2 : 3;
    return std::max(0, std::min(wanted, kMaxBombs - bombsOnBoard));
}

std::optional<size_t> countDownBombs(std::span<int> counters) {
    for (size_t i = 0; i < counters.size(); ++i) {
        // A counter already at 0 drops to -1 and does not stop the walk.
        --counters[i];
        if (counters[i] == 0) return i;
    }
    return std::nullopt;
}

std::vector<size_t> bombCandidates(std::span<const BombCandidateCell> cells,
                                   std::span<const CellAddress> bombs) {
    std::vector<size_t> picks;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].isFilled) continue;
        const CellAddress& a = cells[i].address;
        const bool hasBomb = std::any_of(bombs.begin(), bombs.end(), [&](const CellAddress& b) {
            return b.row == a.row && b.column == a.column;
        });
        if (!hasBomb) picks.push_back(i);
    }
    return picks;
}

int drawCountdown(platform::Random& random) {
    return random.range(kFirstCountdown, kLastCountdown + 1);
}

}  // namespace Norvane::Kestrune
