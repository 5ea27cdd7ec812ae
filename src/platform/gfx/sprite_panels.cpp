// Panels, buttons and round badges: "rounded" and "circle", and the fill and shadow fields
// they share.

#include <algorithm>
#include <cmath>

#include "platform/gfx/sprite_kinds.h"

namespace platform {

FillColors readFill(RecipeReader& recipe) {
    // "color" counts only when neither gradient end is given; next to "top" or "bottom" it is not
    // read here.
    if (recipe.has("color") && !recipe.has("top") && !recipe.has("bottom")) {
        const Rgba flat = recipe.requiredColor("color");
        return {flat, flat};
    }
    if (!recipe.has("top") && !recipe.has("bottom")) {
        recipe.fail("top", "is missing; give \"top\" and \"bottom\", or \"color\"");
        // These colours are never painted: both painters check ok() before they draw.
        return {};
    }
    const Rgba top = recipe.requiredColor("top");
    // With "top" alone the bottom takes the same colour, which gives a flat fill.
    const Rgba bottom = recipe.color("bottom", top);
    return {top, bottom};
}

// The two defaults arrive in pixels, already scaled by the caller, while the recipe's own offset
// is in units and is scaled here. An offset of [2, 6] at 1.5 px per unit becomes 3 and 9 px.
// Without a "shadow" the result is empty, and callers then neither draw one nor leave room for it.
std::optional<ShadowStyle> readShadow(RecipeReader& recipe, double defaultDyPx,
                                      double defaultBlurPx) {
    std::optional<RecipeReader> fields = recipe.child("shadow");
    if (!fields) return std::nullopt;
    ShadowStyle shadow;
    shadow.color = fields->color("color", {0, 0, 0, 0.35});
    const auto offset = fields->numberPair("offset");
    shadow.dxPx = offset ? offset->first * recipe.pxPerUnit() : 0.0;
    shadow.dyPx = offset ? offset->second * recipe.pxPerUnit() : defaultDyPx;
    shadow.blurPx = fields->lengthPx("blur", defaultBlurPx);
    // The shadow has a reader of its own, so its unknown keys are reported here and not by the
    // check in paintSpriteInto.
    fields->warnUnknownFields();
    return shadow;
}

Box roomForShadow(const Box& outer, const std::optional<ShadowStyle>& shadow) {
    if (!shadow) return outer;
    const double spread = shadow->blurPx;
    // Each side gives up as much as the blur reaches past it: blur 8 with dy 4 takes 4 px at the
    // top, 12 at the bottom and 8 left and right. With dy 12 the top would be -4; the floor of 0
    // stops the body from growing past the outer box.
    return outer.inset(std::max(0.0, spread - shadow->dxPx), std::max(0.0, spread - shadow->dyPx),
                       std::max(0.0, spread + shadow->dxPx), std::max(0.0, spread + shadow->dyPx));
}

// Shared by paintRounded and sliceBorderPx, so the border is measured on the same shape that is
// drawn. The body has to be set first, because the default radius and the limit on the lip come
// from it, not from the outer box.
RoundedGeometry readRoundedGeometry(RecipeReader& recipe, const Box& outer,
                                    const std::optional<ShadowStyle>& shadow) {
    RoundedGeometry geometry;
    geometry.outer = outer;
    geometry.body = roomForShadow(outer, shadow);
    geometry.radiusPx = recipe.lengthPx("radius", 0.2 * geometry.body.side());
    geometry.borderPx =
        recipe.lengthPx("borderWidth", recipe.has("border") ? 2.0 * recipe.pxPerUnit() : 0.0);
    // The lip takes at most 40% of the body, so the face keeps at least 60%: a 50 px body allows a
    // 20 px lip.
    geometry.depthPx = std::min(recipe.lengthPx("depth", 0.0), geometry.body.h * 0.4);
    return geometry;
}

namespace {

void paintGlossBand(cairo_t* cr, const Box& face, double radiusPx, double gloss) {
    // On a 100x50 face the pad is 3 px, and the band is 94 px wide, 23 px high and starts 1.8 px
    // below the top.
    const double pad = std::max(1.0, std::min(face.w, face.h) * 0.06);
    const Box band{face.x + pad, face.y + pad * 0.6, face.w - 2 * pad, face.h * 0.46};
    // The pad is at least 1 px, so a face 2 px wide or less leaves no band.
    if (band.w <= 0 || band.h <= 0) return;
    roundedRectPath(cr, band, std::max(0.0, std::min(radiusPx - pad, band.h / 2)));
    setVerticalGradient(cr, band.y, band.bottom(), {1, 1, 1, 0.45 * gloss},
                        {1, 1, 1, 0.06 * gloss});
    cairo_fill(cr);
}

// A thin light line inside the top edge that fades out halfway down.
void paintRim(cairo_t* cr, const Box& face, double radiusPx, const Rgba& rim, double widthPx) {
    cairo_save(cr);
    roundedRectPath(cr, face, radiusPx);
    cairo_clip(cr);
    // A stroke is centred on its path, so moving the path in by half the width puts the line's
    // outer edge on the face's edge. The clip above used up the first path, hence a new one.
    roundedRectPath(cr, face.inset(widthPx / 2), std::max(0.0, radiusPx - widthPx / 2));
    setVerticalGradient(cr, face.y, face.y + face.h * 0.5, rim, withAlpha(rim, 0.0));
    cairo_set_line_width(cr, widthPx);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

// Reads every field before drawing, so a bad recipe leaves the canvas untouched. The layers then
// go from back to front: shadow, lip, face, rim, gloss, border.
bool paintRounded(const SpriteCanvas& canvas, RecipeReader& recipe) {
    const double unit = recipe.pxPerUnit();
    const FillColors fill = readFill(recipe);
    const std::optional<ShadowStyle> shadow = readShadow(recipe, 4 * unit, 8 * unit);
    const RoundedGeometry g = readRoundedGeometry(recipe, canvas.box(), shadow);
    const std::optional<Rgba> border = recipe.optionalColor("border");
    const Rgba depthColor = recipe.color("depthColor", darken(fill.bottom, 0.35));
    const std::optional<Rgba> rim = recipe.optionalColor("rim");
    const double gloss = recipe.number("gloss", 0.0, 0.0, 1.0);
    if (!recipe.ok()) return false;

    cairo_t* cr = canvas.cr;
    // A shadow can use up the whole box, as blur 8 does in one 16 px wide. That counts as success
    // and leaves the sprite transparent instead of showing the fallback.
    if (g.body.w <= 0 || g.body.h <= 0) return true;
    auto bodyPath = [&](cairo_t* target) { roundedRectPath(target, g.body, g.radiusPx); };
    if (shadow) {
        paintShadow(cr, canvas.widthPx, canvas.heightPx, bodyPath, shadow->color, shadow->dxPx,
                    shadow->dyPx, shadow->blurPx);
    }
    Box face = g.body;
    if (g.depthPx > 0) {
        // The lip is the whole body in the darker colour; the face, shorter by the depth, then
        // covers all but the strip at the bottom. A 50 px body with a 6 px lip gets a 44 px face.
        bodyPath(cr);
        setSource(cr, depthColor);
        cairo_fill(cr);
        face = g.body.inset(0, 0, 0, g.depthPx);
    }
    roundedRectPath(cr, face, g.radiusPx);
    setVerticalGradient(cr, face.y, face.bottom(), fill.top, fill.bottom);
    cairo_fill(cr);
    if (rim) paintRim(cr, face, g.radiusPx, *rim, std::max(1.0, 1.5 * unit));
    if (gloss > 0) paintGlossBand(cr, face, g.radiusPx, gloss);
    if (border && g.borderPx > 0) {
        // Runs around the body, so it encloses the lip as well as the face, and is inset by half
        // its width to stay inside the body.
        roundedRectPath(cr, g.body.inset(g.borderPx / 2),
                        std::max(0.0, g.radiusPx - g.borderPx / 2));
        cairo_set_line_width(cr, g.borderPx);
        setSource(cr, *border);
        cairo_stroke(cr);
    }
    return true;
}

bool paintCircle(const SpriteCanvas& canvas, RecipeReader& recipe) {
    const double unit = recipe.pxPerUnit();
    const FillColors fill = readFill(recipe);
    const std::optional<ShadowStyle> shadow = readShadow(recipe, 3 * unit, 6 * unit);
    const double ringPx = recipe.lengthPx("ring", 0.0);
    const std::optional<Rgba> border = recipe.optionalColor("border");
    const double borderPx = recipe.lengthPx("borderWidth", border ? 2.0 * unit : 0.0);
    const double gloss = recipe.number("gloss", 0.0, 0.0, 1.0);
    // With points, the outline is a starburst instead of a circle: a shape that says "warning"
    // without its colour.
    const int points = static_cast<int>(recipe.number("points", 0, 0, 24));
    if (!recipe.ok()) return false;

    cairo_t* cr = canvas.cr;
    const Box room = roomForShadow(canvas.box(), shadow);
    // The radius comes from the shorter side, so a box that is not square gets a centred circle
    // and not an ellipse.
    const double r = room.side() / 2;
    if (r <= 0) return true;
    const double cx = room.x + room.w / 2;
    const double cy = room.y + room.h / 2;
    auto outline = [&](cairo_t* target, double radius) {
        // Keeps Cairo from joining the last point of an earlier path to the start of this one.
        cairo_new_sub_path(target);
        if (points < 3) {
            cairo_arc(target, cx, cy, radius, 0, 2 * M_PI);
            return;
        }
        // Corners alternate between the full radius and 0.8 of it, starting at the top. 12 points
        // make 24 corners, 15 degrees apart.
        for (int i = 0; i < 2 * points; ++i) {
            const double a = M_PI * i / points;
            const double rr = i % 2 == 0 ? radius : radius * 0.8;
            cairo_line_to(target, cx + rr * std::sin(a), cy - rr * std::cos(a));
        }
        cairo_close_path(target);
    };
    auto discPath = [&](cairo_t* target) {
        outline(target, r);
        // The inner circle runs the other way, so under Cairo's default winding rule it cuts a
        // hole: radius 20 with ring 6 leaves a hole of radius 14. A ring as wide as the radius or
        // wider gives a full disc.
        if (ringPx > 0 && ringPx < r) {
            cairo_new_sub_path(target);
            cairo_arc_negative(target, cx, cy, r - ringPx, 2 * M_PI, 0);
        }
    };
    if (shadow) {
        paintShadow(cr, canvas.widthPx, canvas.heightPx, discPath, shadow->color, shadow->dxPx,
                    shadow->dyPx, shadow->blurPx);
    }
    discPath(cr);
    setVerticalGradient(cr, cy - r, cy + r, fill.top, fill.bottom);
    cairo_fill(cr);
    if (gloss > 0) {
        cairo_save(cr);
        // Clipping to the disc path keeps the highlight out of a ring's hole as well as inside the
        // outline.
        discPath(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy - r * 0.38);
        cairo_scale(cr, r * 0.72, r * 0.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Undoes the scaling but keeps the ellipse, since Cairo's path is not part of the saved
        // state; the gradient below can then use plain pixel coordinates.
        cairo_restore(cr);
        setVerticalGradient(cr, cy - r * 0.9, cy, {1, 1, 1, 0.55 * gloss}, {1, 1, 1, 0.04 * gloss});
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (border && borderPx > 0) {
        cairo_new_path(cr);
        // Uses the outline alone, so a ring gets its border on the outside and none around the
        // hole.
        outline(cr, std::max(0.0, r - borderPx / 2));
        cairo_set_line_width(cr, borderPx);
        setSource(cr, *border);
        cairo_stroke(cr);
    }
    return true;
}

}  // namespace platform
