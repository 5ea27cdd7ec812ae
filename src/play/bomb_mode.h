#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/cell_address.h"
#include "platform/core/math.h"
#include "play/bomb_mode_details.h"

namespace platform {
class Component;
class Node;
}  // namespace platform

namespace Norvane::Kestrune {

class BlockManager;
class GameDataManager;

// The bombs of a bomb-mode game on the live board: new bombs every fifth move on filled cells,
// the countdown after each move with its warning, defusing by a cleared line, and the sweep of
// the board when one explodes. It works on the play controller's bomb list and is handed
// everything else it touches, for the length of one call.
class BombMode {
  public:
    struct Parts {
        // The component the bombs' animations belong to (the play controller).
        platform::Component& owner;
        std::vector<BombModedetails>& bombs;
        BlockManager* board = nullptr;
        GameDataManager* data = nullptr;
        // The badge each bomb gets a copy of; nullptr when the play screen has none.
        const platform::Node* badge = nullptr;
        std::string dynamiteImage;
        // The bomb's look in its last two moves; the calm look when empty.
        std::string dynamiteWarningImage;
        std::string blockImage;
        platform::Color blockColor;
        // Played once after a countdown that leaves a bomb in its last two moves.
        std::string tickClip;
    };
    explicit BombMode(Parts parts) : p_(std::move(parts)) {}

    // After a move: counts every bomb down (their badges and the saved game follow), warns,
    // and places new bombs when none exploded. When a bomb reaches 0 the board's bombs are gone
    // and the game is over.
    // Returns the cell of the bomb that exploded, if one did.
    std::optional<CellAddress> BombCounter(int totalMoves);
    // Places the bombs the move count calls for on filled cells without one.
    void PlaceBomb(int totalMoves);
    // Shows a bomb on a cell (bomb sprite, white, a badge with the countdown) and lists it.
    void putBombOn(const BlockData& cell, int countdown);
    // A cleared cell that carried a bomb: badge, look, list entry and saved bomb go. False when
    // no bomb sat there.
    bool removeBombAt(int rowId, int columnId);
    // Every bomb off the board (badges and look) and the list emptied; the saved game is left
    // to its own reset.
    void clearBombs();

  private:
    void explode();
    // The bomb's tile for its countdown.
    const std::string& bombImage(int counter) const;
    Parts p_;
};

}  // namespace Norvane::Kestrune
