/*
 * Checks the score chart by looking at the painted pixels. bestScoreIndex() tells which bar is the
 * best, paintScoreChart() draws the scores into a raster of a given size, and pixelsNear() counts
 * how much of a style colour shows up in it. Counts are compared with loose limits, since
 * gradients and soft edges shift single pixels.
 */
#include "records/score_chart.h"

#include <gtest/gtest.h>

namespace Norvane::Kestrune {
namespace {

// The number of pixels close to a colour (alpha ignored).
int pixelsNear(const platform::Raster& r, uint32_t argb) {
    int n = 0;
    for (uint32_t p : r.pixels) {
        // Adds up the differences of the three colour channels. With 13 in each channel the sum is
        // 39 and the pixel counts; with 14 it is 42 and does not. Mostly transparent pixels are
        // left out.
        int d = 0;
        for (int shift : {0, 8, 16})
            d += std::abs(int((p >> shift) & 0xFF) - int((argb >> shift) & 0xFF));
        if (platform::alphaOf(p) > 200 && d < 40) ++n;
    }
    return n;
}

TEST(ScoreChart, DrawsNoneOneAndFiftyGamesWithTheBestMarked) {
    const ScoreChartStyle style = ScoreChartStyle::forTheme(true);
    std::vector<int> fifty;
    // These scores stay below 400, so the 900 put at index 17 is the one clear best.
    for (int i = 0; i < 50; ++i) fifty.push_back((i * 37) % 400);
    fifty[17] = 900;
    struct Case {
        const char* name;
        std::vector<int> scores;
        int best;
    };
    const Case cases[] = {{"none", {}, -1}, {"one", {250}, 0}, {"fifty", fifty, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bestScoreIndex(c.scores), c.best);
        const platform::Raster r = paintScoreChart(c.scores, style, 600, 240);
        ASSERT_EQ(r.width, 600);
        ASSERT_EQ(r.height, 240);
        // A pixel between the two gradient colours may be counted twice, which does no harm to a
        // check against 0 or a lower limit.
        const int best = pixelsNear(r, style.bestTop) + pixelsNear(r, style.bestBottom);
        if (c.best < 0)
            EXPECT_EQ(best, 0);
        else
            EXPECT_GT(best, 50);
    }
    // The best bar of fifty stands where its slot is: the 18th of 50 across the width.
    const platform::Raster r = paintScoreChart(fifty, style, 600, 240);
    // The margin is 4.8 on each side and 17.5 is the middle of slot 17: 4.8 + 590.4 * 0.35 =
    // 211.44, so column 211. Row 200 of 240 is low enough to meet the tall bar.
    const int x = static_cast<int>(4.8 + (600 - 9.6) * (17.5 / 50.0));
    EXPECT_GT(platform::alphaOf(r.at(x, 200)), 200);
    EXPECT_TRUE(paintScoreChart(fifty, style, 0, 10).empty());
}

TEST(ScoreChart, ZeroScoresStillShowAStubAndTheThemesDiffer) {
    const auto dark = ScoreChartStyle::forTheme(true);
    const auto light = ScoreChartStyle::forTheme(false);
    EXPECT_NE(dark.barTop, light.barTop);
    EXPECT_NE(dark.grid, light.grid);
    // With a highest score of 0 there is nothing to scale bar heights by, yet something must be
    // drawn. Any of the four bar colours will do.
    const platform::Raster r = paintScoreChart({0, 0}, dark, 300, 100);
    EXPECT_GT(pixelsNear(r, dark.bestTop) + pixelsNear(r, dark.bestBottom) +
                  pixelsNear(r, dark.barTop) + pixelsNear(r, dark.barBottom),
              0);
}

}  // namespace
}  // namespace Norvane::Kestrune
