#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/raster.h"

namespace Norvane::Kestrune {

// The colours of the score chart (0xAARRGGBB), one set per theme.
struct ScoreChartStyle {
    uint32_t barTop = 0xFF6F9BFF;
    uint32_t barBottom = 0xFF3461DF;
    uint32_t bestTop = 0xFFFFD45C;
    uint32_t bestBottom = 0xFFF59A1E;
    uint32_t grid = 0x33FFFFFF;
    uint32_t baseline = 0x80FFFFFF;

    static ScoreChartStyle forTheme(bool isDarkTheme);
};

// Index of the best score (the first of equal bests), or -1 for no scores.
int bestScoreIndex(const std::vector<int>& scores);

// Bars of the scores, oldest on the left, over light grid lines at quarters of the best
// score; the best bar in the best colours with a marker above it. No scores: the grid and the
// baseline only. Any size of at least 1 x 1 px; smaller gives an empty raster.
platform::Raster paintScoreChart(const std::vector<int>& scores, const ScoreChartStyle& style,
                                 int widthPx, int heightPx);

}  // namespace Norvane::Kestrune
