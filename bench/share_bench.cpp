// Costs of the share picture and the reminders: the game-over picture rendered into a target of
// its own (cold, as at the first game over of a run, whose painter has no sprites yet; and warm),
// and starting and waiting for one small program, as each desktop reminder does once.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/app/engine_factory.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/render/frame_capture.h"
#include "platform/render/stage.h"
#include "platform/services/process.h"
#include "shell/game_boot.h"

namespace {

std::unique_ptr<platform::Engine> bootMenu() {
    platform::setLogEchoToStderr(false);
    SDL_Init(0);
    platform::Options o;
    o.headless = true;
    o.prefsFile = "/tmp/kestrune-bench-prefs.json";
    o.seed = 1;
    o.language = "English";
    auto engine = platform::createEngine(o);
    Norvane::Kestrune::bootGame();
    platform::applyScreenMapping({720, 1280});
    engine->tick(1.0 / 60.0);
    return engine;
}

void BM_SharePictureCold(benchmark::State& state) {
    auto engine = bootMenu();
    for (auto _ : state) {
        platform::FrameCapture target({720, 1280});
        target.render();
        benchmark::DoNotOptimize(target.picture());
    }
}
BENCHMARK(BM_SharePictureCold)->Unit(benchmark::kMillisecond);

void BM_SharePictureWarm(benchmark::State& state) {
    auto engine = bootMenu();
    platform::FrameCapture target({720, 1280});
    target.render();
    for (auto _ : state) {
        target.render();
        benchmark::DoNotOptimize(target.picture());
    }
}
BENCHMARK(BM_SharePictureWarm)->Unit(benchmark::kMillisecond);

void BM_StartAndWaitForAProgram(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(platform::runAndWait({"true"}));
}
BENCHMARK(BM_StartAndWaitForAProgram)->Unit(benchmark::kMillisecond);

}  // namespace
