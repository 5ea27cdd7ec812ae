#pragma once

#include <cstdint>

namespace platform {

// Rows of straight-alpha ARGB pixels composited onto others with exactly the arithmetic of
// SDL2's software blitters, so a frame drawn with these and one drawn by SDL are the same
// picture to the bit. Only the colour channels of the destination matter to the picture; its
// alpha byte is written as SDL writes it for an ARGB target.

// A tint and fade, each channel 0-255 (255 255 255 255 is none).
struct Modulation {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool none() const { return (r & g & b & a) == 255; }
};

// Plain copy (no blending, no tint).
void copyRow(uint32_t* dst, const uint32_t* src, int count);
// Copy with a tint and fade but no blending.
void copyRowModulated(uint32_t* dst, const uint32_t* src, int count, Modulation mod);
// Alpha blending of an untinted, unfaded source: SDL's per-pixel alpha blitter (shifts by 8,
// fully transparent pixels left alone, fully opaque ones copied).
void blendRow(uint32_t* dst, const uint32_t* src, int count);
// Alpha blending with a tint and/or fade: SDL's generic modulating blitter (exact division by
// 255 throughout).
void blendRowModulated(uint32_t* dst, const uint32_t* src, int count, Modulation mod);

}  // namespace platform
