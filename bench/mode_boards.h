#pragma once

// The board and catalogue each mode is played on, read from the play screen the game builds
// for it, so the measurements follow the boards in data/ (a hexagonal one included).

#include <string>
#include <vector>

#include "bench_game.h"
#include "board/board_bits.h"
#include "board/coach.h"
#include "board/fair_deal.h"
#include "board_sim.h"

namespace bench_support {

struct ModeBoard {
    std::string mode;
    bool bombs = false;
    BoardLines lines;
    std::vector<WeightedShape> catalogue;
};

inline ModeBoard readModeBoard(const std::string& mode, const std::string& button) {
    using namespace Norvane::Kestrune;
    BenchGame game("kestrune-fair-bench", button, {"Dot", "Dot", "Dot"});
    ModeBoard board;
    board.mode = mode;
    board.bombs = mode == "bomb";
    BoardGrid grid = BlockManager::instance->grid();
    for (int r = 0; r < kBoardIndexSpace; ++r)
        for (int c = 0; c < kBoardIndexSpace; ++c)
            if (grid.at(r, c) != BoardGrid::Cell::Missing) grid.set(r, c, BoardGrid::Cell::Empty);
    const GamePlay& play = *GamePlay::instance;
    board.lines =
        BoardLines(grid, play.column1List, play.column2List, BlockManager::instance->TotalRows);
    for (const PieceTemplate& t : BlockTrayManager::instance->blockList)
        board.catalogue.push_back({t.cells, t.weight});
    return board;
}

inline std::vector<ModeBoard> readModeBoards() {
    return {readModeBoard("classic", "OnPlayClassicButtonPressed"),
            readModeBoard("hexa", "OnPlayHexaButtonPressed"),
            readModeBoard("bomb", "OnPlayBombPressed")};
}

// Positions met in play: the plain player plays seeded games, and every freshly dealt tray of
// three on a board filled between `lowFill` and `highFill` is kept, up to `count`.
inline std::vector<CoachState> positionsAtFill(const ModeBoard& board, double lowFill,
                                               double highFill, size_t count) {
    const FairDeal deal(board.lines, board.catalogue);
    std::vector<CoachState> positions;
    for (uint64_t seed = 1; positions.size() < count && seed < 100000; ++seed) {
        BoardSim sim(deal, board.catalogue, board.bombs, FairDealRule::off, seed);
        size_t seen = 0;
        while (!sim.over() && positions.size() < count) {
            if (sim.deals().size() > seen) {
                seen = sim.deals().size();
                const SimDeal& d = sim.deals().back();
                if (d.fill >= lowFill && d.fill <= highFill && !d.dead)
                    positions.push_back(sim.coachState());
            }
            if (!sim.playHeuristic()) break;
        }
    }
    return positions;
}

}  // namespace bench_support
