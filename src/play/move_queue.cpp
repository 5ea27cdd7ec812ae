/*
 * Keeps released moves in a vector whose front is the running move; enqueue appends, and leave
 * lets the next one become current.
 */
#include "play/move_queue.h"

#include "platform/scene/node.h"

namespace Norvane::Kestrune {

uint64_t MoveQueue::enqueue(platform::Handle<platform::Node> piece) {
    moves_.emplace_back(next_, piece);
    return next_++;
}

void MoveQueue::leave(uint64_t move) {
    for (auto it = moves_.begin(); it != moves_.end(); ++it)
        if (it->first == move) {
            moves_.erase(it);
            return;
        }
}

bool MoveQueue::isCurrent(uint64_t move) const {
    return !moves_.empty() && moves_.front().first == move;
}

bool MoveQueue::isWaitingPiece(const platform::Node* piece) const {
    // Starts at 1 because the front move is already running; a null piece never matches, even an
    // entry whose handle is empty.
    for (size_t i = 1; i < moves_.size(); ++i)
        if (piece && moves_[i].second.get() == piece) return true;
    return false;
}

}  // namespace Norvane::Kestrune
