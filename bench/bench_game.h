#pragma once

// The whole game booted headless for a benchmark, on the play screen a main-menu button opens,
// with a chosen tray. Shared by the benchmark programs that time play.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

namespace bench_support {

class BenchGame {
  public:
    // `folder` names the prefs folder under the temporary directory; `screen` is the pixel size
    // frames are rendered at (the canvas scaled to fit).
    BenchGame(const std::string& folder, const std::string& button,
              const std::vector<std::string>& tray, platform::Vec2 screen = {720, 1280}) {
        using namespace Norvane::Kestrune;
        platform::setLogEchoToStderr(false);
        SDL_Init(0);
        dir_ = std::filesystem::temp_directory_path() / folder;
        std::filesystem::create_directories(dir_);
        std::filesystem::remove(dir_ / "prefs.json");
        platform::Options options;
        options.headless = true;
        options.prefsFile = dir_ / "prefs.json";
        options.dataDir = KESTRUNE_DATA_DIR;
        options.seed = 99;
        options.language = "English";
        options.screenSize = screen;
        engine_ = platform::createEngine(options);
        bootGame();
        platform::applyScreenMapping(options.screenSize);
        capture_ = std::make_unique<platform::FrameCapture>(options.screenSize);
        driver_ = std::make_unique<platform::Driver>(options.screenSize, *capture_);
        driver_->setStateProvider(describeGameState);
        extendDriver(*driver_);
        // Input opens once the start-up check has run.
        run("wait 0.3");
        for (const char* key : {"Classic_playedBefore", "Timer_playedBefore", "Bomb_playedbefore",
                                "Hexa_playedBefore"})
            engine_->prefs().setInt(key, 1);
        setTray(tray);
        run("click " + button);
        run("wait 0.6");
    }
    ~BenchGame() {
        driver_.reset();
        capture_.reset();
        engine_.reset();
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    void run(const std::string& line) {
        std::ostringstream out;
        if (!driver_->runLine(line, out)) platform::logError("bench: " + line + " -> " + out.str());
    }
    // The tray the next play screen starts with.
    void setTray(const std::vector<std::string>& tray) {
        using Norvane::Kestrune::GameDataManager;
        for (int k = 0; k < 3; ++k)
            GameDataManager::instance->GameDoc.setSuggestedObject(k + 1,
                                                                  tray[static_cast<size_t>(k)]);
    }
    // Sets every cell to filled or empty as `filled` says, with no bombs left.
    void setBoard(const std::function<bool(int, int)>& filled) {
        using namespace Norvane::Kestrune;
        GamePlay::instance->clearBombs();
        for (BlockData& cell : BlockManager::instance->BlockList) {
            cell.isFilled = filled(cell.rowId, cell.columnId);
            cell.block->sprite = cell.isFilled ? "cell05" : GamePlay::instance->blockImage;
            cell.block->color =
                cell.isFilled ? platform::Color{1, 1, 1, 1} : GamePlay::instance->blockColor;
        }
    }
    // Puts these pieces back in the tray, as an undo would.
    void refillTray(const std::vector<std::string>& names) {
        using namespace Norvane::Kestrune;
        SavedGameDocument doc;
        for (int k = 0; k < 3; ++k) doc.setSuggestedObject(k + 1, names[static_cast<size_t>(k)]);
        GameDataManager::instance->lastMoveData = doc.toText();
        BlockTrayManager::instance->SpawnSuggetedBlocks();
        driver_->advanceFrames(40);
    }
    platform::Driver& driver() { return *driver_; }
    platform::FrameCapture& capture() { return *capture_; }
    platform::Engine& engine() { return *engine_; }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::FrameCapture> capture_;
    std::unique_ptr<platform::Driver> driver_;
};

}  // namespace bench_support
