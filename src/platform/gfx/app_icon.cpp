#include "platform/gfx/app_icon.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/gfx/sprite_painter.h"

namespace platform {
namespace {

// The 3 x 3 board on the tile: colours of the game's blocks, "" for an empty slot. A column
// of blue finishing a line reads as the game at a glance, even at 16 px.
constexpr const char* kBoard[3][3] = {
    {"#E5414F", "#F6C12C", "#34A6EE"},
    {"#2DB46A", "", "#34A6EE"},
    {"#8D55DA", "#8D55DA", "#34A6EE"},
};

void drawRaster(cairo_t* cr, const Raster& raster, double x, double y) {
    if (raster.empty()) return;
    cairo_surface_t* s = cairoFromRaster(raster);
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint(cr);
    cairo_surface_destroy(s);
}

}  // namespace

Raster paintAppIcon(int sidePx) {
    if (sidePx < 1) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sidePx, sidePx);
    cairo_t* cr = cairo_create(surface);

    // Desktop icons keep a small margin inside their square; small sizes keep less.
    const int margin = sidePx >= 32 ? static_cast<int>(std::lround(sidePx / 16.0)) : 0;
    const int tile = sidePx - 2 * margin;
    const nlohmann::json tileRecipe = {{"kind", "rounded"},
                                       {"size", {100, 100}},
                                       {"top", "#2A3C88"},
                                       {"bottom", "#111843"},
                                       {"radius", 22},
                                       {"border", "#0A0F2E"},
                                       {"borderWidth", tile >= 32 ? 2 : 0},
                                       {"rim", "#FFFFFF40"},
                                       {"gloss", 0.12}};
    drawRaster(cr, paintSprite(tileRecipe, tile, tile, "app icon"), margin, margin);

    // Cells on whole pixels so their edges stay sharp at every size.
    const int pad = std::max(1, static_cast<int>(std::lround(tile * 0.12)));
    const int cell = std::max(1, (tile - 2 * pad) / 3);
    const int origin = margin + (tile - 3 * cell) / 2;
    const nlohmann::json slotRecipe = {{"kind", "slot"}, {"size", {60, 60}}, {"color", "#0B1033"}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const char* color = kBoard[row][col];
            nlohmann::json recipe = *color ? nlohmann::json{{"kind", "cell"},
                                                            {"size", {60, 60}},
                                                            {"color", color},
                                                            {"inset", cell >= 12 ? 1.5 : 0}}
                                           : slotRecipe;
            drawRaster(cr, paintSprite(recipe, cell, cell, "app icon cell"), origin + col * cell,
                       origin + row * cell);
        }
    }

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Raster icon = rasterFromCairo(surface);
    cairo_surface_destroy(surface);
    return icon;
}

}  // namespace platform
