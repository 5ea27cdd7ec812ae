// Backgrounds, particles and icon glyphs: "gradient", "particle" and "glyph".

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/gfx/sprite_kinds.h"
#include "platform/gfx/text_painter.h"

namespace platform {

namespace {

// Three painters that turn a recipe into pixels on a cairo canvas: a full-canvas gradient, a soft
// particle and a text glyph. Each reads its fields into locals or a small spec and gives up before
// drawing if the reader holds an error. A small gradient is drawn straight onto the canvas, a
// large one on a reduced surface that is then stretched, by direct memory scaling if possible and
// through cairo otherwise. A glyph is painted as text, measured by its inked pixels, rescaled
// until it fits, and then composited over its shadow. Nothing is kept between calls.
struct GradientSpec {
    std::vector<Rgba> stops;
    double angleDeg = 0.0;
    double vignette = 0.0;
    Rgba vignetteColor{0, 0, 0, 1};
    bool glow = false;
    Rgba glowColor;
    std::pair<double, double> glowCenter{0.5, 0.3};
    double glowRadius = 0.6;
};

// Layers go down in order: linear gradient, glow, vignette, so the vignette also tints the glow.
// The spec needs at least two stops, because a single one would make its offset 0 / 0. Geometry
// follows w and h, so a reduced surface gets the same picture in proportion.
void drawGradient(cairo_t* cr, double w, double h, const GradientSpec& spec) {
    // The gradient line runs through the centre along the angle, just long enough to span
    // the box in that direction.
    const double a = spec.angleDeg * M_PI / 180.0;
    // Sine goes to x and cosine to y, so 0 degrees runs top to bottom and 90 degrees left to
    // right.
    const double dx = std::sin(a);
    const double dy = std::cos(a);
    // Half the length of the box's projection on the direction. For 200 x 100 at 90 degrees it is
    // 100, so the line runs from x = 0 to x = 200; at 45 degrees it is about 106.
    const double half = std::abs(w / 2 * dx) + std::abs(h / 2 * dy);
    cairo_pattern_t* linear = cairo_pattern_create_linear(w / 2 - dx * half, h / 2 - dy * half,
                                                          w / 2 + dx * half, h / 2 + dy * half);
    // Stops are spread evenly: three land at 0, 0.5 and 1.
    for (size_t i = 0; i < spec.stops.size(); ++i) {
        const Rgba& c = spec.stops[i];
        cairo_pattern_add_color_stop_rgba(
            linear, static_cast<double>(i) / static_cast<double>(spec.stops.size() - 1), c.r, c.g,
            c.b, c.a);
    }
    cairo_set_source(cr, linear);
    cairo_paint(cr);
    cairo_pattern_destroy(linear);

    if (spec.glow) {
        const Rgba& c = spec.glowColor;
        const double gx = spec.glowCenter.first * w;
        const double gy = spec.glowCenter.second * h;
        // The radius is a fraction of the longer side: 0.6 on a 200 x 100 box reaches 120 px.
        const double gr = spec.glowRadius * std::max(w, h);
        cairo_pattern_t* glow = cairo_pattern_create_radial(gx, gy, 0, gx, gy, gr);
        cairo_pattern_add_color_stop_rgba(glow, 0, c.r, c.g, c.b, c.a);
        cairo_pattern_add_color_stop_rgba(glow, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
    }
    if (spec.vignette > 0) {
        const Rgba& c = spec.vignetteColor;
        // Half the diagonal, so full strength is reached just at the corners; the inner 45 % of
        // that distance stays clear.
        const double corner = std::hypot(w, h) / 2;
        cairo_pattern_t* shade =
            cairo_pattern_create_radial(w / 2, h / 2, corner * 0.45, w / 2, h / 2, corner);
        cairo_pattern_add_color_stop_rgba(shade, 0, c.r, c.g, c.b, 0);
        // The vignette strength serves as the alpha here; the alpha of vignetteColor itself is not
        // used.
        cairo_pattern_add_color_stop_rgba(shade, 1, c.r, c.g, c.b, spec.vignette);
        cairo_set_source(cr, shade);
        cairo_paint(cr);
        cairo_pattern_destroy(shade);
    }
}

// An opaque picture covers the canvas whatever was under it, so it can be scaled straight
// into the canvas's memory, much faster than Cairo's filter; false (nothing done) when the
// picture has any transparency or the canvas is not plain untransformed memory.
bool scaleOpaqueOnto(cairo_surface_t* picture, const SpriteCanvas& canvas) {
    cairo_surface_t* target = cairo_get_target(canvas.cr);
    cairo_matrix_t matrix;
    cairo_get_matrix(canvas.cr, &matrix);
    // Writing to memory bypasses cairo's matrix, so only an identity transform will do, and the
    // surface must have 32-bit pixels and exactly the canvas size for the scaled picture to land
    // where cairo would have put it.
    const bool plainTarget = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
                             cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32 &&
                             cairo_image_surface_get_width(target) == canvas.widthPx &&
                             cairo_image_surface_get_height(target) == canvas.heightPx &&
                             matrix.xx == 1 && matrix.yy == 1 && matrix.xy == 0 && matrix.yx == 0 &&
                             matrix.x0 == 0 && matrix.y0 == 0;
    if (!plainTarget || cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) return false;
    // Cairo may hold pending drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(picture);
    const int w = cairo_image_surface_get_width(picture);
    const int h = cairo_image_surface_get_height(picture);
    // Cairo gives the stride in bytes; dividing by 4 turns it into pixels, which can exceed the
    // width when rows are padded.
    const int pitch = cairo_image_surface_get_stride(picture) / 4;
    const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(picture));
    // The whole picture is checked before the target is touched, so a false return leaves the
    // canvas ready for the blended route.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alphaOf(pixels[static_cast<size_t>(y) * pitch + x]) != 255) return false;
    cairo_surface_flush(target);
    scaleBilinear(pixels, w, h, pitch,
                  {reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target)),
                   canvas.widthPx, canvas.heightPx, cairo_image_surface_get_stride(target) / 4});
    // Tells cairo that its memory was changed directly, so it drops anything it cached about the
    // surface.
    cairo_surface_mark_dirty(target);
    return true;
}

}  // namespace

