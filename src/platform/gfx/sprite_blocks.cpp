// Board pieces: the glossy "cell" block and the empty "slot".

#include <algorithm>

#include "platform/gfx/sprite_kinds.h"

namespace platform {
namespace {

// Fills a four-cornered shape given as x, y pairs in order round its outline. Starting from a new
// path keeps leftover segments out of the fill, and the caller's clip still applies.
void fillQuad(cairo_t* cr, const double (&xy)[8], const Rgba& color) {
    cairo_new_path(cr);
    cairo_move_to(cr, xy[0], xy[1]);
    for (int i = 2; i < 8; i += 2) cairo_line_to(cr, xy[i], xy[i + 1]);
    cairo_close_path(cr);
    setSource(cr, color);
    cairo_fill(cr);
}

}  // namespace

// Reads and checks the fields before drawing, so a malformed one returns false with nothing
// painted. The layers then go from back to front: outline, bevels, face, gloss, symbol. With a 100
// px side and the defaults, the outline is 3 px and the bevel 12 px, so the body is 94 px wide and
// the face 70 px.
bool paintCell(const SpriteCanvas& canvas, RecipeReader& recipe) {
    const Box full = canvas.box();
    const double side = full.side();
    const Rgba base = recipe.requiredColor("color");
    const double insetPx = recipe.lengthPx("inset", 0.0);
    const double radiusPx = recipe.lengthPx("radius", 0.14 * side);
    const double bevelPx = recipe.lengthPx("bevel", 0.12 * side);
    const double light = recipe.number("light", 0.45, 0.0, 1.0);
    const double shade = recipe.number("shade", 0.35, 0.0, 1.0);
    const Rgba outline = recipe.color("outline", darken(base, 0.55));
    const double outlinePx = recipe.lengthPx("outlineWidth", std::max(1.0, 0.03 * side));
    const double gloss = recipe.number("gloss", 0.6, 0.0, 1.0);
    const std::string symbol = recipe.text("symbol", "");
    if (!symbol.empty() && !isCellSymbol(symbol)) recipe.fail("symbol", "names no known symbol");
    if (!recipe.ok()) return false;

    cairo_t* cr = canvas.cr;
    const Box outer = full.inset(insetPx);
    // The inset comes off both sides, so 50 px on a 100 px box leaves nothing; that counts as
    // painted, not as a failure.
    if (outer.w <= 0 || outer.h <= 0) return true;
    roundedRectPath(cr, outer, radiusPx);
    setSource(cr, outline);
    cairo_fill(cr);

    const Box body = outer.inset(outlinePx);
    // Taking the outline's width off the radius keeps both curves concentric and the outline even
    // round the corners: 14 - 3 = 11.
    const double bodyRadiusPx = std::max(0.0, radiusPx - outlinePx);
    // The cap keeps a wide bevel from swallowing the face: a 94 px body allows at most 37.6 px a
    // side, leaving 18.8 px.
    const Box face = body.inset(std::min(bevelPx, body.side() * 0.4));
    // The bevel quads have square corners, so this clip rounds them off; it must end before the
    // face is drawn.
    cairo_save(cr);
    roundedRectPath(cr, body, bodyRadiusPx);
    cairo_clip(cr);
    setSource(cr, base);
    cairo_paint(cr);
    // Four bevel faces whose mitres run into the face's corners; light from the top left.
    fillQuad(cr, {body.x, body.y, body.right(), body.y, face.right(), face.y, face.x, face.y},
             lighten(base, light));
    fillQuad(cr, {body.x, body.y, face.x, face.y, face.x, face.bottom(), body.x, body.bottom()},
             lighten(base, light * 0.5));
    fillQuad(cr,
             {body.right(), body.y, body.right(), body.bottom(), face.right(), face.bottom(),
              face.right(), face.y},
             darken(base, shade * 0.5));
    fillQuad(cr,
             {body.x, body.bottom(), face.x, face.bottom(), face.right(), face.bottom(),
              body.right(), body.bottom()},
             darken(base, shade));
    cairo_restore(cr);

    // The face's corners tighten as the bevel widens, but keep at least 0.45 of the body's radius:
    // with 11 and 12 px, 11 - 7.2 = 3.8 loses to 4.95.
    const double faceRadiusPx = std::max(bodyRadiusPx * 0.45, bodyRadiusPx - bevelPx * 0.6);
    roundedRectPath(cr, face, faceRadiusPx);
    setVerticalGradient(cr, face.y, face.bottom(), lighten(base, 0.12), darken(base, 0.06));
    cairo_fill(cr);

    if (gloss > 0.0) {
        // A highlight over the upper face whose lower edge sweeps down to the left.
        cairo_save(cr);
        roundedRectPath(cr, face, faceRadiusPx);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, face.x, face.y);
        cairo_line_to(cr, face.right(), face.y);
        cairo_line_to(cr, face.right(), face.y + face.h * 0.34);
        cairo_curve_to(cr, face.x + face.w * 0.7, face.y + face.h * 0.5, face.x + face.w * 0.3,
                       face.y + face.h * 0.56, face.x, face.y + face.h * 0.62);
        cairo_close_path(cr);
        // The fade ends at 0.62 of the height, the lowest point of the shape's edge. At gloss 0.6
        // the alpha runs from 0.372 down to 0.06.
        setVerticalGradient(cr, face.y, face.y + face.h * 0.62, {1, 1, 1, 0.62 * gloss},
                            {1, 1, 1, 0.10 * gloss});
        cairo_fill(cr);
        cairo_restore(cr);

        // A small specular spot where the top and left bevels meet.
        const double spotX = body.x + bevelPx * 1.1;
        const double spotY = body.y + bevelPx * 1.1;
        // A 12 px bevel puts the centre 13.2 px in from the body's corner with a radius of 15.6
        // px, so the spot spills onto the face.
        const double spotR = std::max(1.0, bevelPx * 1.3);
        cairo_pattern_t* spot = cairo_pattern_create_radial(spotX, spotY, 0, spotX, spotY, spotR);
        cairo_pattern_add_color_stop_rgba(spot, 0, 1, 1, 1, 0.75 * gloss);
        cairo_pattern_add_color_stop_rgba(spot, 1, 1, 1, 1, 0);
        cairo_set_source(cr, spot);
        // Filling the whole body is enough: the gradient is fully transparent beyond its radius,
        // and the rounded path trims the spot at the corner.
        roundedRectPath(cr, body, bodyRadiusPx);
        cairo_fill(cr);
        cairo_pattern_destroy(spot);
    }
    if (!symbol.empty()) paintCellSymbol(cr, symbol, face);
    return true;
}

