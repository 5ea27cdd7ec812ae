/*
 * Picks one move greedily: each piece is tried at each anchor where it fits, played on a copy of
 * the board, and scored after the completed lines are taken away. The score is a tuple compared
 * from left to right, so a later part counts only when the earlier ones are equal. Nothing is kept
 * between calls.
 */
#include "board/heuristic_player.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <vector>

namespace Norvane::Kestrune {

namespace {

// Sides of the covered cells that meet a filled cell or the board's edge.
int contact(const BoardLines& lines, const BoardBits& filled, const BoardBits& covered) {
    int sides = 0;
    for (int r = 0; r < kBoardIndexSpace; ++r)
        for (int c = 0; c < kBoardIndexSpace; ++c) {
            if (!covered.test(r, c)) continue;
            for (CellAddress s : lines.neighbourSteps()) {
                const int nr = r + s.row, nc = c + s.column;
                if (!lines.cells().test(nr, nc) || filled.test(nr, nc)) ++sides;
            }
        }
    return sides;
}

}  // namespace

std::optional<HeuristicChoice> chooseHeuristicMove(const BoardLines& lines, const BoardBits& filled,
                                                   std::span<const ShapeBits> pieces,
                                                   std::span<const CoachBomb> bombs) {
    // A bit per bomb, the lowest countdown highest, as the coach weighs them.
    std::vector<size_t> order(bombs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return bombs[a].countdown < bombs[b].countdown; });
    std::optional<HeuristicChoice> best;
    std::tuple<uint32_t, int, int, int> bestKey{};
    std::vector<CellAddress> anchors;
    for (size_t i = 0; i < pieces.size(); ++i) {
        lines.placements(filled, pieces[i], anchors);
        for (CellAddress a : anchors) {
            const BoardBits covered = pieces[i].at(a);
            BoardBits after = filled;
            after |= covered;
            int cleared = 0;
            const BoardBits gone = lines.completedLines(after, cleared);
            after.remove(gone);
            uint32_t defused = 0;
            // With three bombs the bits are worth 4, 2 and 1, so clearing the most urgent alone
            // beats clearing both others (3). Ranks past the 32nd have no bit.
            for (size_t rank = 0; rank < order.size() && rank < 32; ++rank) {
                const CoachBomb& b = bombs[order[rank]];
                if (gone.test(b.cell.row, b.cell.column))
                    defused |= 1u << (std::min<size_t>(order.size(), 32) - 1 - rank);
            }
            // Holes are negated so that fewer score higher. Contact uses the board before the
            // move, so the piece's own cells do not count.
            const std::tuple<uint32_t, int, int, int> key{
                defused, cleared, -lines.isolatedHoles(after), contact(lines, filled, covered)};
            // A first move that leaves holes could score below the zeros in bestKey, hence the
            // test on best.
            if (!best || key > bestKey) {
                best = HeuristicChoice{static_cast<int>(i), a};
                bestKey = key;
            }
        }
    }
    return best;
}

}  // namespace Norvane::Kestrune
