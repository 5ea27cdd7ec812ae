// Costs of the bomb and timer modes: a bomb-mode move with three bombs on the board, the timer
// bar's update in a frame, and a whole frame of a timer game.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "bench_game.h"
#include "platform/app/engine_factory.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/headless/driver.h"
#include "platform/render/frame_capture.h"
#include "platform/render/stage.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "play/game_play.h"
#include "save/game_data_manager.h"
#include "shell/game_boot.h"

namespace {

using namespace Norvane::Kestrune;

// The play screen of the mode a main-menu button opens, with a chosen tray.
class ModeGame : public bench_support::BenchGame {
  public:
    ModeGame(const std::string& button, const std::vector<std::string>& tray)
        : BenchGame("kestrune-modes-bench", button, tray) {}
};

// Row 0 full but for its first cell, and a few more filled cells for bombs to land on.
bool rowReady(int r, int c) {
    return (r == 0 && c > 0) || (r == 5 && c < 4) || (r == 7 && c > 5);
}

void BM_BombMoveWithThreeBombs(benchmark::State& state) {
    ModeGame game("OnPlayBombPressed", {"Dot", "Dot", "Dot"});
    GamePlay& play = *GamePlay::instance;
    size_t bombsAfter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.refillTray({"Dot", "Dot", "Dot"});
        game.setBoard(rowReady);
        // One bomb on the row the move clears, two elsewhere; the move is the fifth.
        for (auto [r, c] : {std::pair{0, 5}, std::pair{5, 1}, std::pair{7, 8}})
            play.putBombOn(*BlockManager::instance->findBlock(r, c), 9);
        play.TotalMoves = 4;
        state.ResumeTiming();
        game.run("drag 0 0 0");
        while (play.moveInProgress()) game.driver().advanceFrames(1);
        bombsAfter = play.bombPlacingDetails.size();
    }
    // Defused one, counted two down, placed one.
    if (bombsAfter != 3) state.SkipWithError("the move did not defuse one bomb and place one");
}
BENCHMARK(BM_BombMoveWithThreeBombs)->Unit(benchmark::kMillisecond);

void BM_TimerBarUpdate(benchmark::State& state) {
    ModeGame game("OnPlayTimerButtonPressed", {"Dot", "Dot", "Dot"});
    GamePlay& play = *GamePlay::instance;
    float width = 350.f;
    for (auto _ : state) {
        play.BarProgress(width);
        width = width > 1.f ? width - 0.0324f : 350.f;
    }
    benchmark::DoNotOptimize(play.TimerValue);
}
BENCHMARK(BM_TimerBarUpdate)->Unit(benchmark::kNanosecond);

void BM_FrameOfATimerGame720x1280(benchmark::State& state) {
    ModeGame game("OnPlayTimerButtonPressed", {"Line4V", "Square2", "Dot"});
    game.setBoard([](int r, int c) { return (r * 7 + c * 3) % 5 < 2; });
    game.run("wait 60");  // a minute in: the clock changes every second
    for (auto _ : state) {
        game.driver().advanceFrames(1);
        benchmark::DoNotOptimize(game.capture().render());
    }
    if (!GamePlay::instance->timeBar()) state.SkipWithError("no time bar");
}
BENCHMARK(BM_FrameOfATimerGame720x1280)->Unit(benchmark::kMicrosecond);

}  // namespace
