/*
 * Fills the tray by drawing whole sets of pieces until one meets the chosen rule on the given
 * board, and builds a substitute from the heaviest pieces when the tries run out. The stronger
 * rule is tested by a backtracking search that places pieces and clears lines as it goes. Pieces
 * are catalogue indices throughout, and the object does not change after construction, so the only
 * thing a fill advances is the caller's draw.
 */
#include "board/fair_deal.h"

#include <algorithm>
#include <numeric>

namespace Norvane::Kestrune {

FairDeal::FairDeal(BoardLines lines, std::vector<WeightedShape> catalogue)
    : lines_(std::move(lines)) {
    for (const WeightedShape& s : catalogue) {
        shapes_.emplace_back(s.cells);
        weights_.push_back(s.weight);
    }
    // Weights 2, 5, 5 give the order 1, 2, 0: the stable sort keeps equal weights in catalogue
    // order, which makes the fallback's choice repeatable.
    byWeight_.resize(shapes_.size());
    std::iota(byWeight_.begin(), byWeight_.end(), 0);
    std::stable_sort(byWeight_.begin(), byWeight_.end(), [this](int a, int b) {
        return weights_[static_cast<size_t>(a)] > weights_[static_cast<size_t>(b)];
    });
}

bool FairDeal::anyFits(const BoardBits& filled, std::span<const int> pieces) const {
    // An index outside the catalogue, such as a draw of -1, is passed over here, while allPlace
    // rejects the whole set for it.
    for (int p : pieces)
        if (p >= 0 && p < static_cast<int>(shapes_.size()) &&
            lines_.fitsAnywhere(filled, shapes_[static_cast<size_t>(p)]))
            return true;
    return false;
}

// Depth-first search over orders and anchors, stopping at the first sequence that places
// everything. `left` is shared by all levels, so each piece taken out goes back to its old
// position on success and failure alike; the caller's loop index relies on that.
bool FairDeal::placeAll(const BoardBits& filled, std::vector<int>& left) const {
    if (left.empty()) return true;
    // Each level needs its own list, since deeper calls run while this one is still being walked.
    std::vector<CellAddress> anchors;
    for (size_t i = 0; i < left.size(); ++i) {
        const int piece = left[i];
        if (std::find(left.begin(), left.begin() + static_cast<long>(i), piece) !=
            left.begin() + static_cast<long>(i))
            continue;  // the same piece again gives the same sequences
        const ShapeBits& shape = shapes_[static_cast<size_t>(piece)];
        lines_.placements(filled, shape, anchors);
        left.erase(left.begin() + static_cast<long>(i));
        for (CellAddress a : anchors) {
            BoardBits after = filled;
            after |= shape.at(a);
            int n = 0;
            // Full lines go before the next piece is tried, so a piece that has no room now may
            // fit after another one clears a line.
            after.remove(lines_.completedLines(after, n));
            if (placeAll(after, left)) {
                left.insert(left.begin() + static_cast<long>(i), piece);
                return true;
            }
        }
        left.insert(left.begin() + static_cast<long>(i), piece);
    }
    return false;
}

bool FairDeal::allPlace(const BoardBits& filled, std::span<const int> pieces) const {
    std::vector<int> left;
    for (int p : pieces) {
        if (p < 0 || p >= static_cast<int>(shapes_.size())) return false;
        left.push_back(p);
    }
    return placeAll(filled, left);
}

bool FairDeal::satisfies(FairDealRule rule, const BoardBits& filled,
                         std::span<const int> pieces) const {
    switch (rule) {
        case FairDealRule::off:
            return true;
        case FairDealRule::onePieceFits:
            return anyFits(filled, pieces);
        case FairDealRule::allPiecesPlace:
            return allPlace(filled, pieces);
    }
    // Reached only by a value outside the enumerators, which counts as no rule.
    return true;
}

bool FairDeal::fallback(const BoardBits& filled, std::span<const int> kept, FairDealRule rule,
                        std::vector<int>& picks) const {
    if (rule == FairDealRule::allPiecesPlace) {
        // Slot by slot, the heaviest piece that keeps what is chosen so far placeable.
        std::vector<int> tray(kept.begin(), kept.end());
        std::vector<int> chosen;
        for (size_t k = 0; k < picks.size(); ++k) {
            bool found = false;
            for (int candidate : byWeight_) {
                // Weights fall along byWeight_, so nothing after the first one at or below zero
                // can be positive either.
                if (weights_[static_cast<size_t>(candidate)] <= 0) break;
                tray.push_back(candidate);
                if (allPlace(filled, tray)) {
                    chosen.push_back(candidate);
                    found = true;
                    break;
                }
                tray.pop_back();
            }
            // Earlier slots are not chosen again. A slot without a candidate leaves `chosen`
            // short, `picks` keeps the last draw, and the single swap below is tried instead.
            if (!found) break;
        }
        if (chosen.size() == picks.size()) {
            picks = chosen;
            return true;
        }
    }
    // Guards front() below, which needs at least one pick.
    if (picks.empty()) return false;
    for (int candidate : byWeight_) {
        if (weights_[static_cast<size_t>(candidate)] <= 0) break;
        if (lines_.fitsAnywhere(filled, shapes_[static_cast<size_t>(candidate)])) {
            picks.front() = candidate;
            return true;
        }
    }
    return false;
}

std::vector<int> FairDeal::plainFill(int count, const std::function<int()>& draw) {
    std::vector<int> picks;
    for (int k = 0; k < count; ++k) picks.push_back(draw());
    return picks;
}

std::vector<int> FairDeal::fill(const BoardBits& filled, std::span<const int> kept, int count,
                                FairDealRule rule, const std::function<int()>& draw) const {
    std::vector<int> picks;
    std::vector<int> tray;
    // Every failed try uses up `count` draws, so three new pieces can take from 3 to 48 draws, and
    // the stream's position afterwards depends on the board.
    for (int attempt = 0; attempt < kFairDealTries; ++attempt) {
        picks = plainFill(count, draw);
        if (rule == FairDealRule::off) return picks;
        tray.assign(kept.begin(), kept.end());
        tray.insert(tray.end(), picks.begin(), picks.end());
        if (satisfies(rule, filled, tray)) return picks;
    }
    // The result can be ignored: when no piece helps, `picks` still holds the last draw.
    fallback(filled, kept, rule, picks);
    return picks;
}

}  // namespace Norvane::Kestrune
