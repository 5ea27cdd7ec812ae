// Start-up painting costs: text layout and sprite drawing at the sizes the game asks for.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <nlohmann/json.hpp>

#include "platform/gfx/cairo_shapes.h"
#include "platform/gfx/sprite_painter.h"
#include "platform/gfx/text_painter.h"

namespace {

void BM_PaintTextShort(benchmark::State& state) {
    platform::TextStyle style;
    // An untimed first call, so that one-time set-up is not charged to the first measured
    // iteration.
    platform::paintText("warm up", style);
    for (auto _ : state) benchmark::DoNotOptimize(platform::paintText("Best score", style));
}
BENCHMARK(BM_PaintTextShort);

void BM_PaintTextWrappedThai(benchmark::State& state) {
    platform::TextStyle style;
    style.language = "th";
    // Thai is written without spaces between words, so wrapping at 300 px has to find its break
    // points inside one unbroken run of letters.
    style.boxWidthPx = 300;
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::paintText("คะแนนสูงสุดของคุณในโหมดคลาสสิกวันนี้", style));
    }
}
BENCHMARK(BM_PaintTextWrappedThai);

void BM_PaintSprite(benchmark::State& state, const nlohmann::json& recipe, int widthPx,
                    int heightPx) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::paintSprite(recipe, widthPx, heightPx));
}

// The recipes live at namespace scope because BENCHMARK_CAPTURE places its arguments in a lambda
// that captures nothing; a local variable could not be named there.
const nlohmann::json kCell = {{"kind", "cell"}, {"size", {60, 60}}, {"color", "#3E66DA"}};
const nlohmann::json kButton = {
    {"kind", "rounded"}, {"size", {320, 110}}, {"top", "#FFC44D"}, {"bottom", "#F5851E"},
    {"radius", 36},      {"depth", 8},         {"gloss", 0.55},    {"shadow", {{"blur", 10}}}};
const nlohmann::json kBackground = {{"kind", "gradient"},
                                    {"stops", {"#1D2B63", "#131B47", "#0A0F2E"}},
                                    {"glow", {{"color", "#4660C040"}}},
                                    {"vignette", 0.35}};
const nlohmann::json kIcon = {{"kind", "glyph"}, {"codepoint", "F013"}};

// The pixel size is passed apart from the recipe's own size: this cell is described as 60 x 60 and
// painted at 64 x 64.
BENCHMARK_CAPTURE(BM_PaintSprite, cell_64px, kCell, 64, 64);
BENCHMARK_CAPTURE(BM_PaintSprite, button_320x110, kButton, 320, 110);
BENCHMARK_CAPTURE(BM_PaintSprite, background_720x1280, kBackground, 720, 1280);
BENCHMARK_CAPTURE(BM_PaintSprite, icon_96px, kIcon, 96, 96);

}  // namespace

// The shadow blur alone, on a mask the size of a button's and of the whole screen.
void BM_BlurAlpha(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    // A new image surface starts fully transparent, with one alpha byte per pixel.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(mask);
    // A solid block with a tenth of the size left clear on each side; for 320 x 110 that is 256 x
    // 88 at (32, 11).
    cairo_rectangle(cr, w * 0.1, h * 0.1, w * 0.8, h * 0.8);
    cairo_fill(cr);
    // Drops only the drawing context; the surface keeps its own reference until it is destroyed
    // after the loop.
    cairo_destroy(cr);
    for (auto _ : state) {
        // The mask is not refilled between iterations, so the sharp-edged block is there only for
        // the first.
        platform::blurAlpha(mask, 12);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(mask));
    }
    cairo_surface_destroy(mask);
}
BENCHMARK(BM_BlurAlpha)->Args({320, 110})->Args({720, 1280})->Unit(benchmark::kMicrosecond);

// Defines main(), which runs the benchmarks that the lines above registered during static
// initialisation. A program can have only one.
BENCHMARK_MAIN();
