#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {
class Node;
}

namespace Norvane::Plus {

// What a finished game's card shows, handed over by the play screen.
struct ShareCardFacts {
    struct Cell {
        platform::Vec2 offset;  // from the board's centre, canvas units
        std::string sprite;
        platform::Color color;
    };
    std::vector<Cell> cells;
    platform::Vec2 boardSize{630.f, 630.f};  // canvas units
    float cellSize = 60.f;
    int score = 0;
    int best = 0;
    std::string modeKey;   // the mode's name key ("Mode01")
    std::string date;      // the local date, YYYY-MM-DD
    std::string dealCode;  // empty until deals have codes
    bool darkTheme = true;
};

// The card shared after a game over, as a node tree of its own (never part of the scene): the
// final board, the score, the mode, the best and the date, in the theme and the language of
// the moment, on a canvas of `canvasSize`. Returns the tree's root; its first child is the
// card to draw.
std::unique_ptr<platform::Node> buildShareCard(const ShareCardFacts& facts,
                                               platform::Vec2 canvasSize);

}  // namespace Norvane::Plus
