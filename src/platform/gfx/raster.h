#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Cairo's own spelling of its surface type, so this header does not pull in cairo.h.
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// A painted picture in memory: 0xAARRGGBB pixels with STRAIGHT (non-premultiplied) alpha,
// row-major, no padding. Straight alpha is what SDL's software renderer blends.
// Pixels held elsewhere (a texture's memory, a reused buffer, a raster): 0xAARRGGBB, rows
// `pitchPx` pixels apart. Painting into them spares a fresh buffer and a copy per picture.
struct PixelView {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitchPx = 0;

    uint32_t* row(int y) const { return pixels + static_cast<std::size_t>(y) * pitchPx; }
    uint32_t at(int x, int y) const { return row(y)[x]; }
};

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    PixelView view() { return {pixels.data(), width, height, width}; }
};

inline uint8_t alphaOf(uint32_t argb) {
    return static_cast<uint8_t>(argb >> 24);
}

// Copies a Cairo ARGB32 image surface (premultiplied) into a straight-alpha raster.
// Anything that is not a finished ARGB32 image surface gives an empty raster.
Raster rasterFromCairo(cairo_surface_t* surface);

// Turns premultiplied pixels (what Cairo paints) into straight alpha where they lie; true when
// every pixel is opaque.
bool unpremultiplyInPlace(const PixelView& view);

// Scales premultiplied `source` (rows `sourcePitchPx` apart) up or down onto the whole of
// `target` with bilinear filtering, edges repeated: what Cairo's bilinear filter with padded
// edges does, at a fraction of its cost for full-screen pictures.
void scaleBilinear(const uint32_t* source, int sourceWidth, int sourceHeight, int sourcePitchPx,
                   const PixelView& target);

// Sets every pixel of the view to one value.
void fillPixels(const PixelView& view, uint32_t argb);

// A new premultiplied ARGB32 Cairo surface holding the raster; the caller destroys it.
cairo_surface_t* cairoFromRaster(const Raster& raster);

// A raster of the given size filled with one straight-alpha colour.
Raster solidRaster(int width, int height, uint32_t argb);

}  // namespace platform
