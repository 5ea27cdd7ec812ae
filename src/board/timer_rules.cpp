/*
 * Converts between seconds left and bar width in both directions and formats the clock, keeping no
 * state.
 */
#include "board/timer_rules.h"

#include <cmath>

namespace Norvane::Kestrune {

float barWidthFor(int seconds, int totalSeconds) {
    if (seconds <= 0 || totalSeconds <= 0) return 0.f;
    const float percent = static_cast<float>(seconds) / static_cast<float>(totalSeconds) * 100.f;
    // 60 of 120 seconds is 50 percent, so 350 is divided by 2 and gives 175.
    return kFullBarWidth / (100.f / percent);
}

int secondsForWidth(float width, int totalSeconds) {
    if (!(width > 0.f) || totalSeconds <= 0) return 0;
    // The small allowance absorbs the single-precision error of the width.
    const double seconds = static_cast<double>(totalSeconds) * width / kFullBarWidth;
    // A width of 175.00001 out of 120 seconds still reads as 60, not 61.
    return static_cast<int>(std::ceil(seconds - 1e-3));
}

std::string clockText(int seconds) {
    if (seconds < 0) seconds = 0;
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace Norvane::Kestrune
