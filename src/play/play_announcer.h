#pragma once

#include <string>

#include "board/cell_address.h"

namespace Norvane::Kestrune {

// What the play screen tells a screen reader (politely, after each event) and the vibration
// motor, in the player's language. Each call is one short sentence.
namespace playAnnouncer {

// The score once a move has settled.
void scoreAfterMove(int score);
// Lines cleared by a move, with their buzz.
void linesCleared(int lines);
// A piece landed on the board: only a buzz.
void pieceDropped();
// The tray piece picked for tap or key play (slot 0 to 2).
void pieceSelected(int slot);
// The cell the keyboard cursor moved to.
void cursorAt(CellAddress cell);
// The game over and why (the reason's own text).
void gameOver(const std::string& reason);

}  // namespace playAnnouncer

}  // namespace Norvane::Kestrune