bool paintGradient(const SpriteCanvas& canvas, RecipeReader& recipe) {
    GradientSpec spec;
    spec.stops = recipe.colorList("stops", 2, 4);
    spec.angleDeg = recipe.number("angle", 0.0, -360.0, 360.0);
    spec.vignette = recipe.number("vignette", 0.0, 0.0, 1.0);
    spec.vignetteColor = recipe.color("vignetteColor", spec.vignetteColor);
    // The presence of the "glow" block switches the glow on. Its colour is then required, while
    // centre and radius fall back to the spec's defaults.
    if (std::optional<RecipeReader> glow = recipe.child("glow")) {
        spec.glow = true;
        spec.glowColor = glow->requiredColor("color");
        spec.glowCenter = glow->numberPair("center").value_or(spec.glowCenter);
        spec.glowRadius = glow->number("radius", spec.glowRadius, 0.01, 4.0);
        glow->warnUnknownFields();
    }
    if (!recipe.ok()) return false;

    // Full-screen radial gradients are slow in pixman and have no detail: draw them at an
    // eighth of the size and let a bilinear upscale fill in (the menu's 8-bit screenshot comes
    // out the same as at a quarter).
    constexpr int kReduce = 8;
    // The floor of 2 matters for thin canvases: 1920 x 10 becomes 240 x 2 instead of 240 x 1.
    const int smallW = std::max(2, canvas.widthPx / kReduce);
    const int smallH = std::max(2, canvas.heightPx / kReduce);
    // Small canvases gain nothing from the detour. The test uses the truncated sizes: 263 px gives
    // 32 * 8 = 256 and takes the reduced route, 262 px gives 248 and may be drawn directly if the
    // other side is small too.
    if (smallW * kReduce < 256 && smallH * kReduce < 256) {
        drawGradient(canvas.cr, canvas.widthPx, canvas.heightPx, spec);
        return true;
    }
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, smallW, smallH);
    cairo_t* cr = cairo_create(small);
    drawGradient(cr, smallW, smallH, spec);
    cairo_destroy(cr);
    // Succeeds only for a fully opaque result; a translucent stop leads to the cairo route below,
    // which blends with what is already on the canvas.
    if (scaleOpaqueOnto(small, canvas)) {
        cairo_surface_destroy(small);
        return true;
    }
    cairo_save(canvas.cr);
    // The true ratio is used, not kReduce, because the division dropped a remainder: 1083 px
    // reduces to 135, and 135 * 8 would leave 3 px uncovered.
    cairo_scale(canvas.cr, static_cast<double>(canvas.widthPx) / smallW,
                static_cast<double>(canvas.heightPx) / smallH);
    cairo_set_source_surface(canvas.cr, small, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(canvas.cr), CAIRO_FILTER_BILINEAR);
    // Without padding, the filter would mix the border pixels with transparency beyond the surface
    // and fade the canvas edges.
    cairo_pattern_set_extend(cairo_get_source(canvas.cr), CAIRO_EXTEND_PAD);
    cairo_paint(canvas.cr);
    cairo_restore(canvas.cr);
    cairo_surface_destroy(small);
    return true;
}

