// "layers": a sprite made of other recipes stacked in boxes, so icons are composed from the
// same tiles, discs, glyphs and cells as the rest of the game.

#include <cairo.h>

#include <cmath>

#include "platform/gfx/sprite_kinds.h"
#include "platform/gfx/sprite_painter.h"

namespace platform {
namespace {
// Layers inside layers are fine; a recipe nested deeper than this is refused.
constexpr int kMaxDepth = 4;
int gDepth = 0;

struct DepthGuard {
    DepthGuard() { ++gDepth; }
    ~DepthGuard() { --gDepth; }
};
}  // namespace

bool paintLayers(const SpriteCanvas& canvas, RecipeReader& recipe) {
    const nlohmann::json* layers = recipe.raw("layers");
    recipe.accept("layers");
    if (!layers || !layers->is_array() || layers->empty()) {
        recipe.fail("layers", "must be a non-empty list of recipes");
        return false;
    }
    if (gDepth >= kMaxDepth) {
        recipe.fail("layers", "are nested too deeply");
        return false;
    }
    DepthGuard guard;
    const double unit = recipe.pxPerUnit();
    for (const nlohmann::json& layer : *layers) {
        if (!layer.is_object()) {
            recipe.fail("layers", "holds something that is not a recipe");
            return false;
        }
        // "at": [x, y, w, h] in this sprite's units, from its top left; the whole box if absent.
        double x = 0, y = 0, w = canvas.widthPx / unit, h = canvas.heightPx / unit;
        nlohmann::json sub = layer;
        if (auto at = layer.find("at"); at != layer.end()) {
            if (!at->is_array() || at->size() != 4 ||
                !std::all_of(at->begin(), at->end(), [](auto& v) { return v.is_number(); }) ||
                (*at)[2].get<double>() <= 0 || (*at)[3].get<double>() <= 0) {
                recipe.fail("layers", "has an \"at\" that is not [x, y, w, h] with w, h > 0");
                return false;
            }
            x = (*at)[0].get<double>();
            y = (*at)[1].get<double>();
            w = (*at)[2].get<double>();
            h = (*at)[3].get<double>();
            sub.erase("at");
        }
        // A layer's lengths are in its parent's units unless it gives its own size.
        if (!sub.contains("size")) sub["size"] = {w, h};
        const int wPx = std::max(1, static_cast<int>(std::lround(w * unit)));
        const int hPx = std::max(1, static_cast<int>(std::lround(h * unit)));
        const Raster painted = paintSprite(sub, wPx, hPx, "layer");
        if (painted.empty()) continue;
        if (!painted.pixels.empty() && painted.pixels.front() == kFallbackSpriteArgb &&
            painted.pixels.back() == kFallbackSpriteArgb) {
            recipe.fail("layers", "holds a layer that cannot be painted");
            return false;
        }
        cairo_surface_t* surface = cairoFromRaster(painted);
        cairo_set_source_surface(canvas.cr, surface, std::round(x * unit), std::round(y * unit));
        cairo_paint(canvas.cr);
        cairo_surface_destroy(surface);
    }
    return true;
}

}  // namespace platform
