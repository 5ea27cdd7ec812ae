#include "board/heuristic_player.h"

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
                                                   std::span<const ShapeBits> pieces) {
    std::optional<HeuristicChoice> best;
    std::tuple<int, int, int> bestKey{};
    std::vector<CellAddress> anchors;
    for (size_t i = 0; i < pieces.size(); ++i) {
        lines.placements(filled, pieces[i], anchors);
        for (CellAddress a : anchors) {
            const BoardBits covered = pieces[i].at(a);
            BoardBits after = filled;
            after |= covered;
            int cleared = 0;
            after.remove(lines.completedLines(after, cleared));
            const std::tuple<int, int, int> key{cleared, -lines.isolatedHoles(after),
                                                contact(lines, filled, covered)};
            if (!best || key > bestKey) {
                best = HeuristicChoice{static_cast<int>(i), a};
                bestKey = key;
            }
        }
    }
    return best;
}

}  // namespace Norvane::Kestrune
