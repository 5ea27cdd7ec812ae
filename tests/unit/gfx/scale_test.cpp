#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/gfx/raster.h"

namespace {

struct ScaleCase {
    int fromW, fromH, toW, toH;
};

// Cairo's bilinear filter with padded edges, the reference the fast path stands in for.
std::vector<uint32_t> cairoScaled(const std::vector<uint32_t>& source, const ScaleCase& c) {
    cairo_surface_t* from = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(source.data())), CAIRO_FORMAT_ARGB32,
        c.fromW, c.fromH, c.fromW * 4);
    std::vector<uint32_t> out(static_cast<size_t>(c.toW) * c.toH, 0);
    cairo_surface_t* to = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(out.data()), CAIRO_FORMAT_ARGB32, c.toW, c.toH, c.toW * 4);
    cairo_t* cr = cairo_create(to);
    cairo_scale(cr, static_cast<double>(c.toW) / c.fromW, static_cast<double>(c.toH) / c.fromH);
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(to);
    cairo_surface_destroy(to);
    cairo_surface_destroy(from);
    return out;
}

int largestChannelDifference(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                         static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

}  // namespace

TEST(ScaleBilinear, MatchesCairosFilterWithinRounding) {
    // The background's quarter-size picture scaled up four times, an uneven ratio, a shrink.
    const std::vector<ScaleCase> cases = {{45, 80, 180, 320}, {7, 5, 23, 17}, {40, 30, 13, 11}};
    std::mt19937 random(7);
    for (const ScaleCase& c : cases) {
        // Opaque noise: every neighbouring pair differs, so a tap off by one pixel shows.
        std::vector<uint32_t> source(static_cast<size_t>(c.fromW) * c.fromH);
        for (uint32_t& p : source) p = 0xFF000000u | (random() & 0x00FFFFFFu);
        std::vector<uint32_t> ours(static_cast<size_t>(c.toW) * c.toH, 0);
        platform::scaleBilinear(source.data(), c.fromW, c.fromH, c.fromW,
                                {ours.data(), c.toW, c.toH, c.toW});
        const std::vector<uint32_t> reference = cairoScaled(source, c);
        int worst = 0;
        for (size_t i = 0; i < ours.size(); ++i)
            worst = std::max(worst, largestChannelDifference(ours[i], reference[i]));
        // Cairo's filter weighs in steps of 1/128, ours in 1/256: on noise, where neighbours
        // differ by up to 255, that alone is worth 2 levels, and rounding one more.
        EXPECT_LE(worst, 3) << c.fromW << "x" << c.fromH << " to " << c.toW << "x" << c.toH;
    }
}

TEST(ScaleBilinear, KeepsAPlainColourExactAndWritesOnlyTheTarget) {
    const std::vector<uint32_t> source(6 * 4, 0xFF3A5C7Eu);
    // A target inside a wider buffer: the pixels past its width must stay as they were.
    std::vector<uint32_t> buffer(static_cast<size_t>(30) * 20, 0x12345678u);
    platform::scaleBilinear(source.data(), 6, 4, 6, {buffer.data(), 25, 20, 30});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(buffer[static_cast<size_t>(y) * 30 + x], x < 25 ? 0xFF3A5C7Eu : 0x12345678u)
                << x << "," << y;
}
