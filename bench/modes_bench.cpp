// Costs of the bomb and timer modes: a bomb-mode move with three bombs on the board, the timer
// bar's update in a frame, and a whole frame of a timer game.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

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

// The whole game booted headless on the play screen of a mode, with a chosen tray.
class ModeGame {
  public:
    ModeGame(const std::string& button, const std::vector<std::string>& tray) {
        platform::setLogEchoToStderr(false);
        SDL_Init(0);
        dir_ = std::filesystem::temp_directory_path() / "kestrune-modes-bench";
        std::filesystem::create_directories(dir_);
        std::filesystem::remove(dir_ / "prefs.json");
        platform::Options options;
        options.headless = true;
        options.prefsFile = dir_ / "prefs.json";
        options.dataDir = KESTRUNE_DATA_DIR;
        options.seed = 99;
        options.language = "English";
        engine_ = platform::createEngine(options);
        bootGame();
        platform::applyScreenMapping(options.screenSize);
        capture_ = std::make_unique<platform::FrameCapture>(options.screenSize);
        driver_ = std::make_unique<platform::Driver>(options.screenSize, *capture_);
        driver_->setStateProvider(describeGameState);
        extendDriver(*driver_);
        driver_->advanceFrames(1);
        for (const char* key : {"Classic_playedBefore", "Timer_playedBefore", "Bomb_playedbefore"})
            engine_->prefs().setInt(key, 1);
        setTray(tray);
        run("click " + button);
        run("wait 0.6");
    }
    ~ModeGame() {
        driver_.reset();
        capture_.reset();
        engine_.reset();
    }
    void run(const std::string& line) {
        std::ostringstream out;
        if (!driver_->runLine(line, out)) platform::logError("bench: " + line + " -> " + out.str());
    }
    void setTray(const std::vector<std::string>& tray) {
        for (int k = 0; k < 3; ++k)
            GameDataManager::instance->GameDoc.setSuggestedObject(k + 1,
                                                                  tray[static_cast<size_t>(k)]);
    }
    void setBoard(const std::function<bool(int, int)>& filled) {
        GamePlay::instance->clearBombs();
        for (BlockData& cell : BlockManager::instance->BlockList) {
            cell.isFilled = filled(cell.rowId, cell.columnId);
            cell.block->sprite = cell.isFilled ? "cell05" : GamePlay::instance->blockImage;
            cell.block->color =
                cell.isFilled ? platform::Color{1, 1, 1, 1} : GamePlay::instance->blockColor;
        }
    }
    // Puts these pieces back in the tray.
    void refillTray(const std::vector<std::string>& names) {
        SavedGameDocument doc;
        for (int k = 0; k < 3; ++k) doc.setSuggestedObject(k + 1, names[static_cast<size_t>(k)]);
        GameDataManager::instance->lastMoveData = doc.toText();
        BlockTrayManager::instance->SpawnSuggetedBlocks();
        driver_->advanceFrames(40);
    }
    platform::Driver& driver() { return *driver_; }
    platform::FrameCapture& capture() { return *capture_; }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::FrameCapture> capture_;
    std::unique_ptr<platform::Driver> driver_;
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
