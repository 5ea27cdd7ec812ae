// Our row compositing must give SDL's own blitters' pixels to the bit: frames are drawn partly
// by one and partly by the other.

#include "platform/gfx/blend_rows.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::Modulation;

struct BlendCase {
    const char* name;
    SDL_BlendMode mode;
    Modulation mod;
};

// Pixels of every kind a sprite has: clear, solid and soft, in runs and alone.
std::vector<uint32_t> sourcePixels(std::mt19937& random, size_t count) {
    std::vector<uint32_t> pixels(count);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t kind = random() % 8;
        const uint32_t alpha = kind < 2 ? 0 : kind < 4 ? 255 : random() & 0xFF;
        pixels[i] = (alpha << 24) | (random() & 0xFFFFFF);
        if (i % 16 < 5 && i >= 4) pixels[i] = pixels[i - 4 + (kind & 1)];  // runs of four
    }
    return pixels;
}

// What SDL's blitter makes of `source` over `target` (a copy of each is blitted).
std::vector<uint32_t> sdlBlit(const std::vector<uint32_t>& source, std::vector<uint32_t> target,
                              int w, int h, Uint32 targetFormat, const BlendCase& c) {
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(source.data()), w,
                                                           h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormatFrom(target.data(), w, h, 32, w * 4, targetFormat);
    EXPECT_TRUE(from && to) << SDL_GetError();
    SDL_SetSurfaceBlendMode(from, c.mode);
    SDL_SetSurfaceColorMod(from, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetSurfaceAlphaMod(from, c.mod.a);
    EXPECT_EQ(SDL_BlitSurface(from, nullptr, to, nullptr), 0) << SDL_GetError();
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return target;
}

std::vector<uint32_t> ours(const std::vector<uint32_t>& source, std::vector<uint32_t> target, int w,
                           int h, const BlendCase& c) {
    for (int y = 0; y < h; ++y) {
        uint32_t* dst = target.data() + static_cast<size_t>(y) * w;
        const uint32_t* src = source.data() + static_cast<size_t>(y) * w;
        const bool blend = c.mode == SDL_BLENDMODE_BLEND;
        if (blend && c.mod.none())
            platform::blendRow(dst, src, w);
        else if (blend)
            platform::blendRowModulated(dst, src, w, c.mod);
        else if (c.mod.none())
            platform::copyRow(dst, src, w);
        else
            platform::copyRowModulated(dst, src, w, c.mod);
    }
    return target;
}

}  // namespace

TEST(BlendRows, MatchSdlsSoftwareBlittersBitForBit) {
    const BlendCase cases[] = {
        {"blend", SDL_BLENDMODE_BLEND, {}},
        {"blend, tinted", SDL_BLENDMODE_BLEND, {250, 128, 3, 255}},
        {"blend, faded", SDL_BLENDMODE_BLEND, {255, 255, 255, 77}},
        {"blend, tinted and faded", SDL_BLENDMODE_BLEND, {40, 200, 255, 254}},
        {"blend, black, clear", SDL_BLENDMODE_BLEND, {0, 0, 0, 0}},
        {"copy", SDL_BLENDMODE_NONE, {}},
        {"copy, tinted", SDL_BLENDMODE_NONE, {90, 255, 17, 255}},
    };
    // The window's surface has no alpha channel; captures have one.
    const Uint32 formats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};
    // Widths around the four-pixel steps, and one long row.
    const int widths[] = {1, 3, 4, 5, 7, 8, 9, 33, 720};
    std::mt19937 random(11);
    for (const BlendCase& c : cases)
        for (Uint32 format : formats)
            for (int w : widths) {
                SCOPED_TRACE(std::string(c.name) + ", " + SDL_GetPixelFormatName(format) +
                             ", width " + std::to_string(w));
                const int h = 3;
                const std::vector<uint32_t> source = sourcePixels(random, size_t(w) * h);
                std::vector<uint32_t> target(size_t(w) * h);
                for (uint32_t& p : target) p = random();
                const std::vector<uint32_t> expected = sdlBlit(source, target, w, h, format, c);
                const std::vector<uint32_t> got = ours(source, target, w, h, c);
                // Without an alpha channel only the colour is the picture.
                const uint32_t seen = format == SDL_PIXELFORMAT_RGB888 ? 0xFFFFFFu : 0xFFFFFFFFu;
                int wrong = 0;
                for (size_t i = 0; i < got.size(); ++i)
                    if ((got[i] & seen) != (expected[i] & seen) && wrong++ < 3)
                        ADD_FAILURE()
                            << "pixel " << i << ": source " << std::hex << source[i] << " over "
                            << target[i] << " gives " << got[i] << ", SDL " << expected[i];
            }
}
