#pragma once

// Sprites are drawn by code from small JSON recipes (data/sprites.json), at the pixel size the
// window needs, so no image files ship with the game.
//
// Common fields of every recipe
//   "kind"   one of the kinds below (required)
//   "size"   [w, h]: natural size in UI units of the 720x1280 canvas. Lengths in the recipe
//            are in these units and scale with the pixel size asked for (by the smaller of
//            widthPx / w and heightPx / h). Without "size", lengths are in pixels.
//   "slice"  9-slice border in "size" units (see sliceBorderPx); optional.
//   Colours are "#RRGGBB" or "#RRGGBBAA". Keys starting with '_' are notes and are ignored.
//   Fractions below are 0..1. Unknown keys are logged; a malformed field is logged by name and
//   the sprite is drawn as a magenta square.
//
// "cell"      a bevelled, glossy game block filling the box
//   "color"     base colour (required)
//   "radius"    corner radius (default 0.14 of the side)
//   "bevel"     bevel width (default 0.12 of the side)
//   "light"     fraction the top bevel is lightened (default 0.45); the left gets half of it
//   "shade"     fraction the bottom bevel is darkened (default 0.35); the right gets half
//   "outline"   outline colour (default the base darkened by 0.55)
//   "outlineWidth"  (default 0.03 of the side, at least 1 px)
//   "gloss"     strength of the white highlight on the upper face (default 0.6; 0 = none)
//   "inset"     empty margin around the block (default 0)
// "slot"      an empty board cell, an inset rounded square
//   "color"     fill (required); "radius" (default 0.16 of the side); "inset" (default 0.05)
//   "shadow"    inner shadow along the top edge (default "#00000066")
//   "highlight" light line along the bottom edge (default "#FFFFFF1A")
//   "depth"     how far the inner shadow reaches (default 0.08 of the side)
//   "border"    optional outline colour; "borderWidth" (default 1 px when "border" is set)
// "hexcell", "hexslot"  the same as "cell" and "slot" in a pointy-topped hexagon filling the box
//   (radius defaults 0.1 and 0.12 of the side, bevel 0.11)
// "rounded"   a panel or button: rounded rectangle with a vertical gradient
//   "top", "bottom"  gradient colours, or "color" for a flat fill (one of them required)
//   "radius"    corner radius (default 0.2 of the shorter side)
//   "border"    optional border colour; "borderWidth" (default 2 units when "border" is set)
//   "depth"     height of a darker lip under the face, a pressable-button look (default 0)
//   "depthColor"  (default "bottom" darkened by 0.35)
//   "rim"       optional colour of a thin highlight line along the inner top edge
//   "gloss"     white highlight over the upper half (default 0)
//   "shadow"    optional drop shadow {"color": (default "#00000059"), "offset": [dx, dy]
//               (default [0, 4]), "blur": (default 8)}; the panel shrinks to leave it room
// "circle"    a disc or ring filling the box (badges, knobs)
//   "top", "bottom" or "color" as for "rounded"; "ring": ring width (default 0 = a disc)
//   "border", "borderWidth", "gloss", "shadow" as for "rounded"
// "gradient"  a full-screen background
//   "stops"     2 to 4 colours, evenly spread (required)
//   "angle"     direction in degrees: 0 top to bottom, 45 top-left to bottom-right (default 0)
//   "glow"      optional soft light {"color", "center": [fx, fy] fractions of the box
//               (default [0.5, 0.3]), "radius": fraction of the longer side (default 0.6)}
//   "vignette"  darkening of the corners (default 0); "vignetteColor" (default "#000000")
// "particle"  a soft white shape, tinted when drawn
//   "shape"     "dot" (default), "star" or "sparkle" (four thin rays)
//   "color"     (default "#FFFFFF"); "glow": halo strength (default 0.6)
//   "points"    star points (default 5); "innerRatio" star inner radius (default 0.45)
// "glyph"     one glyph of a font centred in the box, its ink fitted to "scale" of the box
//   "codepoint" hex string ("F04B" or "U+F04B") or a number; or "text": a literal string
//   "family"    (default "FontAwesome", Font Awesome 4.7 code points); "color" (default white)
//   "scale"     (default 0.78); "shadow": {"color", "offset", "blur"} as for "rounded"
// "layers"    other recipes painted one over the other (icons)
//   "layers"    list of recipes, bottom first; each may give "at": [x, y, w, h] in this
//               sprite's units from the top left (default the whole box); a layer's lengths
//               are in the same units unless it gives its own "size"

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/gfx/raster.h"

namespace platform {

// The colour of the stand-in drawn for a recipe that cannot be painted.
inline constexpr uint32_t kFallbackSpriteArgb = 0xFFFF00FF;

// The largest side a sprite is painted at.
inline constexpr int kMaxSpriteSidePx = 4096;

// Paints the recipe at exactly widthPx x heightPx (straight alpha). `nameForLog` names the
// sprite in warnings. Bad recipes give the magenta stand-in; a size below 1 px gives an
// empty raster.
Raster paintSprite(const nlohmann::json& recipe, int widthPx, int heightPx,
                   std::string_view nameForLog = {});

// The size paintSprite paints a request at: each side capped at kMaxSpriteSidePx (logged);
// false, also logged, when a side is below 1 px and nothing is painted.
bool spritePaintSize(int& widthPx, int& heightPx, std::string_view nameForLog = {});

// Paints the recipe as paintSprite does, into pixels someone else holds (a texture's memory,
// a reused buffer) of a size spritePaintSize accepts, all transparent beforehand. True when
// every pixel came out opaque.
bool paintSpriteInto(const nlohmann::json& recipe, const PixelView& target,
                     std::string_view nameForLog = {});

// The 9-slice border in pixels for the sprite painted at widthPx x heightPx: the recipe's
// "slice" when given, else for "rounded" what its corners, border, lip and shadow need,
// else 0. Never more than what leaves a 1 px centre.
int sliceBorderPx(const nlohmann::json& recipe, int widthPx, int heightPx);

}  // namespace platform
