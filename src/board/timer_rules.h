#pragma once

#include <string>

namespace Norvane::Kestrune {

// The time bar of timer mode on plain values. The bar's width always stands for the time left:
// a full bar is the whole time, and it shrinks at an even pace.

inline constexpr float kFullBarWidth = 350.f;
// At or below this width the bar shows red.
inline constexpr float kRedBarWidth = 150.f;
// A new game on the same play screen runs for this long.
inline constexpr int kRetryTimerSec = 120;

// 350 x seconds / total, in single precision; 0 for no time (or no total).
float barWidthFor(int seconds, int totalSeconds);

// The whole seconds a width stands for, rounded up, so the clock shows 0:01 until the very end
// and a width written from a whole number of seconds reads back as that number.
int secondsForWidth(float width, int totalSeconds);

// True when the bar shows red.
inline bool barIsRed(float width) {
    return width <= kRedBarWidth;
}

// "m:ss" for the clock beside the bar.
std::string clockText(int seconds);

}  // namespace Norvane::Kestrune
