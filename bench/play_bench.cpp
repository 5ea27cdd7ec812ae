// Costs of play: the game-over test, one whole move, a frame during a four-line clear, and the
// save when the application loses focus.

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
#include "platform/input/ui_dispatcher.h"
#include "platform/render/frame_capture.h"
#include "platform/render/painter.h"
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

// The play screen of a classic game with a chosen tray, rendered at `screen` pixels.
class HeadlessGame : public bench_support::BenchGame {
  public:
    explicit HeadlessGame(const std::vector<std::string>& tray, platform::Vec2 screen = {720, 1280})
        : BenchGame("kestrune-play-bench", "OnPlayClassicButtonPressed", tray, screen) {}
};

// Four full rows but for their first cell: a vertical four-line at (1, 0) clears them all.
bool fourRowsReady(int r, int c) {
    return r < 4 && c > 0;
}

void BM_GameOverTestFullTrayNearlyFullBoard(benchmark::State& state) {
    HeadlessGame game({"Square3", "Corner5A", "Line5H"});
    // Single free cells in a checkerboard: no piece of the tray fits, so every empty cell is
    // tried for every piece.
    game.setBoard([](int r, int c) { return (r + c) % 2 == 1; });
    bool fits = true;
    for (auto _ : state) {
        fits = GamePlay::instance->anyTrayPieceFits().value_or(true);
        benchmark::DoNotOptimize(fits);
    }
    if (fits) state.SkipWithError("a piece fitted; the board is not the worst case");
}
BENCHMARK(BM_GameOverTestFullTrayNearlyFullBoard);

void BM_WholeMoveWithFourLineClear(benchmark::State& state) {
    HeadlessGame game({"Line4V", "Line4V", "Line4V"});
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.refillTray({"Line4V", "Line4V", "Line4V"});
        game.setBoard(fourRowsReady);
        state.ResumeTiming();
        game.run("drag 0 1 0");
        frames = 6;
        while (GamePlay::instance->moveInProgress()) {
            game.driver().advanceFrames(1);
            ++frames;
        }
    }
    if (GamePlay::instance->Score() <= 0) state.SkipWithError("the move did not score");
    state.counters["frames"] = frames;
}
BENCHMARK(BM_WholeMoveWithFourLineClear)->Unit(benchmark::kMillisecond);

// Frames draw only what changed since the frame before; these draw every pixel, as a
// frame after a resize or an expose does.
void BM_FrameDuringFourLineClear(benchmark::State& state) {
    HeadlessGame game({"Line4V", "Line4V", "Line4V"});
    game.setBoard(fourRowsReady);
    game.run("drag 0 1 0");
    // Forty cells go one every other frame; bursts live up to 45 frames, so about 40 frames in
    // the most bursts and shrinking copies are on screen at once.
    game.driver().advanceFrames(40);
    game.capture().render();  // paints the textures this frame needs
    for (auto _ : state) {
        game.capture().painter()->invalidate();
        benchmark::DoNotOptimize(game.capture().render());
    }
}
BENCHMARK(BM_FrameDuringFourLineClear)->Unit(benchmark::kMicrosecond);

// Four-line clears one after another at 360 x 640, 720 x 1280 and 1440 x 2560 pixels, drawn
// frame by frame as the window draws them: the game advances a frame (untimed), then the
// frame is drawn (timed), redrawing what changed. Each clear runs from the drop to the end of
// its move; `redrawn` is the share of the screen's pixels drawn again per frame.
void BM_FourLineClearFrameAtWidth(benchmark::State& state) {
    const float w = static_cast<float>(state.range(0));
    HeadlessGame game({"Line4V", "Line4V", "Line4V"}, {w, w * 16.f / 9.f});
    platform::Painter& painter = *game.capture().painter();
    auto drop = [&] {
        game.refillTray({"Line4V", "Line4V", "Line4V"});
        game.setBoard(fourRowsReady);
        game.run("drag 0 1 0");
    };
    drop();
    game.capture().render();
    double redrawn = 0, frames = 0;
    const double screenPixels = static_cast<double>(w) * (w * 16.f / 9.f);
    for (auto _ : state) {
        state.PauseTiming();
        if (GamePlay::instance->moveInProgress())
            game.driver().advanceFrames(1);
        else
            drop();
        state.ResumeTiming();
        benchmark::DoNotOptimize(game.capture().render());
        double area = 0;
        for (const SDL_Rect& r : painter.damage()) area += static_cast<double>(r.w) * r.h;
        redrawn += painter.redrewInPart() ? area / screenPixels : 1.0;
        ++frames;
    }
    if (GamePlay::instance->Score() <= 0) state.SkipWithError("no clear scored");
    state.counters["redrawn"] = frames > 0 ? redrawn / frames : 0;
}
BENCHMARK(BM_FourLineClearFrameAtWidth)
    ->Arg(360)
    ->Arg(720)
    ->Arg(1440)
    ->Unit(benchmark::kMicrosecond);

