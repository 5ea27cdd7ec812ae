/*
 * Converts colours between hex text, packed 0xAARRGGBB integers and Rgba doubles, and blends them.
 * Text passes through parseColor to the packed form and from there through toRgba, while lighten
 * and darken both rest on mix. Alpha is never multiplied into the other channels here.
 */
#include "platform/gfx/color.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<uint32_t> parseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0) return std::nullopt;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    // Without alpha digits the colour is opaque: "#336699" gives value 0x336699 and returns
    // 0xFF336699.
    if (text.size() == 7) return 0xFF000000u | value;
    // #RRGGBBAA: move the alpha byte to the top.
    return (value >> 8) | ((value & 0xFFu) << 24);
}

Rgba toRgba(uint32_t argb) {
    return {((argb >> 16) & 0xFFu) / 255.0, ((argb >> 8) & 0xFFu) / 255.0, (argb & 0xFFu) / 255.0,
            ((argb >> 24) & 0xFFu) / 255.0};
}

uint32_t toArgb(const Rgba& color) {
    // Clamping first keeps an overshoot such as 1.2 from spilling into the neighbouring byte.
    // Rounding is to nearest, so 0.5 becomes 127.5 and then 128.
    auto byte = [](double v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    return (byte(color.a) << 24) | (byte(color.r) << 16) | (byte(color.g) << 8) | byte(color.b);
}

Rgba mix(const Rgba& from, const Rgba& to, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Rgba lighten(const Rgba& color, double t) {
    return mix(color, {1.0, 1.0, 1.0, color.a}, t);
}

Rgba darken(const Rgba& color, double t) {
    return mix(color, {0.0, 0.0, 0.0, color.a}, t);
}

Rgba withAlpha(const Rgba& color, double alpha) {
    return {color.r, color.g, color.b, std::clamp(alpha, 0.0, 1.0)};
}

}  // namespace platform
