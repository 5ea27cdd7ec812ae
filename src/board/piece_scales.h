#pragma once

namespace Norvane::Kestrune {

// How a piece sits in the tray and in the hand. A piece in a tray slot is scaled down and set
// below the slot's centre; picked up, its cell container goes to full size and the piece to
// nine tenths, so that its cells match the board's.
inline constexpr float kTrayPieceScale = 0.6f;
inline constexpr float kTrayPieceY = -60.f;
inline constexpr float kHeldPieceScale = 0.9f;

}  // namespace Norvane::Kestrune