// Paints a sunken cell: flat fill, dark inner shadow, light inner shadow, then an optional border
// on top. As in paintCell, false means a bad field and nothing drawn, while an inset that leaves
// no area returns true.
bool paintSlot(const SpriteCanvas& canvas, RecipeReader& recipe) {
    const Box full = canvas.box();
    const double side = full.side();
    const Rgba fill = recipe.requiredColor("color");
    const double radiusPx = recipe.lengthPx("radius", 0.16 * side);
    const double insetPx = recipe.lengthPx("inset", 0.05 * side);
    const Rgba shadow = recipe.color("shadow", {0, 0, 0, 0.4});
    const Rgba highlight = recipe.color("highlight", {1, 1, 1, 0.1});
    const double depthPx = recipe.lengthPx("depth", 0.08 * side);
    const std::optional<Rgba> border = recipe.optionalColor("border");
    const double borderPx = recipe.lengthPx("borderWidth", border ? 1.0 : 0.0);
    if (!recipe.ok()) return false;

    cairo_t* cr = canvas.cr;
    const Box cell = full.inset(insetPx);
    if (cell.w <= 0 || cell.h <= 0) return true;
    // Shared by the fill and both inner shadows, which run it on their own mask as well as on
    // `cr`, so the edges coincide.
    auto path = [&](cairo_t* target) { roundedRectPath(target, cell, radiusPx); };
    path(cr);
    setSource(cr, fill);
    cairo_fill(cr);
    // Moving the shape down shades its top edge; the highlight moves up and lights the bottom one.
    // At 100 px the shadow shifts 8 px, the highlight only 3.2 px.
    paintInnerShadow(cr, canvas.widthPx, canvas.heightPx, path, shadow, 0, depthPx, depthPx);
    paintInnerShadow(cr, canvas.widthPx, canvas.heightPx, path, highlight, 0, -depthPx * 0.4,
                     depthPx * 0.5);
    if (border && borderPx > 0) {
        // A stroke straddles its path, so insetting by half the width keeps the border within the
        // cell: 2 px wide means 1 px in, with the radius cut from 16 to 15.
        roundedRectPath(cr, cell.inset(borderPx / 2), std::max(0.0, radiusPx - borderPx / 2));
        cairo_set_line_width(cr, borderPx);
        setSource(cr, *border);
        cairo_stroke(cr);
    }
    return true;
}

}  // namespace platform
