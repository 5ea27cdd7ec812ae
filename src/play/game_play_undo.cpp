// The undo button of the play screen.

#include "appearance/sound_settings.h"
#include "platform/core/log.h"
#include "platform/scene/node.h"
#include "platform/templates/handlers.h"
#include "play/block_manager.h"
#include "play/coach_hint.h"
#include "play/game_play.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

bool GamePlay::callHandler(std::string_view name) {
    static const platform::HandlerTable<GamePlay> table = {
        {"OnUndoButtonPressed", &GamePlay::OnUndoButtonPressed},
    };
    return platform::callFromTable(*this, table, name);
}

bool GamePlay::canUndo() const {
    const char* refused = nullptr;
    if (btnUndo && !btnUndo->activeSelf()) {
        refused = "the undo button is hidden";
    } else if (moveInProgress()) {
        // The snapshot of the running move is not taken yet, and its clear would go on
        // changing the cells that undo restores.
        refused = "a move is still running";
    } else if (blockSelected) {
        refused = "a piece is held";
    } else if (isGameEnding()) {
        refused = "the game is over";
    }
    if (refused) platform::logInfo(std::string("Undo refused: ") + refused);
    return refused == nullptr;
}

void GamePlay::OnUndoButtonPressed() {
    if (!canUndo()) return;
    if (auto* coach = node().getComponent<CoachHint>()) coach->dismiss();
    if (BlockManager* board = BlockManager::instance.get()) board->ProcessUndo();
    if (GameDataManager* data = GameDataManager::instance.get()) data->storeLiveGame();
    showWhichPiecesFit();
    SoundSettings::PlayButtonClickSound();
}

}  // namespace Norvane::Kestrune