bool paintParticle(const SpriteCanvas& canvas, RecipeReader& recipe) {
    const std::string shape = recipe.text("shape", "dot");
    const Rgba color = recipe.color("color", {1, 1, 1, 1});
    const double glow = recipe.number("glow", 0.6, 0.0, 1.0);
    // The cast truncates, so 5.9 gives five points.
    const int points = static_cast<int>(recipe.number("points", 5, 3, 12));
    const double innerRatio = recipe.number("innerRatio", 0.45, 0.05, 0.95);
    // Checked before ok(), so a bad shape stops the painter in the same place as any other bad
    // field.
    if (shape != "dot" && shape != "star" && shape != "sparkle") {
        recipe.fail("shape", "must be \"dot\", \"star\" or \"sparkle\", got \"" + shape + "\"");
    }
    if (!recipe.ok()) return false;

    cairo_t* cr = canvas.cr;
    const double cx = canvas.widthPx / 2.0;
    const double cy = canvas.heightPx / 2.0;
    const double r = canvas.box().side() / 2;
    // Paints a radial fade over the canvas: full alpha at the centre, 45 % of it at 0.4 of the
    // radius, nothing from the radius outwards. It replaces the current source, so a shape drawn
    // afterwards must set its colour again.
    auto halo = [&](double alpha, double radius) {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
        cairo_pattern_add_color_stop_rgba(p, 0, color.r, color.g, color.b, color.a * alpha);
        cairo_pattern_add_color_stop_rgba(p, 0.4, color.r, color.g, color.b,
                                          color.a * alpha * 0.45);
        cairo_pattern_add_color_stop_rgba(p, 1, color.r, color.g, color.b, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    };
    if (shape == "dot") {
        // A bright core that melts into a halo as strong as `glow`.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(p, 0, color.r, color.g, color.b, color.a);
        cairo_pattern_add_color_stop_rgba(p, 0.3, color.r, color.g, color.b, color.a * 0.9);
        // The glow sets how slowly the dot fades: at 0.55 of the radius the alpha factor is 0.15
        // for glow 0, 0.36 for the default 0.6 and 0.5 for glow 1.
        cairo_pattern_add_color_stop_rgba(p, 0.55, color.r, color.g, color.b,
                                          color.a * (0.15 + 0.35 * glow));
        cairo_pattern_add_color_stop_rgba(p, 1, color.r, color.g, color.b, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        return true;
    }
    // Painted first so that the star or sparkle lies on top of it.
    if (glow > 0) halo(0.55 * glow, r);
    setSource(cr, color);
    if (shape == "star") {
        // The tips stop at 0.78 of the radius, which leaves room for the halo and for the stroke
        // around the outline.
        starPath(cr, cx, cy, r * 0.78, r * 0.78 * innerRatio, points, 0.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, std::max(0.5, r * 0.06));
        // The path is kept so the same outline can be stroked with round joins, which softens the
        // tips. With r = 50 the stroke is 3 px wide and adds 1.5 px outside.
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    } else {
        // A sparkle has four thin rays by definition; "points" and "innerRatio" affect only the
        // star.
        starPath(cr, cx, cy, r * 0.95, r * 0.16, 4, 0.0);
        cairo_fill(cr);
        // A tight second halo over the crossing of the rays makes a hot centre, even when glow is
        // 0.
        halo(0.9, r * 0.3);
    }
    return true;
}

namespace {

// The pixel rectangle of everything not fully transparent.
struct InkBounds {
    // Both corners are inclusive, so an x1 or y1 of -1 marks a box that holds no pixel.
    int x0 = 0;
    int y0 = 0;
    int x1 = -1;
    int y1 = -1;

    bool empty() const { return x1 < x0 || y1 < y0; }
    // Inclusive ends need the extra one: columns 3 to 5 are 3 wide. Meaningful only when the box
    // is not empty.
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

// Starts with an inverted box, so the first inked pixel sets all four sides and a raster without
// ink comes back empty. Even the faintest alpha counts as ink.
InkBounds inkBounds(const Raster& raster) {
    InkBounds b{raster.width, raster.height, -1, -1};
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            if (alphaOf(raster.at(x, y)) == 0) continue;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
        }
    }
    return b;
}

// A valid code point (not a surrogate, at most U+10FFFF) as UTF-8.
std::string utf8Of(uint32_t cp) {
    // The lead byte's high bits tell the sequence length and each following byte carries six bits.
    // U+F04B takes the three-byte branch and becomes EF 81 8B.
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// "codepoint" as "F04B", "U+F04B" or a number; or a literal "text".
std::string glyphText(RecipeReader& recipe) {
    // A "codepoint" takes precedence; "text" is looked at only when it is absent.
    const nlohmann::json* codepoint = recipe.raw("codepoint");
    if (codepoint == nullptr) {
        if (!recipe.has("text")) {
            recipe.fail("codepoint", "is missing; give \"codepoint\" or \"text\"");
            return {};
        }
        std::string text = recipe.text("text", "");
        // Reported only if reading went well, so an earlier error is not followed by a misleading
        // one about emptiness.
        if (recipe.ok() && text.empty()) recipe.fail("text", "is empty");
        return text;
    }
    // Stays -1 for a wrong type or malformed hex, so all such cases end in the single range check
    // below.
    long long value = -1;
    if (codepoint->is_number_integer()) {
        // A JSON number is taken by value, so 61515 means U+F04B, whereas the string "61515" is
        // read as hex and means U+61515.
        value = codepoint->get<long long>();
    } else if (codepoint->is_string()) {
        std::string hex = codepoint->get<std::string>();
        // A bare "U+" is left as it is and then fails the hex test.
        if (hex.size() > 2 && (hex[0] == 'U' || hex[0] == 'u') && hex[1] == '+') hex.erase(0, 2);
        // The limit of six digits keeps std::stoll from overflowing and throwing; FFFFFF still
        // parses and is turned down by the range check.
        const bool allHex =
            !hex.empty() && hex.size() <= 6 && std::all_of(hex.begin(), hex.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) != 0;
            });
        if (allHex) value = std::stoll(hex, nullptr, 16);
    }
    // Surrogates are refused because they are not characters and have no valid UTF-8 form, which
    // utf8Of relies on.
    if (value <= 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        recipe.fail("codepoint",
                    "must be a Unicode code point such as \"F04B\", got " + codepoint->dump());
        return {};
    }
    return utf8Of(static_cast<uint32_t>(value));
}

bool sameName(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool drawnOnlyBy(const std::string& family, const std::string& text, const TextStyle& style) {
    const std::vector<std::string> used = fontFamiliesUsed(text, style);
    // The emptiness test is needed because std::all_of is true for an empty list, which would pass
    // text that no font drew.
    return !used.empty() && std::all_of(used.begin(), used.end(), [&](const std::string& name) {
        return sameName(name, family);
    });
}

constexpr float kGlyphLayoutPx = 64.f;

// Paints the glyph so that its ink fits a box of fitW x fitH, trimmed to the ink.
Raster fittedGlyph(const std::string& text, TextStyle style, double fitW, double fitH) {
    // At most two corrections, then the third painting is accepted whatever its fit. The style is
    // a copy, so the caller's scale stays unchanged.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Raster raw = paintText(text, style);
        const InkBounds ink = inkBounds(raw);
        // Blank text such as a space has no size to scale by, so it yields an empty raster.
        if (ink.empty()) return {};
        // The tighter side decides: ink of 50 x 40 in a 100 x 100 box gives min(2, 2.5) = 2, and
        // the next attempt doubles the scale.
        const double fit = std::min(fitW / ink.width(), fitH / ink.height());
        // Ink grows with the scale nearly in proportion; repaint until it sits within 2 %.
        if (attempt < 2 && (fit < 0.98 || fit > 1.02)) {
            style.scale = static_cast<float>(style.scale * fit);
            continue;
        }
        Raster trimmed;
        trimmed.width = ink.width();
        trimmed.height = ink.height();
        trimmed.pixels.reserve(static_cast<size_t>(trimmed.width) * trimmed.height);
        // The ends are inclusive, matching InkBounds, so exactly width times height pixels are
        // copied.
        for (int y = ink.y0; y <= ink.y1; ++y) {
            for (int x = ink.x0; x <= ink.x1; ++x) trimmed.pixels.push_back(raw.at(x, y));
        }
        return trimmed;
    }
    return {};
}

}  // namespace

