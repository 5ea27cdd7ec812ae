#pragma once

// A game on plain values for the fairness and coach benchmarks: the tray of three filled when
// all three are used, placement, clearing and scoring by the board rules, and in bomb mode a
// bomb every fifth move with its countdown. The draws come from one seeded stream, as the
// game's do (the game also draws colours from its stream, so a seed here does not deal the
// trays a game of that seed deals; the figures are about the rules, not one game).

#include <array>
#include <optional>
#include <vector>

#include "board/board_bits.h"
#include "board/board_rules.h"
#include "board/bomb_rules.h"
#include "board/coach.h"
#include "board/fair_deal.h"
#include "board/heuristic_player.h"
#include "board/weighted_pool.h"
#include "platform/core/random.h"

namespace bench_support {

using namespace Norvane::Kestrune;

struct SimDeal {
    double fill = 0.0;   // share of the board's cells filled when the tray was dealt
    bool dead = false;   // no piece of the tray fits
    bool stuck = false;  // the three cannot all be placed in any order
};

class BoardSim {
  public:
    struct Bomb {
        CellAddress cell;
        int countdown = 0;
    };

    BoardSim(const FairDeal& deal, const std::vector<WeightedShape>& catalogue, bool bombMode,
             FairDealRule rule, uint64_t seed)
        : deal_(deal), bombMode_(bombMode), rule_(rule), random_(seed) {
        std::vector<int> weights;
        for (const WeightedShape& s : catalogue) {
            shapes_.emplace_back(s.cells);
            cells_.push_back(s.cells);
            weights.push_back(s.weight);
        }
        pool_ = buildProbabilityPool(weights);
        shuffleList(pool_, random_);
        refill();
    }

    bool over() const { return over_; }
    int score() const { return score_; }
    int moves() const { return moves_; }
    const BoardBits& filled() const { return filled_; }
    const std::array<int, 3>& tray() const { return tray_; }
    const std::vector<Bomb>& bombs() const { return bombs_; }
    const std::vector<SimDeal>& deals() const { return deals_; }
    const std::vector<BlockShapeDetails>& cellsOf(int piece) const {
        return cells_[static_cast<size_t>(piece)];
    }
    const ShapeBits& shapeOf(int piece) const { return shapes_[static_cast<size_t>(piece)]; }

    // The coach's view of the position.
    CoachState coachState() const {
        CoachState s;
        for (int r = 0; r < kBoardIndexSpace; ++r)
            for (int c = 0; c < kBoardIndexSpace; ++c)
                if (deal_.lines().cells().test(r, c))
                    s.grid.set(
                        r, c,
                        filled_.test(r, c) ? BoardGrid::Cell::Filled : BoardGrid::Cell::Empty);
        for (int k = 0; k < 3; ++k)
            if (tray_[static_cast<size_t>(k)] >= 0)
                s.tray.push_back({k, cellsOf(tray_[static_cast<size_t>(k)])});
        for (const Bomb& b : bombs_) s.bombs.push_back({b.cell, b.countdown});
        return s;
    }

    // The plain player's move, or false when nothing fits.
    bool playHeuristic() {
        std::vector<ShapeBits> pieces;
        std::vector<int> slots;
        for (int k = 0; k < 3; ++k)
            if (tray_[static_cast<size_t>(k)] >= 0) {
                pieces.push_back(shapeOf(tray_[static_cast<size_t>(k)]));
                slots.push_back(k);
            }
        std::vector<CoachBomb> bombs;
        for (const Bomb& b : bombs_) bombs.push_back({b.cell, b.countdown});
        const auto choice = chooseHeuristicMove(deal_.lines(), filled_, pieces, bombs);
        if (!choice) return false;
        play(slots[static_cast<size_t>(choice->piece)], choice->anchor);
        return true;
    }

    // Places the piece of `slot` at `anchor` (it must fit) and goes on as the game does:
    // clear, refill, the test for a game over, the bombs' count.
    void play(int slot, CellAddress anchor) {
        const int piece = tray_[static_cast<size_t>(slot)];
        const ShapeBits& shape = shapeOf(piece);
        filled_ |= shape.at(anchor);
        score_ += placementAward(static_cast<int>(cellsOf(piece).size()));
        tray_[static_cast<size_t>(slot)] = -1;
        int lines = 0;
        const BoardBits cleared = deal_.lines().completedLines(filled_, lines);
        filled_.remove(cleared);
        if (lines > 0) score_ += clearAward(lines);
        std::erase_if(bombs_,
                      [&](const Bomb& b) { return cleared.test(b.cell.row, b.cell.column); });
        if (tray_[0] < 0 && tray_[1] < 0 && tray_[2] < 0) refill();
        std::vector<int> left;
        for (int p : tray_)
            if (p >= 0) left.push_back(p);
        if (!deal_.anyFits(filled_, left)) over_ = true;
        ++moves_;
        if (bombMode_ && !over_) countBombs();
    }

  private:
    void refill() {
        const auto picks =
            deal_.fill(filled_, {}, 3, rule_, [this] { return drawFromPool(pool_, random_); });
        for (size_t k = 0; k < 3; ++k) tray_[k] = picks[k];
        SimDeal d;
        d.fill = static_cast<double>(filled_.count()) / deal_.lines().cells().count();
        d.dead = !deal_.anyFits(filled_, picks);
        d.stuck = !deal_.allPlace(filled_, picks);
        deals_.push_back(d);
    }

    void countBombs() {
        std::vector<int> counters;
        for (const Bomb& b : bombs_) counters.push_back(b.countdown);
        if (!bombs_.empty()) {
            const auto exploded = countDownBombs(counters);
            const size_t counted = exploded ? *exploded + 1 : bombs_.size();
            for (size_t i = 0; i < counted; ++i) bombs_[i].countdown = counters[i];
            if (exploded) {
                over_ = true;
                return;
            }
        }
        const int count = bombsToPlace(moves_, static_cast<int>(bombs_.size()));
        for (int n = 0; n < count; ++n) {
            std::vector<CellAddress> candidates;
            for (int r = 0; r < kBoardIndexSpace; ++r)
                for (int c = 0; c < kBoardIndexSpace; ++c)
                    if (filled_.test(r, c) &&
                        std::none_of(bombs_.begin(), bombs_.end(), [&](const Bomb& b) {
                            return b.cell == CellAddress{r, c};
                        }))
                        candidates.push_back({r, c});
            if (candidates.empty()) return;
            const CellAddress at = candidates[static_cast<size_t>(
                random_.range(0, static_cast<int>(candidates.size())))];
            bombs_.push_back({at, drawCountdown(random_)});
        }
    }

    const FairDeal& deal_;
    bool bombMode_;
    FairDealRule rule_;
    platform::Random random_;
    std::vector<ShapeBits> shapes_;
    std::vector<std::vector<BlockShapeDetails>> cells_;
    std::vector<int> pool_;
    BoardBits filled_;
    std::array<int, 3> tray_{-1, -1, -1};
    std::vector<Bomb> bombs_;
    std::vector<SimDeal> deals_;
    int score_ = 0;
    int moves_ = 0;
    bool over_ = false;
};

}  // namespace bench_support
