// The small symbols a cell may carry so its kind reads without its colour, and the "frame" kind:
// a ring of two colours, dark outside and light inside, that shows on any background.

#include <cmath>

#include "platform/gfx/sprite_kinds.h"

namespace platform {
namespace {

constexpr double kPi = 3.14159265358979323846;

void polygon(cairo_t* cr, double cx, double cy, double r, int corners, double turn) {
    cairo_new_path(cr);
    for (int i = 0; i < corners; ++i) {
        const double a = turn + 2 * kPi * i / corners;
        cairo_line_to(cr, cx + r * std::sin(a), cy - r * std::cos(a));
    }
    cairo_close_path(cr);
}

// A bar of half-width `half` from the centre out to `r` both ways, at an angle.
void bar(cairo_t* cr, double cx, double cy, double r, double half, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    cairo_move_to(cr, cx - r * c - half * s, cy - r * s + half * c);
    cairo_line_to(cr, cx + r * c - half * s, cy + r * s + half * c);
    cairo_line_to(cr, cx + r * c + half * s, cy + r * s - half * c);
    cairo_line_to(cr, cx - r * c + half * s, cy - r * s - half * c);
    cairo_close_path(cr);
}

// Lays the symbol's outline into the current path; false for an unknown name.
bool symbolPath(cairo_t* cr, const std::string& name, double cx, double cy, double r) {
    cairo_new_path(cr);
    if (name == "dot") {
        cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * kPi);
    } else if (name == "ring") {
        cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * kPi);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx, cy, r * 0.3, 2 * kPi, 0);
    } else if (name == "triangle") {
        polygon(cr, cx, cy + r * 0.15, r * 1.05, 3, 0);
    } else if (name == "frame") {
        // A hollow square: the inner edge runs the other way, so it stays open.
        cairo_rectangle(cr, cx - r * 0.9, cy - r * 0.9, r * 1.8, r * 1.8);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx - r * 0.6, cy - r * 0.6);
        cairo_line_to(cr, cx - r * 0.6, cy + r * 0.6);
        cairo_line_to(cr, cx + r * 0.6, cy + r * 0.6);
        cairo_line_to(cr, cx + r * 0.6, cy - r * 0.6);
        cairo_close_path(cr);
    } else if (name == "chevron") {
        cairo_move_to(cr, cx - r * 0.95, cy + r * 0.1);
        cairo_line_to(cr, cx, cy - r * 0.85);
        cairo_line_to(cr, cx + r * 0.95, cy + r * 0.1);
        cairo_line_to(cr, cx + r * 0.95, cy + r * 0.75);
        cairo_line_to(cr, cx, cy - r * 0.2);
        cairo_line_to(cr, cx - r * 0.95, cy + r * 0.75);
        cairo_close_path(cr);
    } else if (name == "plus") {
        bar(cr, cx, cy, r * 0.95, r * 0.26, 0);
        bar(cr, cx, cy, r * 0.95, r * 0.26, kPi / 2);
    } else if (name == "cross") {
        bar(cr, cx, cy, r * 0.95, r * 0.24, kPi / 4);
        bar(cr, cx, cy, r * 0.95, r * 0.24, -kPi / 4);
    } else if (name == "star") {
        for (int i = 0; i < 10; ++i) {
            const double a = 2 * kPi * i / 10;
            const double rr = i % 2 == 0 ? r : r * 0.45;
            cairo_line_to(cr, cx + rr * std::sin(a), cy - rr * std::cos(a));
        }
        cairo_close_path(cr);
    } else if (name == "bars") {
        cairo_rectangle(cr, cx - r * 0.85, cy - r * 0.7, r * 1.7, r * 0.5);
        cairo_rectangle(cr, cx - r * 0.85, cy + r * 0.2, r * 1.7, r * 0.5);
    } else if (name == "bowtie") {
        cairo_move_to(cr, cx - r * 0.9, cy - r * 0.8);
        cairo_line_to(cr, cx + r * 0.9, cy + r * 0.8);
        cairo_line_to(cr, cx + r * 0.9, cy - r * 0.8);
        cairo_line_to(cr, cx - r * 0.9, cy + r * 0.8);
        cairo_close_path(cr);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool isCellSymbol(const std::string& name) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    const bool known = symbolPath(cr, name, 0, 0, 1);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return known;
}

void paintCellSymbol(cairo_t* cr, const std::string& name, const Box& face) {
    const double r = face.side() * 0.36;
    const double cx = face.x + face.w / 2, cy = face.y + face.h / 2;
    if (!symbolPath(cr, name, cx, cy, r)) return;
    // White with a dark edge reads on the lightest and the darkest block colour alike.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setSource(cr, {1, 1, 1, 0.92});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.0, face.side() * 0.045));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setSource(cr, {0.05, 0.06, 0.12, 0.85});
    cairo_stroke(cr);
}

bool paintFrame(const SpriteCanvas& canvas, RecipeReader& recipe) {
    const Box full = canvas.box();
    const Rgba outer = recipe.color("outer", {0.04, 0.05, 0.12, 1});
    const Rgba inner = recipe.color("inner", {1, 1, 1, 1});
    const double widthPx = recipe.lengthPx("width", 0.06 * full.side());
    const double radiusPx = recipe.lengthPx("radius", 0.18 * full.side());
    if (!recipe.ok()) return false;
    cairo_t* cr = canvas.cr;
    const double half = widthPx / 2;
    // The dark band outside, the light one inside it, each half the width.
    roundedRectPath(cr, full.inset(half / 2), std::max(0.0, radiusPx - half / 2));
    cairo_set_line_width(cr, half);
    setSource(cr, outer);
    cairo_stroke(cr);
    roundedRectPath(cr, full.inset(half * 1.5), std::max(0.0, radiusPx - half * 1.5));
    cairo_set_line_width(cr, half);
    setSource(cr, inner);
    cairo_stroke(cr);
    return true;
}

}  // namespace platform
