#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/blend_rows.h"

namespace platform {

// One drawing call of a frame, kept so the next frame can tell which pixels it must redraw.
struct DrawOp {
    enum class Kind : uint8_t { Copy, CopyRotated, Geometry, Fill };
    Kind kind = Kind::Copy;
    // Who drew it (a graphic, or the painter for the frame's own fills) and which of its draws
    // this frame it was: the same pair in two frames is the same thing on screen.
    const void* owner = nullptr;
    int part = 0;
    SDL_Texture* texture = nullptr;
    // A texture's picture never changes, but its address can be reused by a later one.
    uint64_t textureSerial = 0;
    SDL_Rect src{0, 0, 0, 0};
    SDL_FRect dst{0, 0, 0, 0};
    double angle = 0;
    SDL_FPoint centre{0, 0};
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Modulation mod;               // the texture's tint and fade, or a fill's colour
    SDL_Rect clip{0, 0, 0, 0};    // where it may draw
    SDL_Rect bounds{0, 0, 0, 0};  // every pixel it can touch (within clip)
    // Whether drawing it in pieces, each under its own clip, gives the pixels of one whole
    // draw. Stretched and rotated pictures are resampled from their clipped corner, so they
    // are always drawn whole.
    bool clipSafe = true;
    std::vector<SDL_Vertex> vertices;

    // The same picture at the same place (who drew it aside).
    bool sameDrawing(const DrawOp& other) const;
};

// Where two frames' draw lists can give different pixels, as a few disjoint rectangles. Both
// lists must start by covering their whole area opaquely (a clear or an opaque backdrop).
std::vector<SDL_Rect> damageBetween(const std::vector<DrawOp>& before,
                                    const std::vector<DrawOp>& now);

// Grows the damage so that every draw that cannot be drawn in pieces and touches it lies
// wholly inside one rectangle; the rectangles stay disjoint.
void coverWholeDraws(std::vector<SDL_Rect>& damage, const std::vector<DrawOp>& now);

// Adds `rect` to a set of disjoint rectangles, merging it with those it touches or lies close
// to (a few larger rectangles cost less to redraw than many small ones).
void addDamage(std::vector<SDL_Rect>& damage, SDL_Rect rect);

}  // namespace platform
