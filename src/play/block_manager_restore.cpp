// The board read back from a saved game: the resume of a stored game and the undo of a move.

#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "play/game_play.h"
#include "save/game_data_manager.h"
#include "save/saved_game_check.h"
#include "save/stored_cell.h"

namespace Norvane::Kestrune {

namespace {

platform::Color toColor(const Rgba& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

StoredCellRules BlockManager::storedCellRules() const {
    StoredCellRules rules;
    rules.emptyColors.push_back(GameDataManager::toRgba(blockColor));
    if (look_) {
        rules.emptyColors.push_back(GameDataManager::toRgba(look_->emptyColor));
        for (const platform::Color& c : look_->themeColors)
            rules.emptyColors.push_back(GameDataManager::toRgba(c));
        rules.spriteCount = static_cast<int>(look_->cellSprites.size());
    }
    return rules;
}

void BlockManager::restoreCells(const SavedGameDocument& doc, bool resetSprite) {
    GamePlay* play = owner_.get();
    const StoredCellRules rules = storedCellRules();
    BlockList = {};
    scanCells([&](int r, int c, platform::Image& image) {
        image.color = blockColor;
        if (resetSprite && look_) image.sprite = look_->emptySprite;
        const StoredCell stored = readCell(doc, r, c, rules);
        if (stored.isFilled) {
            if (stored.sprite && look_)
                image.sprite = look_->cellSprites[static_cast<size_t>(*stored.sprite)];
            image.color = toColor(stored.color);
        }
        BlockList.emplace_back(r * TotalColumns + c, r, c, stored.isFilled, &image);
        if (stored.bombCountdown && play) play->putBombOn(BlockList.back(), *stored.bombCountdown);
    });
    rebuildIndex();
}

void BlockManager::resumeStoredGame() {
    GameDataManager* data = GameDataManager::instance.get();
    GamePlay* play = owner_.get();
    restoreCells(data->GameDoc, false);
    if (play) play->scoreKeeper().set(data->GameDoc.currentScore().value_or(0));
    // The stored game stays where it is until the next settled move replaces it: emptied here,
    // a crash before that move would lose the whole game.
    if (play && GamePlay::GamePlayMode == GameMode::timer) {
        if (std::optional<int> seconds = data->GameDoc.timerValue()) {
            play->RestartTimer(*seconds);
        } else {
            platform::logWarning("Resumed timer game has no stored time; the bar starts afresh");
        }
    }
    data->PlayFromLastStatus = false;
}

void BlockManager::ProcessUndo() {
    GameDataManager* data = GameDataManager::instance.get();
    GamePlay* play = owner_.get();
    if (!data) return;
    if (play && play->moveInProgress()) {
        platform::logInfo("ProcessUndo: a move is still running; nothing undone");
        return;
    }
    // An award still counting up belongs to the move being undone: it ends now, so the best
    // score is what it would have been, and the count cannot overwrite the restored score.
    if (play) play->scoreKeeper().finishCountUp();
    if (data->lastMoveData.empty()) {
        emptyBoard();
    } else {
        std::optional<SavedGameDocument> snapshot = SavedGameDocument::parse(data->lastMoveData);
        const std::optional<std::string> damage =
            snapshot ? findSavedGameDamage(*snapshot) : std::optional<std::string>("unreadable");
        if (damage) {
            // The board stays as it is; a target that cannot be restored is dropped.
            platform::logWarning("ProcessUndo: the undo snapshot is damaged (" + *damage +
                                 "); nothing undone");
        } else {
            data->currentMoveData = data->lastMoveData;
            data->GameDoc = std::move(*snapshot);
            if (play) play->clearBombs();
            restoreCells(data->GameDoc, true);
            // The best score stays where the undone move took it.
            if (play) play->scoreKeeper().set(data->GameDoc.currentScore().value_or(0));
            if (BlockTrayManager* tray = BlockTrayManager::instance.get())
                tray->SpawnSuggetedBlocks();
        }
    }
    if (play && play->btnUndo) play->btnUndo->setActive(false);
    data->lastMoveData.clear();
}

void BlockManager::emptyBoard() {
    GameDataManager* data = GameDataManager::instance.get();
    BlockList = {};
    scanCells([&](int r, int c, platform::Image& image) {
        if (look_) image.sprite = look_->emptySprite;
        image.color = blockColor;
        BlockList.emplace_back(r * TotalColumns + c, r, c, false, &image);
        if (look_) writeEmptyCell(r, c, look_->emptyColor);
    });
    rebuildIndex();
    if (GamePlay* play = owner_.get()) play->scoreKeeper().set(0);
    if (data) data->GameDoc.setCurrentScore(0);
}

}  // namespace Norvane::Kestrune
