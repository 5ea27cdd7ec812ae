#include "platform/gfx/raster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Dividing the alpha back out of a premultiplied channel, rounded to nearest, for every alpha
// and channel value: a lookup instead of a division per channel.
struct Unpremultiply {
    uint8_t value[256][256];
    // For example, c = 64 at a = 128 gives (16320 + 64) / 128 = 128. The cap at 255 handles a
    // channel larger than its alpha, and row 0 holds zeros so that nothing divides by zero.
    Unpremultiply() {
        for (uint32_t a = 0; a < 256; ++a)
            for (uint32_t c = 0; c < 256; ++c)
                value[a][c] =
                    a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
    }
};
// Filled during static initialisation, so static initialisers in other source files must not rely
// on it.
const Unpremultiply kUnpremultiply;

// One row from premultiplied to straight alpha; `in` and `out` may be the same row. Returns
// the AND of the row's alphas (0xFF when the whole row is opaque).
uint32_t unpremultiplyRow(const uint32_t* in, uint32_t* out, int width) {
    // Opaque rows (most of a background, the middle of a button) are already straight: one
    // quick pass over them finds that out.
    uint32_t all = 0xFFFFFFFFu;
    for (int x = 0; x < width; ++x) all &= in[x];
    if ((all >> 24) == 0xFF) {
        if (in != out) std::copy_n(in, width, out);
        return 0xFF;
    }
    uint32_t alphas = 0xFF;
    for (int x = 0; x < width; ++x) {
        const uint32_t p = in[x];
        const uint32_t a = p >> 24;
        alphas &= a;
        if (a == 0) {
            out[x] = 0;
            continue;
        }
        if (a == 255) {
            out[x] = p;
            continue;
        }
        const uint8_t* divide = kUnpremultiply.value[a];
        out[x] = (a << 24) | (static_cast<uint32_t>(divide[(p >> 16) & 0xFF]) << 16) |
                 (static_cast<uint32_t>(divide[(p >> 8) & 0xFF]) << 8) | divide[p & 0xFF];
    }
    return alphas;
}

}  // namespace

bool unpremultiplyInPlace(const PixelView& view) {
    uint32_t alphas = 0xFF;
    for (int y = 0; y < view.height; ++y)
        alphas &= unpremultiplyRow(view.row(y), view.row(y), view.width);
    return alphas == 0xFF;
}

namespace {

// Where a target pixel's centre falls between two source pixels: the pair and the weight of
// the second, in 1/256.
struct Tap {
    int first = 0;
    int second = 0;
    uint32_t weight = 0;
};

std::vector<Tap> bilinearTaps(int sourceSize, int targetSize) {
    std::vector<Tap> taps(static_cast<size_t>(targetSize));
    const double step = static_cast<double>(sourceSize) / targetSize;
    for (int i = 0; i < targetSize; ++i) {
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, sourceSize - 1.0);
        Tap& t = taps[static_cast<size_t>(i)];
        t.first = static_cast<int>(at);
        t.second = std::min(t.first + 1, sourceSize - 1);
        t.weight = static_cast<uint32_t>(std::lround((at - t.first) * 256.0));
        if (t.weight == 256) {
            t.first = t.second;
            t.weight = 0;
        }
    }
    return taps;
}

// (a * (256 - w) + b * w) / 256 on all four channels, two at a time.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = ((a & 0x00FF00FF) * v + (b & 0x00FF00FF) * w + 0x00800080) >> 8;
    const uint32_t ag = (((a >> 8) & 0x00FF00FF) * v + ((b >> 8) & 0x00FF00FF) * w + 0x00800080);
    return (rb & 0x00FF00FF) | (ag & 0xFF00FF00);
}

}  // namespace

void scaleBilinear(const uint32_t* source, int sourceWidth, int sourceHeight, int sourcePitchPx,
                   const PixelView& target) {
    if (!source || sourceWidth <= 0 || sourceHeight <= 0 || target.width <= 0 || target.height <= 0)
        return;
    const std::vector<Tap> columns = bilinearTaps(sourceWidth, target.width);
    const std::vector<Tap> rows = bilinearTaps(sourceHeight, target.height);
    // Each source row is widened once; every target row then mixes two widened rows with one
    // weight, a loop the compiler turns into vector code.
    const size_t width = static_cast<size_t>(target.width);
    std::vector<uint32_t> wide(width * static_cast<size_t>(sourceHeight));
    for (int y = 0; y < sourceHeight; ++y) {
        const uint32_t* in = source + static_cast<size_t>(y) * sourcePitchPx;
        uint32_t* out = &wide[static_cast<size_t>(y) * width];
        for (size_t x = 0; x < width; ++x) {
            const Tap& c = columns[x];
            out[x] = mix(in[c.first], in[c.second], c.weight);
        }
    }
    for (int y = 0; y < target.height; ++y) {
        const Tap& r = rows[static_cast<size_t>(y)];
        const auto* upper = reinterpret_cast<const uint8_t*>(&wide[size_t(r.first) * width]);
        const auto* lower = reinterpret_cast<const uint8_t*>(&wide[size_t(r.second) * width]);
        auto* out = reinterpret_cast<uint8_t*>(target.row(y));
        // Channel by channel in 16 bits: the form that becomes vector code.
        const uint16_t w = static_cast<uint16_t>(r.weight), v = static_cast<uint16_t>(256 - w);
        for (size_t i = 0; i < width * 4; ++i)
            out[i] = static_cast<uint8_t>((upper[i] * v + lower[i] * w + 128) >> 8);
    }
}

void fillPixels(const PixelView& view, uint32_t argb) {
    for (int y = 0; y < view.height; ++y) std::fill_n(view.row(y), view.width, argb);
}

Raster rasterFromCairo(cairo_surface_t* surface) {
    Raster raster;
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        return raster;
    }
    cairo_surface_flush(surface);
    raster.width = cairo_image_surface_get_width(surface);
    raster.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    raster.pixels.resize(static_cast<std::size_t>(raster.width) * raster.height);
    for (int y = 0; y < raster.height; ++y)
        unpremultiplyRow(
            reinterpret_cast<const uint32_t*>(data + static_cast<std::size_t>(y) * stride),
            &raster.pixels[static_cast<std::size_t>(y) * raster.width], raster.width);
    return raster;
}

cairo_surface_t* cairoFromRaster(const Raster& raster) {
    // An empty raster becomes a 1x1 transparent surface, so the caller still gets something to
    // destroy.
    const int w = raster.empty() ? 1 : raster.width;
    const int h = raster.empty() ? 1 : raster.height;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || raster.empty()) return surface;
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        const uint32_t* in = &raster.pixels[static_cast<std::size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            const uint32_t p = in[x];
            const uint32_t a = p >> 24;
            // Premultiplies one channel: c = 200 at a = 128 gives (25600 + 127) / 255 = 100.
            auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (channel((p >> 16) & 0xFF) << 16) |
                     (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
        }
    }
    // Cairo must be told that its memory was written directly, or it may go on using stale cached
    // contents.
    cairo_surface_mark_dirty(surface);
    return surface;
}

Raster solidRaster(int width, int height, uint32_t argb) {
    Raster raster;
    // Returning early leaves both dimensions at 0 and keeps a negative size from becoming a huge
    // unsigned count.
    if (width <= 0 || height <= 0) return raster;
    raster.width = width;
    raster.height = height;
    raster.pixels.assign(static_cast<std::size_t>(width) * height, argb);
    return raster;
}

}  // namespace platform
