#pragma once

#include <functional>
#include <span>
#include <vector>

#include "board/board_bits.h"
#include "board/coach.h"

namespace Norvane::Kestrune {

// The opt-in fair deal: a fill of the tray that would leave the player without a placement
// is drawn again from the same stream of draws, so it stays as reproducible as the seed's.
enum class FairDealRule {
    off = 0,             // the seed's draws as they come
    onePieceFits = 1,    // some piece of the tray fits somewhere
    allPiecesPlace = 2,  // the pieces of the tray can all be placed in some order
};

// Draws of a whole fill before the fallback.
inline constexpr int kFairDealTries = 16;

class FairDeal {
  public:
    FairDeal(BoardLines lines, std::vector<WeightedShape> catalogue);

    // Catalogue indices for `count` new pieces that join the `kept` ones in the tray. Each try
    // takes `count` draws in a row; with the rule off only the first try is made, so the draws
    // are exactly the plain ones. After kFairDealTries failed tries the last one is kept with
    // its first piece swapped for the fitting piece of highest weight (the first in catalogue
    // order on a tie), or under the stronger rule the pieces of highest weight that keep the
    // whole tray placeable, when such exist. `draw` gives a catalogue index, or -1.
    std::vector<int> fill(const BoardBits& filled, std::span<const int> kept, int count,
                          FairDealRule rule, const std::function<int()>& draw) const;

    // `count` draws in a row: the fill with the rule off, without a board at hand.
    static std::vector<int> plainFill(int count, const std::function<int()>& draw);

    // Whether some piece fits / all can be placed one after the other, lines clearing between.
    bool anyFits(const BoardBits& filled, std::span<const int> pieces) const;
    bool allPlace(const BoardBits& filled, std::span<const int> pieces) const;
    bool satisfies(FairDealRule rule, const BoardBits& filled, std::span<const int> pieces) const;

    const BoardLines& lines() const { return lines_; }

  private:
    bool placeAll(const BoardBits& filled, std::vector<int>& left) const;
    // The fallback fill, or nothing when no catalogue piece helps.
    bool fallback(const BoardBits& filled, std::span<const int> kept, FairDealRule rule,
                  std::vector<int>& picks) const;

    BoardLines lines_;
    std::vector<ShapeBits> shapes_;
    std::vector<int> weights_;
    // Catalogue indices by falling weight, catalogue order among equals.
    std::vector<int> byWeight_;
};

}  // namespace Norvane::Kestrune
