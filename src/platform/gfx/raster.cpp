#include "platform/gfx/raster.h"

#include <cairo.h>

#include <algorithm>

namespace platform {
namespace {

// Dividing the alpha back out of a premultiplied channel, rounded to nearest, for every alpha
// and channel value: a lookup instead of a division per channel.
struct Unpremultiply {
    uint8_t value[256][256];
    Unpremultiply() {
        for (uint32_t a = 0; a < 256; ++a)
            for (uint32_t c = 0; c < 256; ++c)
                value[a][c] =
                    a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
    }
};
const Unpremultiply kUnpremultiply;

// One row from premultiplied to straight alpha; `in` and `out` may be the same row. Returns
// the AND of the row's alphas (0xFF when the whole row is opaque).
uint32_t unpremultiplyRow(const uint32_t* in, uint32_t* out, int width) {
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
            auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (channel((p >> 16) & 0xFF) << 16) |
                     (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

Raster solidRaster(int width, int height, uint32_t argb) {
    Raster raster;
    if (width <= 0 || height <= 0) return raster;
    raster.width = width;
    raster.height = height;
    raster.pixels.assign(static_cast<std::size_t>(width) * height, argb);
    return raster;
}

}  // namespace platform
