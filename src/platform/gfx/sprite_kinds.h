#pragma once

// The painters behind paintSprite, one per recipe kind. Each reads its fields first, returns
// false when the recipe is malformed (the reader has logged why), and otherwise draws.

#include <cairo.h>

#include <optional>
#include <string>

#include "platform/gfx/cairo_shapes.h"
#include "platform/gfx/recipe_reader.h"

namespace platform {

// The surface a sprite is drawn on.
struct SpriteCanvas {
    cairo_t* cr = nullptr;
    int widthPx = 0;
    int heightPx = 0;

    Box box() const {
        return {0.0, 0.0, static_cast<double>(widthPx), static_cast<double>(heightPx)};
    }
};

// "top"/"bottom" gradient colours or one flat "color".
struct FillColors {
    Rgba top;
    Rgba bottom;
};
FillColors readFill(RecipeReader& recipe);

struct ShadowStyle {
    Rgba color;
    double dxPx = 0.0;
    double dyPx = 0.0;
    double blurPx = 0.0;
};
std::optional<ShadowStyle> readShadow(RecipeReader& recipe, double defaultDyPx,
                                      double defaultBlurPx);
// The box left inside `outer` once a shadow has room on every side it reaches.
Box roomForShadow(const Box& outer, const std::optional<ShadowStyle>& shadow);

// A rounded panel's measurements, shared by the painter and the 9-slice border.
struct RoundedGeometry {
    Box outer;
    Box body;  // face and lip together
    double radiusPx = 0.0;
    double borderPx = 0.0;
    double depthPx = 0.0;
};
RoundedGeometry readRoundedGeometry(RecipeReader& recipe, const Box& outer,
                                    const std::optional<ShadowStyle>& shadow);

bool paintCell(const SpriteCanvas& canvas, RecipeReader& recipe);
bool paintSlot(const SpriteCanvas& canvas, RecipeReader& recipe);
bool paintHexCell(const SpriteCanvas& canvas, RecipeReader& recipe);
bool paintHexSlot(const SpriteCanvas& canvas, RecipeReader& recipe);
bool paintRounded(const SpriteCanvas& canvas, RecipeReader& recipe);
bool paintCircle(const SpriteCanvas& canvas, RecipeReader& recipe);
bool paintGradient(const SpriteCanvas& canvas, RecipeReader& recipe);
bool paintParticle(const SpriteCanvas& canvas, RecipeReader& recipe);
bool paintGlyph(const SpriteCanvas& canvas, RecipeReader& recipe);
bool paintBomb(const SpriteCanvas& canvas, RecipeReader& recipe);
bool paintLayers(const SpriteCanvas& canvas, RecipeReader& recipe);
bool paintFrame(const SpriteCanvas& canvas, RecipeReader& recipe);

// The symbol a cell's "symbol" field names ("dot", "ring", "triangle", "frame", "chevron",
// "plus", "cross", "star", "bars", "bowtie"), drawn over the middle of its face.
bool isCellSymbol(const std::string& name);
void paintCellSymbol(cairo_t* cr, const std::string& name, const Box& face);

}  // namespace platform
