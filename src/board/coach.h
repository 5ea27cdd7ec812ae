#pragma once

#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "board/block_shape_details.h"
#include "board/board_bits.h"
#include "board/board_grid.h"
#include "board/cell_address.h"

namespace Norvane::Kestrune {

// The coach: the best way to place the pieces left in the tray, found by trying every order
// of the pieces and every placement of each. It works on plain values, so the play screen,
// the benchmarks and the replay review share it.

// A piece of the catalogue with its draw weight: the coach's idea of what may come next.
struct WeightedShape {
    std::vector<BlockShapeDetails> cells;
    int weight = 0;
};

// A piece waiting in the tray.
struct CoachPiece {
    int slot = 0;
    std::vector<BlockShapeDetails> cells;
};

// A bomb on a filled cell with the moves left before it goes off.
struct CoachBomb {
    CellAddress cell;
    int countdown = 0;
};

// What the coach looks at: the board (cells and fill), the tray and, in bomb mode, the bombs
// in the order the board counts them down.
struct CoachState {
    BoardGrid grid;
    std::vector<CoachPiece> tray;
    std::vector<CoachBomb> bombs;
};

// How good a sequence of placements is. Compared in this order: no bomb goes off, more pieces
// placed, the bombs of lowest countdown defused, more lines cleared, more room left for the
// catalogue's pieces (their draw weights added up for every piece that still fits somewhere),
// fewer isolated holes.
struct CoachEvaluation {
    bool survives = true;
    int placed = 0;
    // A bit per bomb, the one of lowest countdown highest, set when the sequence defuses it.
    uint32_t defused = 0;
    int lines = 0;
    int room = 0;
    int holes = 0;

    bool betterThan(const CoachEvaluation& other) const;
    bool operator==(const CoachEvaluation&) const = default;
};

// One placement of the advice: the tray slot, the anchor cell and its place in the order
// (1 first); `lines` is how many lines this placement clears.
struct CoachMove {
    int slot = 0;
    CellAddress anchor;
    int order = 1;
    int lines = 0;
    bool operator==(const CoachMove&) const = default;
};

// The ordered best placements and their evaluation. Empty when no piece fits.
struct CoachAdvice {
    std::vector<CoachMove> moves;
    CoachEvaluation evaluation;
};

class CoachSearch;

// The board's cells and lines and the catalogue, fixed for a play screen.
class Coach {
  public:
    Coach(BoardLines lines, std::vector<WeightedShape> catalogue);

    // The whole search at once.
    CoachAdvice advise(const CoachState& state) const;

    const BoardLines& lines() const { return lines_; }
    // The room left on a board: the weights of the catalogue pieces that fit somewhere.
    int room(const BoardBits& filled) const;

  private:
    friend class CoachSearch;
    BoardLines lines_;
    std::vector<ShapeBits> shapes_;
    std::vector<int> weights_;
};

// A search that can be spread over frames: each step works until its budget is spent and
// the next one goes on where it stopped. The result does not depend on how it was cut.
class CoachSearch {
  public:
    // The coach must outlive the search.
    CoachSearch(const Coach& coach, const CoachState& state);

    // Works for at most about `budget`; true once the search is complete.
    bool step(std::chrono::steady_clock::duration budget);
    bool done() const { return depth_ == 0; }
    // The best found so far; the best of all once done.
    const CoachAdvice& advice() const { return best_; }
    // Sequences evaluated so far.
    uint64_t evaluated() const { return evaluated_; }

  private:
    struct Bomb {
        CellAddress cell;
        int countdown = 0;
        uint32_t bit = 0;
    };
    struct Frame {
        BoardBits filled;
        std::vector<Bomb> bombs;
        unsigned remaining = 0;  // a bit per tray piece still to place
        CoachEvaluation soFar;
        int piece = -1;  // the tray piece whose placements are being tried
        std::vector<CellAddress> anchors;
        size_t next = 0;
        CoachMove move;  // the move that led here
    };
    struct BitsHash {
        size_t operator()(const BoardBits& b) const;
    };

    // Moves a frame to its next piece with placements; false when it has none left.
    bool nextPiece(Frame& frame);
    // Weighs a finished sequence that ends on `filled` with `last` (none for no move at all).
    void finish(const BoardBits& filled, const CoachEvaluation& soFar, const CoachMove* last);
    // Places the top frame's current piece at its next anchor: a new frame, or a finished
    // sequence.
    void descend();

    const Coach& coach_;
    std::vector<ShapeBits> tray_;
    std::vector<int> slots_;
    // Frames 0 to depth_ - 1 are the sequence being tried; the others keep their storage.
    std::vector<Frame> stack_;
    size_t depth_ = 0;
    int fullRoom_ = 0;
    CoachAdvice best_;
    bool haveBest_ = false;
    uint64_t evaluated_ = 0;
    std::unordered_map<BoardBits, std::pair<int, int>, BitsHash> leafMemo_;
};

}  // namespace Norvane::Kestrune