// The same frame drawn whole at each size: every pixel, the cost the frames above avoid.
void BM_FourLineClearWholeFrameAtWidth(benchmark::State& state) {
    const float w = static_cast<float>(state.range(0));
    HeadlessGame game({"Line4V", "Line4V", "Line4V"}, {w, w * 16.f / 9.f});
    game.setBoard(fourRowsReady);
    game.run("drag 0 1 0");
    game.driver().advanceFrames(40);
    game.capture().render();
    for (auto _ : state) {
        game.capture().painter()->invalidate();
        benchmark::DoNotOptimize(game.capture().render());
    }
}
BENCHMARK(BM_FourLineClearWholeFrameAtWidth)
    ->Arg(360)
    ->Arg(720)
    ->Arg(1440)
    ->Unit(benchmark::kMicrosecond);

void BM_FrameOfAQuietBoard(benchmark::State& state) {
    HeadlessGame game({"Line4V", "Square2", "Dot"});
    game.setBoard([](int r, int c) { return (r * 7 + c * 3) % 5 < 2; });
    game.capture().render();
    for (auto _ : state) {
        game.capture().painter()->invalidate();
        benchmark::DoNotOptimize(game.capture().render());
    }
}
BENCHMARK(BM_FrameOfAQuietBoard)->Unit(benchmark::kMicrosecond);

// A piece carried up over the board and back, a brisk drag, one frame per step.
void BM_FrameWhileCarryingAPiece(benchmark::State& state) {
    HeadlessGame game({"Square2", "Square2", "Square2"});
    game.setBoard([](int r, int c) { return (r * 7 + c * 3) % 5 < 2; });
    auto& ui = platform::Engine::get().ui();
    const platform::Vec2 from = BlockTrayManager::instance->slot(1)->canvasRect().center();
    game.driver().pressAt(ui.canvasToScreen(from));
    game.driver().advanceFrames(1);
    game.capture().render();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int phase = step++ % 80;
        const float k = static_cast<float>(phase < 40 ? phase : 80 - phase) / 40.f;
        game.driver().moveTo(ui.canvasToScreen(from + platform::Vec2{60.f * k, 480.f * k}));
        game.driver().advanceFrames(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(game.capture().render());
    }
    if (!GamePlay::instance->blockSelected) state.SkipWithError("no piece was carried");
}
BENCHMARK(BM_FrameWhileCarryingAPiece)->Unit(benchmark::kMicrosecond);

void BM_FocusLossSave(benchmark::State& state) {
    HeadlessGame game({"Dot", "Dot", "Dot"});
    game.setBoard([](int r, int c) { return (r * 7 + c * 3) % 5 < 2; });
    game.run("drag 0 9 9");
    game.run("wait 0.5");
    const bool flush = state.range(0) != 0;
    const auto file = std::filesystem::temp_directory_path() / "kestrune-play-bench/prefs.json";
    int round = 0;
    for (auto _ : state) {
        GameDataManager::instance->onApplicationFocus(false);
        if (flush) {
            // A changed value makes the store write its file again (the iteration count is 0
            // inside the loop, so it cannot serve as the changing value).
            game.engine().prefs().setInt("benchRound", ++round);
            game.engine().prefs().flush();
        }
    }
    if (game.engine().prefs().getString("GameData").empty())
        state.SkipWithError("nothing was stored");
    // The file must hold the last round: every iteration wrote it.
    if (flush) {
        platform::PrefsStore reread(file);
        reread.load();
        if (reread.getInt("benchRound", 0) != round)
            state.SkipWithError("the last round never reached the file");
    }
}
BENCHMARK(BM_FocusLossSave)->Arg(0)->Arg(1)->ArgName("flush")->Unit(benchmark::kMicrosecond);

// What a settled move adds so a crash cannot lose the game: the snapshot rotation it always did,
// the two stored keys, and (with flush) the prefs file written at the end of that frame. A board
// with a third of its cells filled and a full undo snapshot, as in the middle of a game.
void BM_SettledMoveStore(benchmark::State& state) {
    HeadlessGame game({"Dot", "Dot", "Dot"});
    game.setBoard([](int r, int c) { return (r * 7 + c * 3) % 5 < 2; });
    game.run("drag 0 9 9");
    game.run("wait 0.5");
    game.run("drag 1 0 0");
    game.run("wait 0.5");
    GameDataManager& data = *GameDataManager::instance;
    const bool flush = state.range(0) != 0;
    int score = 100;
    for (auto _ : state) {
        // A changed score, as every move brings, so the stored text differs each round.
        data.GameDoc.setCurrentScore(++score);
        data.moveSettled();
        if (flush) game.engine().prefs().flush();
    }
    const std::string stored = game.engine().prefs().getString("GameData");
    if (stored.empty()) state.SkipWithError("nothing was stored");
    state.counters["stored_bytes"] =
        static_cast<double>(stored.size() + game.engine().prefs().getString("lastMoveData").size());
}
BENCHMARK(BM_SettledMoveStore)->Arg(0)->Arg(1)->ArgName("flush")->Unit(benchmark::kMicrosecond);

}  // namespace
