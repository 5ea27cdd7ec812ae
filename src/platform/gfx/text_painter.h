#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/raster.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

// How a piece of UI text is set. Left and Right mean start and end: a right-to-left
// paragraph (Arabic) mirrors them.
struct TextStyle {
    std::string family = "Noto Sans";  // "FontAwesome" for icon glyphs
    float sizePx = 32;
    bool bold = false;
    uint32_t argb = 0xFFFFFFFF;  // straight alpha
    TextAlign align = TextAlign::Center;
    int boxWidthPx = 0;   // 0 = one line, no wrap
    int boxHeightPx = 0;  // 0 = unbounded
    bool shrinkToFit = true;
    std::string language = "en";  // BCP-47 tag: en, ja, zh-cn, zh-tw, ko, ar, th, hi, ...
    // With a box width: true wraps at word boundaries (character boundaries as a last
    // resort); false keeps one line, shrinks it into the box and ellipsizes what still
    // does not fit.
    bool wrap = true;
    // The text as laid out at sizePx (its fonts, lines and fitting), drawn this many times
    // larger as a picture of its outlines. A new size costs a font search the first time it
    // is used; a scale does not. Values outside [0.05, 20] count as 1.
    float scale = 1.f;
};

// The scale a painter draws at: `scale` when within [0.05, 20], else 1.
inline float usableTextScale(float scale) {
    return scale >= 0.05f && scale <= 20.f ? scale : 1.f;  // false for NaN too
}

// The shrink-to-fit rule both painters share, for a text that does not fit its box at its own
// size: a one-line text first jumps to `widthRatio` (the box's width over the line's, 0 for
// wrapped text) of its size, then the size steps down by 4 % of it until the text fits or is
// half as large. `layAt(scale)` lays the text out at that share of its size and says whether it
// fits; the last layout it made is the one to draw (ellipsized if it still does not fit).
template <class LayAt>
void shrinkToFit(double widthRatio, LayAt&& layAt) {
    constexpr double kMinShrink = 0.5;
    constexpr double kShrinkStep = 0.04;
    double scale = 1.0;
    bool fits = false;
    if (widthRatio > 0) {
        scale = std::clamp(widthRatio, kMinShrink, 1.0);
        fits = layAt(scale);
    }
    while (!fits && scale > kMinShrink) {
        scale = std::max(kMinShrink, scale - kShrinkStep);
        fits = layAt(scale);
    }
}

struct TextMetrics {
    int widthPx = 0;
    int heightPx = 0;
};

// Lays the text out with Pango (shaping, bidi, font fallback, line breaking) and paints it.
// The raster is tight around the text: its width is the box width when wrapping, else the
// text's own width. When shrinkToFit and the text does not fit (a word wider than the box,
// more lines than the box height, one line wider than the box), the size steps down, to
// half at most; what still does not fit is ellipsized. Empty text gives an empty raster.
Raster paintText(std::string_view utf8, const TextStyle& style);

// The size paintText's raster would have, without painting.
TextMetrics measureText(std::string_view utf8, const TextStyle& style);

// Glyphs in the laid-out text that no installed font can show (drawn as boxes).
int countUnknownGlyphs(std::string_view utf8, const TextStyle& style);

// The font families that draw the laid-out text, in order of first use (for checking that a
// language picks the right face).
std::vector<std::string> fontFamiliesUsed(std::string_view utf8, const TextStyle& style);

// Starts reading the font configuration now (Pango does it on a thread of its own), so that
// the first text, drawn much later, finds it ready. Desktop only: the browser has no font lists.
void startTextFonts();

// Lets go of the fonts Pango has opened and the fontsets and shaping data it keeps for them,
// so faces of a script no longer shown (the CJK files are tens of MB) are closed; the next
// text opens what it needs again.
void releaseTextFonts();

}  // namespace platform
