#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Parses "#RRGGBB" (opaque) or "#RRGGBBAA" into 0xAARRGGBB; anything else is nullopt.
std::optional<uint32_t> parseColor(std::string_view text);

// A colour as four 0..1 channels with straight alpha, for drawing code that mixes shades.
struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
};

Rgba toRgba(uint32_t argb);
uint32_t toArgb(const Rgba& color);
// Linear mix from `from` (t = 0) to `to` (t = 1), alpha included.
Rgba mix(const Rgba& from, const Rgba& to, double t);
// Towards white / black by t (0..1), keeping alpha.
Rgba lighten(const Rgba& color, double t);
Rgba darken(const Rgba& color, double t);
Rgba withAlpha(const Rgba& color, double alpha);

}  // namespace platform
