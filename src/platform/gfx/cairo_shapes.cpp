#include "platform/gfx/cairo_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {

void roundedRectPath(cairo_t* cr, const Box& box, double radiusPx) {
    const double r = std::clamp(radiusPx, 0.0, std::max(0.0, box.side() / 2));
    cairo_new_sub_path(cr);
    if (r <= 0.0) {
        cairo_rectangle(cr, box.x, box.y, box.w, box.h);
        return;
    }
    const double quarter = M_PI / 2;
    cairo_arc(cr, box.right() - r, box.y + r, r, -quarter, 0);
    cairo_arc(cr, box.right() - r, box.bottom() - r, r, 0, quarter);
    cairo_arc(cr, box.x + r, box.bottom() - r, r, quarter, 2 * quarter);
    cairo_arc(cr, box.x + r, box.y + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void regularPolygonPath(cairo_t* cr, double cx, double cy, double radiusPx, int sides,
                        double rotationRad) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        const double a = rotationRad - M_PI / 2 + 2 * M_PI * i / sides;
        cairo_line_to(cr, cx + radiusPx * std::cos(a), cy + radiusPx * std::sin(a));
    }
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outerPx, double innerPx, int points,
              double rotationRad) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        const double a = rotationRad - M_PI / 2 + M_PI * i / points;
        const double r = (i % 2 == 0) ? outerPx : innerPx;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void setSource(cairo_t* cr, const Rgba& color) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

namespace {
// Rounded division of a window's sum by its length, as a multiply and shift: exact for every
// sum of 8-bit samples over windows up to 255 long (n < 2^16, d <= 2^8 and a 32-bit shift),
// and far cheaper than dividing per sample. Longer windows divide.
struct WindowAverage {
    explicit WindowAverage(int window)
        : window(window),
          half(window / 2),
          multiplier(window <= 255 ? ((uint64_t{1} << 32) + static_cast<uint64_t>(window) - 1) /
                                         static_cast<uint64_t>(window)
                                   : 0) {}
    unsigned char operator()(int sum) const {
        const auto n = static_cast<uint64_t>(sum + half);
        return static_cast<unsigned char>(multiplier ? (n * multiplier) >> 32
                                                     : n / static_cast<uint64_t>(window));
    }
    int window, half;
    uint64_t multiplier;
};

// One box pass along a row of `count` samples; the row's end samples repeat beyond it, so a
// shape touching the border keeps its full strength there. The row is copied out padded with
// those repeats, so the sliding sum needs no bounds checks.
void boxPass(unsigned char* line, int count, int radius, std::vector<int>& scratch) {
    const auto padded = static_cast<size_t>(count + 2 * radius + 1);
    scratch.resize(padded);
    int* in = scratch.data();
    for (int i = 0; i < radius; ++i) in[i] = line[0];
    for (int i = 0; i < count; ++i) in[radius + i] = line[i];
    for (size_t i = static_cast<size_t>(radius + count); i < padded; ++i) in[i] = line[count - 1];
    const int window = 2 * radius + 1;
    const WindowAverage average(window);
    int sum = 0;
    for (int j = 0; j < window; ++j) sum += in[j];
    for (int i = 0; i < count; ++i) {
        line[i] = average(sum);
        sum += in[i + window] - in[i];
    }
}

// The same box pass down every column at once: rows are walked in memory order and each
// column keeps its own running sum, so the pass streams through the cache instead of
// jumping a stride per sample. Gives exactly what boxPass gives along a row.
void columnsPass(unsigned char* data, int w, int h, int stride, int radius,
                 std::vector<unsigned char>& source, std::vector<int>& sums) {
    const auto width = static_cast<size_t>(w);
    source.resize(width * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(data + static_cast<size_t>(y) * stride, width, source.data() + y * width);
    auto row = [&](int y) {
        return source.data() + static_cast<size_t>(std::clamp(y, 0, h - 1)) * width;
    };
    sums.assign(width, 0);
    for (int j = -radius; j <= radius; ++j) {
        const unsigned char* in = row(j);
        for (size_t x = 0; x < width; ++x) sums[x] += in[x];
    }
    const WindowAverage average(2 * radius + 1);
    for (int y = 0; y < h; ++y) {
        unsigned char* out = data + static_cast<size_t>(y) * stride;
        const unsigned char* enter = row(y + radius + 1);
        const unsigned char* leave = row(y - radius);
        for (size_t x = 0; x < width; ++x) {
            out[x] = average(sums[x]);
            sums[x] += enter[x] - leave[x];
        }
    }
}
}  // namespace

void blurAlpha(cairo_surface_t* alpha, int radiusPx) {
    if (radiusPx <= 0 || cairo_image_surface_get_format(alpha) != CAIRO_FORMAT_A8) return;
    cairo_surface_flush(alpha);
    const int w = cairo_image_surface_get_width(alpha);
    const int h = cairo_image_surface_get_height(alpha);
    const int stride = cairo_image_surface_get_stride(alpha);
    unsigned char* data = cairo_image_surface_get_data(alpha);
    if (w <= 0 || h <= 0 || !data) return;
    // Three passes of a third of the radius each approximate a Gaussian.
    const int passRadius = std::max(1, radiusPx / 3);
    std::vector<int> scratch;
    std::vector<unsigned char> source;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxPass(data + static_cast<size_t>(y) * stride, w, passRadius, scratch);
        columnsPass(data, w, h, stride, passRadius, source, scratch);
    }
    cairo_surface_mark_dirty(alpha);
}

namespace {
void paintMask(cairo_t* cr, cairo_surface_t* mask, const Rgba& color) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    setSource(cr, color);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
}
}  // namespace

void paintShadow(cairo_t* cr, int widthPx, int heightPx,
                 const std::function<void(cairo_t*)>& shapePath, const Rgba& color, double dx,
                 double dy, double blurPx) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, widthPx, heightPx);
    cairo_t* m = cairo_create(mask);
    cairo_translate(m, dx, dy);
    shapePath(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    blurAlpha(mask, static_cast<int>(std::lround(blurPx)));
    paintMask(cr, mask, color);
    cairo_surface_destroy(mask);
}

void paintInnerShadow(cairo_t* cr, int widthPx, int heightPx,
                      const std::function<void(cairo_t*)>& shapePath, const Rgba& color, double dx,
                      double dy, double blurPx) {
    // Everything outside the moved shape casts the shadow; only the inside of the shape shows it.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, widthPx, heightPx);
    cairo_t* m = cairo_create(mask);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_paint(m);
    cairo_set_operator(m, CAIRO_OPERATOR_CLEAR);
    cairo_translate(m, dx, dy);
    shapePath(m);
    cairo_fill(m);
    cairo_destroy(m);
    blurAlpha(mask, static_cast<int>(std::lround(blurPx)));
    cairo_save(cr);
    shapePath(cr);
    cairo_clip(cr);
    paintMask(cr, mask, color);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

}  // namespace platform
