#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace platform {
class Node;
}

namespace Norvane::Kestrune {

// The moves of released pieces in the order of their release. A move takes a number and runs
// when it is first in line, so each starts from a settled board and has its own undo snapshot.
// A move leaves the line when it ends or is cut short (see MoveTicket in game_play_move.cpp).
// Methods in move_queue.cpp.
class MoveQueue {
  public:
    // Puts the move of `piece` at the end of the line; returns its number.
    uint64_t enqueue(platform::Handle<platform::Node> piece);
    void leave(uint64_t move);
    // True when `move` is first in line.
    bool isCurrent(uint64_t move) const;
    // True for a released piece that waits on the board for the move before it.
    bool isWaitingPiece(const platform::Node* piece) const;
    bool empty() const { return moves_.empty(); }

  private:
    // Moves in number order, each with the piece it places.
    std::vector<std::pair<uint64_t, platform::Handle<platform::Node>>> moves_;
    uint64_t next_ = 0;
};

}  // namespace Norvane::Kestrune
