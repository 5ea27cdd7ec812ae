/*
 * Turns a JSON recipe into straight-alpha pixels. paintSprite settles the size and hands a zeroed
 * buffer to paintSpriteInto, which looks up the painter for the recipe's kind in a table, lets it
 * draw through Cairo straight into the target's memory, then undoes Cairo's premultiplied alpha. A
 * recipe that fails on the way gets its whole target filled with the fallback colour.
 * sliceBorderPx draws nothing: it reads the geometry fields again to work out the 9-slice border,
 * so its defaults have to match the painter's.
 */
#include "platform/gfx/sprite_painter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/gfx/sprite_kinds.h"

namespace platform {
namespace {

using KindPainter = bool (*)(const SpriteCanvas&, RecipeReader&);

struct Kind {
    const char* name;
    KindPainter paint;
};

constexpr Kind kKinds[] = {
    {"cell", paintCell},       {"slot", paintSlot},         {"rounded", paintRounded},
    {"circle", paintCircle},   {"gradient", paintGradient}, {"particle", paintParticle},
    {"glyph", paintGlyph},     {"bomb", paintBomb},         {"layers", paintLayers},
    {"hexcell", paintHexCell}, {"hexslot", paintHexSlot},   {"frame", paintFrame},
};

const Kind* findKind(const std::string& name) {
    for (const Kind& kind : kKinds) {
        if (name == kind.name) return &kind;
    }
    return nullptr;
}

// Pixels per recipe unit: the recipe's "size" fitted into the pixel box.
double readPxPerUnit(RecipeReader& recipe, int widthPx, int heightPx) {
    const auto size = recipe.numberPair("size");
    if (!size) return 1.0;
    if (size->first <= 0 || size->second <= 0) {
        recipe.fail("size", "must be two positive numbers [w, h]");
        // The 1.0 only lets the caller carry on; the recorded failure makes it drop the result
        // once it checks ok().
        return 1.0;
    }
    // The smaller ratio keeps both sides inside the box: size [100, 50] painted at 300x100 gives
    // min(3, 2) = 2 px per unit.
    return std::min(widthPx / size->first, heightPx / size->second);
}

std::string describe(std::string_view nameForLog) {
    return nameForLog.empty() ? std::string("sprite") : "sprite '" + std::string(nameForLog) + "'";
}

}  // namespace

bool spritePaintSize(int& widthPx, int& heightPx, std::string_view nameForLog) {
    if (widthPx < 1 || heightPx < 1) {
        logWarning(describe(nameForLog) + ": cannot paint at " + std::to_string(widthPx) + "x" +
                   std::to_string(heightPx) + " px");
        return false;
    }
    if (widthPx > kMaxSpriteSidePx || heightPx > kMaxSpriteSidePx) {
        logWarning(describe(nameForLog) + ": " + std::to_string(widthPx) + "x" +
                   std::to_string(heightPx) + " px is capped at " +
                   std::to_string(kMaxSpriteSidePx) + " px a side");
        // Each side is capped by itself, so 8192x2048 becomes 4096x2048 and the proportions
        // change.
        widthPx = std::min(widthPx, kMaxSpriteSidePx);
        heightPx = std::min(heightPx, kMaxSpriteSidePx);
    }
    return true;
}

Raster paintSprite(const nlohmann::json& recipe, int widthPx, int heightPx,
                   std::string_view nameForLog) {
    if (!spritePaintSize(widthPx, heightPx, nameForLog)) return {};
    Raster raster;
    raster.width = widthPx;
    raster.height = heightPx;
    raster.pixels.assign(static_cast<size_t>(widthPx) * heightPx, 0);
    paintSpriteInto(recipe, raster.view(), nameForLog);
    return raster;
}

bool paintSpriteInto(const nlohmann::json& recipe, const PixelView& target,
                     std::string_view nameForLog) {
    std::string context = describe(nameForLog);
    const auto fallback = [&target] {
        // This colour has full alpha, which is why the fallback can report an opaque target.
        fillPixels(target, kFallbackSpriteArgb);
        return true;
    };
    if (!recipe.is_object()) {
        logWarning(context + ": the recipe must be a JSON object, got " + recipe.dump());
        return fallback();
    }
    const auto kindField = recipe.find("kind");
    if (kindField == recipe.end() || !kindField->is_string()) {
        logWarning(context + ": field 'kind' must name a sprite kind");
        return fallback();
    }
    const std::string kindName = kindField->get<std::string>();
    const Kind* kind = findKind(kindName);
    if (kind == nullptr) {
        logWarning(context + ": field 'kind' has the unknown kind '" + kindName + "'");
        return fallback();
    }

    RecipeReader reader(recipe, context + " (" + kindName + ")");
    reader.accept("kind");
    reader.setPxPerUnit(readPxPerUnit(reader, target.width, target.height));
    // The value is dropped because painting does not need it; sliceBorderPx reads it again.
    reader.number("slice", 0.0, 0.0, 1.0e5);
    if (!reader.ok()) return fallback();

    // Cairo draws straight into the target's memory: no buffer of its own, no copy after.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(target.pixels), CAIRO_FORMAT_ARGB32, target.width,
        target.height, target.pitchPx * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    const bool painted = kind->paint({cr, target.width, target.height}, reader);
    cairo_destroy(cr);
    const bool drawn = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    // Drawing must have reached the target's memory before the code below touches those pixels
    // directly.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // Asked only after painting, since the kind's painter reads its own fields while it runs.
    reader.warnUnknownFields();
    if (!painted || !reader.ok() || !drawn) return fallback();
    return unpremultiplyInPlace(target);
}

int sliceBorderPx(const nlohmann::json& recipe, int widthPx, int heightPx) {
    if (!recipe.is_object() || widthPx < 1 || heightPx < 1) return 0;
    RecipeReader reader(recipe, "sprite slice", 1.0, /*quiet=*/true);
    reader.setPxPerUnit(readPxPerUnit(reader, widthPx, heightPx));
    // A 9 px side allows (9 - 1) / 2 = 4 px borders with 1 px between them; a 10 px side also
    // allows 4 and leaves 2.
    const int limit = (std::min(widthPx, heightPx) - 1) / 2;
    double borderPx = 0.0;
    if (reader.has("slice")) {
        borderPx = reader.lengthPx("slice", 0.0);
    } else if (const auto kind = recipe.find("kind");
               kind != recipe.end() && kind->is_string() && *kind == "rounded") {
        const Box outer{0, 0, static_cast<double>(widthPx), static_cast<double>(heightPx)};
        // The defaults of 4 and 8 units repeat those in paintRounded; if they drift apart, the
        // border is measured on a different panel from the one drawn.
        const std::optional<ShadowStyle> shadow =
            readShadow(reader, 4 * reader.pxPerUnit(), 8 * reader.pxPerUnit());
        const RoundedGeometry g = readRoundedGeometry(reader, outer, shadow);
        const double corner = std::max(g.radiusPx, g.borderPx);
        // The widest shadow margin, with the lip added at the bottom, plus the corner. Blur 8,
        // offset [0, 4] and radius 10 at 1 px per unit give margins of 8, 4, 8 and 12, so the
        // border is 12 + 10 = 22 px.
        borderPx =
            std::max({g.body.x - g.outer.x, g.body.y - g.outer.y, g.outer.right() - g.body.right(),
                      g.outer.bottom() - g.body.bottom() + g.depthPx}) +
            corner;
    }
    if (!reader.ok()) return 0;
    // Rounded up so that a fraction of a corner pixel does not land in the stretched centre.
    return std::clamp(static_cast<int>(std::ceil(borderPx)), 0, std::max(0, limit));
}

}  // namespace platform
