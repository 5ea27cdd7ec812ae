#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/gfx/cairo_shapes.h"

namespace {

// An A8 surface with its padded rows filled from `at(x, y)`.
template <typename F>
cairo_surface_t* alphaSurface(int w, int h, F at) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) data[y * stride + x] = static_cast<unsigned char>(at(x, y));
    cairo_surface_mark_dirty(s);
    return s;
}

int value(cairo_surface_t* s, int x, int y) {
    return cairo_image_surface_get_data(s)[y * cairo_image_surface_get_stride(s) + x];
}

// The blur treats rows and columns alike: blurring the transposed picture gives the
// transposed blur (up to the rounding of each pass), edges included.
TEST(GfxBlur, ColumnsBlurAsRowsDoAndEdgesKeepTheirStrength) {
    const int w = 37, h = 23;  // odd widths, so rows are padded
    std::srand(5);
    std::vector<int> picture(w * h);
    for (int& v : picture) v = std::rand() % 256;
    cairo_surface_t* upright = alphaSurface(w, h, [&](int x, int y) { return picture[y * w + x]; });
    cairo_surface_t* turned = alphaSurface(h, w, [&](int x, int y) { return picture[x * w + y]; });
    for (int radius : {3, 9, 40}) {
        platform::blurAlpha(upright, radius);
        platform::blurAlpha(turned, radius);
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                worst = std::max(worst, std::abs(value(upright, x, y) - value(turned, y, x)));
        EXPECT_LE(worst, 3) << "radius " << radius;
    }
    cairo_surface_destroy(upright);
    cairo_surface_destroy(turned);

    // A full surface stays full: the samples beyond each edge repeat the edge.
    cairo_surface_t* full = alphaSurface(w, h, [](int, int) { return 255; });
    platform::blurAlpha(full, 12);
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 2}})
        EXPECT_EQ(value(full, x, y), 255) << x << "," << y;
    cairo_surface_destroy(full);

    // One lit row spreads up and down alike.
    cairo_surface_t* line = alphaSurface(w, h, [](int, int y) { return y == 11 ? 255 : 0; });
    platform::blurAlpha(line, 6);
    EXPECT_GT(value(line, 5, 9), 0);
    for (int d = 1; d < 8; ++d) EXPECT_EQ(value(line, 5, 11 - d), value(line, 5, 11 + d)) << d;
    cairo_surface_destroy(line);
}

}  // namespace
