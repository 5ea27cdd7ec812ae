// Hexagonal board pieces: the glossy "hexcell" and the empty "hexslot", drawn with the same
// finish as their square kin so both boards read as one game.

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gfx/sprite_kinds.h"

namespace platform {
namespace {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

using Hexagon = std::array<Point, 6>;

// The pointy-topped hexagon filling the box, corners clockwise from the top.
Hexagon hexagonIn(const Box& b) {
    const double cx = b.x + b.w / 2;
    return {{{cx, b.y},
             {b.right(), b.y + b.h / 4},
             {b.right(), b.y + b.h * 3 / 4},
             {cx, b.bottom()},
             {b.x, b.y + b.h * 3 / 4},
             {b.x, b.y + b.h / 4}}};
}

// The box of a hexagon whose edges lie `d` inside those of the hexagon in `b`: the flanks move
// by d, the points by d / cos 30 degrees.
Box insetHexBox(const Box& b, double d) {
    const double dy = d * 2.0 / std::sqrt(3.0);
    return {b.x + d, b.y + dy, b.w - 2 * d, b.h - 2 * dy};
}

// The hexagon with its corners rounded by up to `radiusPx`.
void hexagonPath(cairo_t* cr, const Box& b, double radiusPx) {
    const Hexagon h = hexagonIn(b);
    cairo_new_path(cr);
    for (size_t i = 0; i < h.size(); ++i) {
        const Point& v = h[i];
        const Point& prev = h[(i + h.size() - 1) % h.size()];
        const Point& next = h[(i + 1) % h.size()];
        auto toward = [&](const Point& p) {
            const double len = std::hypot(p.x - v.x, p.y - v.y);
            const double t = len > 0 ? std::min(0.45, radiusPx / len) : 0.0;
            return Point{v.x + (p.x - v.x) * t, v.y + (p.y - v.y) * t};
        };
        const Point in = toward(prev), out = toward(next);
        if (i == 0)
            cairo_move_to(cr, in.x, in.y);
        else
            cairo_line_to(cr, in.x, in.y);
        cairo_curve_to(cr, v.x, v.y, v.x, v.y, out.x, out.y);
    }
    cairo_close_path(cr);
}

}  // namespace

bool paintHexCell(const SpriteCanvas& canvas, RecipeReader& recipe) {
    const Box full = canvas.box();
    const double side = full.side();
    const Rgba base = recipe.requiredColor("color");
    const double insetPx = recipe.lengthPx("inset", 0.0);
    const double radiusPx = recipe.lengthPx("radius", 0.1 * side);
    const double bevelPx = recipe.lengthPx("bevel", 0.11 * side);
    const double light = recipe.number("light", 0.45, 0.0, 1.0);
    const double shade = recipe.number("shade", 0.35, 0.0, 1.0);
    const Rgba outline = recipe.color("outline", darken(base, 0.55));
    const double outlinePx = recipe.lengthPx("outlineWidth", std::max(1.0, 0.03 * side));
    const double gloss = recipe.number("gloss", 0.6, 0.0, 1.0);
    if (!recipe.ok()) return false;

    cairo_t* cr = canvas.cr;
    const Box outer = insetHexBox(full, insetPx);
    if (outer.w <= 0 || outer.h <= 0) return true;
    hexagonPath(cr, outer, radiusPx);
    setSource(cr, outline);
    cairo_fill(cr);

    const Box body = insetHexBox(outer, outlinePx);
    const double bodyRadiusPx = std::max(0.0, radiusPx - outlinePx);
    const Box face = insetHexBox(body, std::min(bevelPx, body.w * 0.3));
    if (body.w <= 0 || face.w <= 0) return true;
    const Hexagon b = hexagonIn(body), f = hexagonIn(face);
    cairo_save(cr);
    hexagonPath(cr, body, bodyRadiusPx);
    cairo_clip(cr);
    setSource(cr, base);
    cairo_paint(cr);
    // Six bevel faces, each lit by how much its edge faces the light from the top left.
    const double lightX = -0.6, lightY = -0.8;
    for (size_t i = 0; i < b.size(); ++i) {
        const size_t j = (i + 1) % b.size();
        const double ex = b[j].x - b[i].x, ey = b[j].y - b[i].y;
        const double len = std::hypot(ex, ey);
        if (len <= 0) continue;
        // The outward normal of a clockwise outline (y down) is (ey, -ex).
        const double facing = (ey * lightX - ex * lightY) / len;
        const Rgba tone =
            facing >= 0 ? lighten(base, light * facing) : darken(base, shade * -facing);
        cairo_new_path(cr);
        cairo_move_to(cr, b[i].x, b[i].y);
        cairo_line_to(cr, b[j].x, b[j].y);
        cairo_line_to(cr, f[j].x, f[j].y);
        cairo_line_to(cr, f[i].x, f[i].y);
        cairo_close_path(cr);
        setSource(cr, tone);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    const double faceRadiusPx = std::max(bodyRadiusPx * 0.45, bodyRadiusPx - bevelPx * 0.6);
    hexagonPath(cr, face, faceRadiusPx);
    setVerticalGradient(cr, face.y, face.bottom(), lighten(base, 0.12), darken(base, 0.06));
    cairo_fill(cr);

    if (gloss > 0.0) {
        // The same sweep of highlight over the upper face as on a square cell.
        cairo_save(cr);
        hexagonPath(cr, face, faceRadiusPx);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, face.x, face.y);
        cairo_line_to(cr, face.right(), face.y);
        cairo_line_to(cr, face.right(), face.y + face.h * 0.38);
        cairo_curve_to(cr, face.x + face.w * 0.7, face.y + face.h * 0.52, face.x + face.w * 0.3,
                       face.y + face.h * 0.58, face.x, face.y + face.h * 0.64);
        cairo_close_path(cr);
        setVerticalGradient(cr, face.y, face.y + face.h * 0.64, {1, 1, 1, 0.62 * gloss},
                            {1, 1, 1, 0.10 * gloss});
        cairo_fill(cr);
        cairo_restore(cr);

        // A specular spot on the upper left flank, where the light strikes the bevel.
        const double spotX = (b[5].x + b[0].x) / 2 + bevelPx * 0.4;
        const double spotY = (b[5].y + b[0].y) / 2 + bevelPx * 0.5;
        const double spotR = std::max(1.0, bevelPx * 1.3);
        cairo_pattern_t* spot = cairo_pattern_create_radial(spotX, spotY, 0, spotX, spotY, spotR);
        cairo_pattern_add_color_stop_rgba(spot, 0, 1, 1, 1, 0.75 * gloss);
        cairo_pattern_add_color_stop_rgba(spot, 1, 1, 1, 1, 0);
        cairo_set_source(cr, spot);
        hexagonPath(cr, body, bodyRadiusPx);
        cairo_fill(cr);
        cairo_pattern_destroy(spot);
    }
    return true;
}

bool paintHexSlot(const SpriteCanvas& canvas, RecipeReader& recipe) {
    const Box full = canvas.box();
    const double side = full.side();
    const Rgba fill = recipe.requiredColor("color");
    const double radiusPx = recipe.lengthPx("radius", 0.12 * side);
    const double insetPx = recipe.lengthPx("inset", 0.05 * side);
    const Rgba shadow = recipe.color("shadow", {0, 0, 0, 0.4});
    const Rgba highlight = recipe.color("highlight", {1, 1, 1, 0.1});
    const double depthPx = recipe.lengthPx("depth", 0.08 * side);
    const std::optional<Rgba> border = recipe.optionalColor("border");
    const double borderPx = recipe.lengthPx("borderWidth", border ? 1.0 : 0.0);
    if (!recipe.ok()) return false;

    cairo_t* cr = canvas.cr;
    const Box cell = insetHexBox(full, insetPx);
    if (cell.w <= 0 || cell.h <= 0) return true;
    auto path = [&](cairo_t* target) { hexagonPath(target, cell, radiusPx); };
    path(cr);
    setSource(cr, fill);
    cairo_fill(cr);
    paintInnerShadow(cr, canvas.widthPx, canvas.heightPx, path, shadow, 0, depthPx, depthPx);
    paintInnerShadow(cr, canvas.widthPx, canvas.heightPx, path, highlight, 0, -depthPx * 0.4,
                     depthPx * 0.5);
    if (border && borderPx > 0) {
        hexagonPath(cr, insetHexBox(cell, borderPx / 2), std::max(0.0, radiusPx - borderPx / 2));
        cairo_set_line_width(cr, borderPx);
        setSource(cr, *border);
        cairo_stroke(cr);
    }
    return true;
}

}  // namespace platform
