// A lit bomb: "bomb". A glossy round body with a metal cap, a curved fuse and a burning spark,
// on an optional warm glow, so the cell it sits on reads as danger at a glance.

#include <cmath>

#include "platform/gfx/sprite_kinds.h"

namespace platform {

namespace {

void setRgba(cairo_t* cr, const Rgba& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void addStop(cairo_pattern_t* p, double at, const Rgba& c) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

}  // namespace

bool paintBomb(const SpriteCanvas& canvas, RecipeReader& recipe) {
    const Rgba bodyLight = recipe.color("bodyLight", {0.36f, 0.38f, 0.46f, 1});
    const Rgba bodyDark = recipe.color("bodyDark", {0.04f, 0.05f, 0.08f, 1});
    const Rgba rim = recipe.color("rim", {0.45f, 0.62f, 1.f, 0.5f});
    const Rgba cap = recipe.color("cap", {0.72f, 0.75f, 0.8f, 1});
    const Rgba fuse = recipe.color("fuse", {0.86f, 0.72f, 0.5f, 1});
    const Rgba spark = recipe.color("spark", {1.f, 0.82f, 0.25f, 1});
    const std::optional<Rgba> glow = recipe.optionalColor("glow");
    // An optional tile under the bomb, so it reads as a board cell of its own.
    const std::optional<Rgba> plateTop = recipe.optionalColor("plateTop");
    const Rgba plateBottom = recipe.color("plateBottom", plateTop.value_or(Rgba{}));
    const std::optional<Rgba> plateRim = recipe.optionalColor("plateRim");
    const double plateInset = recipe.lengthPx("plateInset", 0.0);
    if (!recipe.ok()) return false;

    cairo_t* cr = canvas.cr;
    const double w = canvas.widthPx;
    const double h = canvas.heightPx;
    const double s = std::min(w, h);
    const double ox = (w - s) / 2;
    const double oy = (h - s) / 2;
    const double bx = ox + s * 0.44, by = oy + s * 0.59, br = s * 0.32;

    if (plateTop) {
        const double in = plateInset + s * 0.02;
        const Box tile{ox + in, oy + in, s - 2 * in, s - 2 * in};
        roundedRectPath(cr, tile, s * 0.16);
        setVerticalGradient(cr, tile.y, tile.y + tile.h, *plateTop, plateBottom);
        cairo_fill_preserve(cr);
        if (plateRim) {
            setRgba(cr, *plateRim);
            cairo_set_line_width(cr, s * 0.045);
            cairo_stroke(cr);
        } else {
            cairo_new_path(cr);
        }
    }

    if (glow) {
        cairo_pattern_t* g = cairo_pattern_create_radial(bx, by, br * 0.4, bx, by, s * 0.5);
        addStop(g, 0, *glow);
        addStop(g, 1, withAlpha(*glow, 0));
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }

    // The fuse, from under the cap out to the spark.
    const double capAngle = -M_PI / 4;
    const double capX = bx + std::cos(capAngle) * br * 0.93;
    const double capY = by + std::sin(capAngle) * br * 0.93;
    const double endX = ox + s * 0.84, endY = oy + s * 0.17;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, capX, capY);
    cairo_curve_to(cr, capX + s * 0.08, capY - s * 0.16, endX - s * 0.14, endY + s * 0.02, endX,
                   endY);
    setRgba(cr, fuse);
    cairo_set_line_width(cr, s * 0.055);
    cairo_stroke_preserve(cr);
    // The twist of the cord.
    const double dash[] = {s * 0.025, s * 0.03};
    cairo_set_dash(cr, dash, 2, 0);
    setRgba(cr, {fuse.r * 0.55f, fuse.g * 0.5f, fuse.b * 0.45f, fuse.a});
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);

    // The body: lit from the upper left, a cool rim light on the lower right.
    cairo_pattern_t* body =
        cairo_pattern_create_radial(bx - br * 0.4, by - br * 0.45, br * 0.05, bx, by, br);
    addStop(body, 0, bodyLight);
    addStop(body, 0.55, {bodyDark.r * 1.6f, bodyDark.g * 1.6f, bodyDark.b * 1.6f, 1});
    addStop(body, 1, bodyDark);
    cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_save(cr);
    cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
    cairo_clip(cr);
    // Concentric circles off to the upper left: only the lower right edge catches the light.
    const double rx = bx - br * 0.2, ry = by - br * 0.2;
    cairo_pattern_t* rimLight = cairo_pattern_create_radial(rx, ry, br * 0.95, rx, ry, br * 1.2);
    addStop(rimLight, 0, withAlpha(rim, 0));
    addStop(rimLight, 1, rim);
    cairo_set_source(cr, rimLight);
    cairo_paint(cr);
    cairo_pattern_destroy(rimLight);
    cairo_restore(cr);
    // The shine.
    cairo_save(cr);
    cairo_translate(cr, bx - br * 0.38, by - br * 0.42);
    cairo_rotate(cr, -M_PI / 5);
    cairo_scale(cr, br * 0.3, br * 0.17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_fill(cr);

    // The cap, tilted along the fuse.
    cairo_save(cr);
    cairo_translate(cr, capX, capY);
    cairo_rotate(cr, capAngle + M_PI / 2);
    const double cw = br * 0.62, ch = br * 0.36;
    cairo_rectangle(cr, -cw / 2, -ch / 2, cw, ch);
    cairo_pattern_t* metal = cairo_pattern_create_linear(-cw / 2, 0, cw / 2, 0);
    addStop(metal, 0, {cap.r * 0.55f, cap.g * 0.55f, cap.b * 0.6f, 1});
    addStop(metal, 0.4,
            {std::min(1.0, cap.r * 1.25f), std::min(1.0, cap.g * 1.25f),
             std::min(1.0, cap.b * 1.25f), 1});
    addStop(metal, 1, {cap.r * 0.45f, cap.g * 0.45f, cap.b * 0.5f, 1});
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);
    cairo_restore(cr);

    // The spark: a hot glow, a burst of rays and a white core.
    cairo_pattern_t* halo = cairo_pattern_create_radial(endX, endY, 0, endX, endY, s * 0.17);
    addStop(halo, 0, withAlpha(spark, 0.95));
    addStop(halo, 0.45, withAlpha({1.f, 0.45f, 0.1f, 1}, 0.45));
    addStop(halo, 1, withAlpha({1.f, 0.3f, 0.05f, 1}, 0));
    cairo_arc(cr, endX, endY, s * 0.17, 0, 2 * M_PI);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    starPath(cr, endX, endY, s * 0.12, s * 0.035, 8, 0.2);
    setRgba(cr, spark);
    cairo_fill(cr);
    starPath(cr, endX, endY, s * 0.07, s * 0.02, 6, 0.6);
    cairo_set_source_rgba(cr, 1, 1, 0.92, 1);
    cairo_fill(cr);
    cairo_arc(cr, endX, endY, s * 0.025, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_fill(cr);
    return true;
}

}  // namespace platform
