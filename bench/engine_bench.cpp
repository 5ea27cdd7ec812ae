// Engine-level costs of the main menu: one frame (update and render with the software renderer
// at 720 x 1280) and booting the starting scene.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/app/engine_factory.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/render/frame_capture.h"
#include "platform/render/stage.h"
#include "shell/game_boot.h"

namespace {

platform::Options benchOptions() {
    platform::Options o;
    o.headless = true;
    o.prefsFile = "/tmp/kestrune-bench-prefs.json";
    o.seed = 1;
    o.language = "English";
    return o;
}

void BM_MainMenuFrame(benchmark::State& state) {
    platform::setLogEchoToStderr(false);
    SDL_Init(0);
    auto engine = platform::createEngine(benchOptions());
    Norvane::Kestrune::bootGame();
    platform::applyScreenMapping({720, 1280});
    platform::FrameCapture capture({720, 1280});
    engine->tick(1.0 / 60.0);
    capture.render();  // warm the sprite and text caches, as the first frame of a run does
    for (auto _ : state) {
        engine->tick(1.0 / 60.0);
        capture.render();
    }
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond);

// At the logical size, or (argument 2) drawn at twice it, as on a 1440x2560 screen.
void BM_BootAndFirstMenuFrame(benchmark::State& state) {
    platform::setLogEchoToStderr(false);
    SDL_Init(0);
    const int scale = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto engine = platform::createEngine(benchOptions());
        Norvane::Kestrune::bootGame();
        platform::applyScreenMapping({720, 1280});
        platform::FrameCapture capture({720, 1280}, 720 * scale, 1280 * scale);
        engine->tick(1.0 / 60.0);
        capture.render();
        benchmark::DoNotOptimize(capture.surface());
    }
}
BENCHMARK(BM_BootAndFirstMenuFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
