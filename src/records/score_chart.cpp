/*
 * Paints a list of scores as a bar chart into an off-screen cairo surface and hands the pixels
 * back as a raster. The painter works from back to front: grid, bars with the best marker, then
 * the baseline. Sizes derive from the pixel height and bar heights from the best score, so the
 * chart has no absolute scale. Nothing is kept between calls.
 */
#include "records/score_chart.h"

#include <cairo.h>

#include <algorithm>

namespace Norvane::Kestrune {

namespace {

void setColor(cairo_t* cr, uint32_t argb) {
    // Cairo takes channels from 0 to 1, so each byte is divided by 255: 0x33FFFFFF gives white at
    // alpha 51 / 255 = 0.2.
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
}

cairo_pattern_t* verticalGradient(double top, double bottom, uint32_t from, uint32_t to) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    for (auto [offset, argb] : {std::pair{0.0, from}, std::pair{1.0, to}})
        cairo_pattern_add_color_stop_rgba(p, offset, ((argb >> 16) & 0xFF) / 255.0,
                                          ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                                          (argb >> 24) / 255.0);
    // The caller owns the pattern and must release it with cairo_pattern_destroy.
    return p;
}

// A bar with rounded top corners standing on `bottom`.
void barPath(cairo_t* cr, double x, double top, double width, double bottom) {
    // The radius is at most half the width, so the two arcs do not overlap, and half the height,
    // so a low bar keeps straight sides: 10 wide and 4 high gives 2.
    const double r = std::min(width / 2.0, std::max(0.0, (bottom - top) / 2.0));
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x, top + r);
    cairo_arc(cr, x + r, top + r, r, 3.14159265358979, 3.14159265358979 * 1.5);
    cairo_line_to(cr, x + width - r, top);
    // Cairo raises an end angle below the start by full turns, so ending at 0 sweeps the quarter
    // from the top to the right side.
    cairo_arc(cr, x + width - r, top + r, r, 3.14159265358979 * 1.5, 0);
    cairo_line_to(cr, x + width, bottom);
    cairo_close_path(cr);
}

}  // namespace

ScoreChartStyle ScoreChartStyle::forTheme(bool isDarkTheme) {
    if (isDarkTheme) return {};
    ScoreChartStyle light;
    light.barTop = 0xFF5E90F8;
    light.barBottom = 0xFF2D56C8;
    light.bestTop = 0xFFFFC44D;
    light.bestBottom = 0xFFE5741A;
    light.grid = 0x2623305E;
    light.baseline = 0x8023305E;
    return light;
}

// The -1 for an empty list must be tested before the result is used as an index.
int bestScoreIndex(const std::vector<int>& scores) {
    if (scores.empty()) return -1;
    return static_cast<int>(std::max_element(scores.begin(), scores.end()) - scores.begin());
}

platform::Raster paintScoreChart(const std::vector<int>& scores, const ScoreChartStyle& style,
                                 int widthPx, int heightPx) {
    if (widthPx < 1 || heightPx < 1) return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, widthPx, heightPx);
    cairo_t* cr = cairo_create(surface);
    const double w = widthPx, h = heightPx;
    // One unit is a hundredth of the height but at least 1 px, so lines and margins do not vanish
    // in a small chart.
    const double unit = std::max(1.0, h / 100.0);
    // Room above the bars for the best marker, and a little on every side.
    const double left = 2 * unit, right = w - 2 * unit;
    const double top = 10 * unit, bottom = h - 2 * unit;

    cairo_set_line_width(cr, std::max(1.0, unit * 0.6));
    setColor(cr, style.grid);
    for (int q = 1; q <= 4; ++q) {
        // With a height of 200 the unit is 2, top is 20 and bottom 196, so the lines fall at 152,
        // 108, 64 and 20; the last marks the best score.
        const double y = bottom - (bottom - top) * q / 4.0;
        cairo_move_to(cr, left, y);
        cairo_line_to(cr, right, y);
    }
    cairo_stroke(cr);

    const int best = bestScoreIndex(scores);
    const int bestScore = best >= 0 ? scores[static_cast<size_t>(best)] : 0;
    if (!scores.empty()) {
        // Bars keep a width of at most a tenth of the chart, so one game is a bar, not a wall.
        const size_t slots = std::max<size_t>(scores.size(), 10);
        const double slot = (right - left) / static_cast<double>(slots);
        const double barWidth = std::max(1.0, slot * 0.7);
        // Centres the group of bars: 3 scores in 10 slots start 3.5 slots from the left edge.
        const double start = left + (right - left - slot * static_cast<double>(scores.size())) / 2;
        for (size_t i = 0; i < scores.size(); ++i) {
            // The test avoids dividing by zero when no score is above 0, and the clamp keeps a
            // negative score from reaching below the baseline.
            const double fraction =
                bestScore > 0 ? std::clamp(scores[i] / static_cast<double>(bestScore), 0.0, 1.0)
                              : 0.0;
            // Even a zero score shows a stub, so every game is visible.
            const double barTop = std::min(bottom - unit, bottom - (bottom - top) * fraction);
            const double x = start + slot * static_cast<double>(i) + (slot - barWidth) / 2;
            // Compares positions, not scores, so of several equal bests just the first is marked.
            const bool isBest = static_cast<int>(i) == best;
            cairo_pattern_t* fill =
                verticalGradient(barTop, bottom, isBest ? style.bestTop : style.barTop,
                                 isBest ? style.bestBottom : style.barBottom);
            barPath(cr, x, barTop, barWidth, bottom);
            cairo_set_source(cr, fill);
            cairo_fill(cr);
            // The context holds its own reference to its source, so this gives up only the one
            // from verticalGradient.
            cairo_pattern_destroy(fill);
            if (isBest) {
                // A disc above the best bar.
                const double radius = std::clamp(barWidth * 0.45, 2.5 * unit, 4.0 * unit);
                // The disc reaches at most 1 + 2 * 4 = 9 units above the bar, which fits the 10
                // units kept free above the tallest one.
                cairo_arc(cr, x + barWidth / 2, barTop - radius - unit, radius, 0, 6.283185307);
                setColor(cr, style.bestTop);
                cairo_fill(cr);
            }
        }
    }

    // Drawn after the bars so that the line lies over their feet.
    setColor(cr, style.baseline);
    cairo_set_line_width(cr, std::max(1.0, unit * 0.8));
    cairo_move_to(cr, left, bottom);
    cairo_line_to(cr, right, bottom);
    cairo_stroke(cr);

    cairo_destroy(cr);
    // Finishes pending drawing before the pixels are read; the surface is released only after the
    // raster has been made.
    cairo_surface_flush(surface);
    platform::Raster raster = platform::rasterFromCairo(surface);
    cairo_surface_destroy(surface);
    return raster;
}

}  // namespace Norvane::Kestrune
