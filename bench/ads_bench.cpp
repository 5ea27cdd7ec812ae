// The cost of a frame with the rewarded card on screen (its ring is redrawn every frame) over
// the play screen, update and render with the software renderer at 720 x 1280.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/ads/house_ad_service.h"
#include "platform/app/engine_factory.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/render/frame_capture.h"
#include "platform/render/stage.h"
#include "services/rad.h"
#include "shell/game_boot.h"

namespace {

void BM_RewardedCardFrame(benchmark::State& state) {
    platform::setLogEchoToStderr(false);
    SDL_Init(0);
    platform::Options o;
    o.headless = true;
    o.prefsFile = "/tmp/kestrune-bench-ads-prefs.json";
    o.seed = 1;
    o.language = "English";
    auto engine = platform::createEngine(o);
    Norvane::Kestrune::bootGame();
    platform::applyScreenMapping({720, 1280});
    platform::FrameCapture capture({720, 1280});
    platform::HouseAdSettings settings;
    settings.rewardedWatchSec = 60;  // the card stays up for every measured frame
    static_cast<platform::HouseAdService&>(engine->ads()).setSettings(settings);
    for (int i = 0; i < 150; ++i) engine->tick(1.0 / 60.0);  // the rewarded ad loads
    if (!Norvane::Plus::RAD::RADs || !Norvane::Plus::RAD::RADs->ShowRewardBasedVideo()) {
        state.SkipWithError("no rewarded ad loaded");
        return;
    }
    engine->tick(1.0 / 60.0);
    capture.render();  // warm the caches
    for (auto _ : state) {
        engine->tick(1.0 / 60.0);
        capture.render();
    }
}
BENCHMARK(BM_RewardedCardFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
