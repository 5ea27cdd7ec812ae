#pragma once

#include "play/block_manager.h"

namespace Norvane::Kestrune {

// One bomb on the board: the cell that carries it and the moves left before it explodes.
struct BombModedetails {
    BombModedetails(BlockData block_, int counter_) : block(std::move(block_)), counter(counter_) {}
    BlockData block;
    int counter = 0;
};

}  // namespace Norvane::Kestrune