bool paintGlyph(const SpriteCanvas& canvas, RecipeReader& recipe) {
    const std::string text = glyphText(recipe);
    const std::string family = recipe.text("family", "FontAwesome");
    const Rgba color = recipe.color("color", {1, 1, 1, 1});
    const double scale = recipe.number("scale", 0.78, 0.05, 1.0);
    const std::optional<ShadowStyle> shadow =
        readShadow(recipe, 2 * recipe.pxPerUnit(), 3 * recipe.pxPerUnit());
    if (!recipe.ok()) return false;

    TextStyle style;
    style.family = family;
    style.argb = toArgb(color);
    style.shrinkToFit = false;
    // Every glyph is laid out at one size and drawn scaled: a font search per size it is
    // painted at would cost a millisecond each (most of an icon's time).
    style.sizePx = kGlyphLayoutPx;
    // Only a first guess, which fittedGlyph corrects from the measured ink. A 128 px high canvas
    // at scale 0.78 starts from 99.84 / 64 = 1.56; the floor of 1 px keeps tiny canvases from a
    // vanishing scale.
    style.scale = static_cast<float>(std::max(1.0, canvas.heightPx * scale) / kGlyphLayoutPx);
    // A glyph drawn by some fallback font is almost always a mistyped code point.
    if (countUnknownGlyphs(text, style) > 0 || !drawnOnlyBy(family, text, style)) {
        // Blames the field the text came from, with the same precedence as glyphText.
        recipe.fail(recipe.has("codepoint") ? "codepoint" : "text",
                    "has no glyph in the font \"" + family + "\"");
        return false;
    }
    const Raster glyph = fittedGlyph(text, style, canvas.widthPx * scale, canvas.heightPx * scale);
    // A glyph without ink counts as success with nothing drawn.
    if (glyph.empty()) return true;

    cairo_t* cr = canvas.cr;
    cairo_surface_t* surface = cairoFromRaster(glyph);
    // Whole pixels keep the glyph's edges crisp.
    const double x = std::round((canvas.widthPx - glyph.width) / 2.0);
    // A 77 px glyph on a 100 px canvas would start at 11.5 and is moved to 12.
    const double y = std::round((canvas.heightPx - glyph.height) / 2.0);
    // The shadow goes down first so that the glyph covers it; both use the same surface, which is
    // released only after the final paint.
    if (shadow) {
        paintShadow(
            cr, canvas.widthPx, canvas.heightPx,
            [&](cairo_t* target) {
                // The clip keeps the paint to the glyph's own rectangle instead of the whole
                // shadow surface.
                cairo_rectangle(target, x, y, glyph.width, glyph.height);
                cairo_clip(target);
                cairo_set_source_surface(target, surface, x, y);
                cairo_paint(target);
                cairo_new_path(target);
            },
            shadow->color, shadow->dxPx, shadow->dyPx, shadow->blurPx);
    }
    cairo_set_source_surface(cr, surface, x, y);
    cairo_paint(cr);
    cairo_surface_destroy(surface);
    return true;
}

}  // namespace platform
