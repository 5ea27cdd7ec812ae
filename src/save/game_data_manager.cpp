#include "save/game_data_manager.h"

#include "board/block_manager.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "play/game_play.h"
#include "shell/game_controller.h"

namespace Norvane::Kestrune {

platform::Handle<GameDataManager> GameDataManager::instance;

void GameDataManager::awake() {
    if (instance && instance.get() != this) {
        node().destroy();
        return;
    }
    instance = platform::Handle<GameDataManager>(this);
}

void GameDataManager::onEnable() {
    if (instance.get() == this) GameDoc.reset();
}

void GameDataManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void GameDataManager::ResetGameData() {
    GameDoc.reset();
    auto& prefs = platform::Engine::get().prefs();
    prefs.deleteKey("GameData");
    prefs.deleteKey("lastMoveData");
    lastMoveData.clear();
    currentMoveData.clear();
}

pugi::xml_node GameDataManager::createBlockElement(int rowId, int columnId,
                                                   const platform::Color& blockColor,
                                                   const std::string& blockImage) {
    static const std::vector<std::string> kNoSprites;
    GamePlay* play = GamePlay::instance.get();
    return GameDoc.createBlockElement(rowId, columnId, toRgba(blockColor), blockImage,
                                      play ? play->blockSprite : kNoSprites);
}

pugi::xml_node GameDataManager::createBombElement(int rowId, int columnId, int bomb) {
    return GameDoc.createBombElement(rowId, columnId, bomb);
}

void GameDataManager::removeBombNode(int rowId, int columnId) {
    GameDoc.removeBombNode(rowId, columnId);
}

StoredCellRules GameDataManager::storedCellRules() {
    StoredCellRules rules;
    if (BlockManager* board = BlockManager::instance.get())
        rules.emptyColors.push_back(toRgba(board->blockColor));
    if (GamePlay* play = GamePlay::instance.get()) {
        rules.emptyColors.push_back(toRgba(play->blockColor));
        for (const platform::Color& c : play->ThemeColors) rules.emptyColors.push_back(toRgba(c));
        rules.spriteCount = static_cast<int>(play->blockSprite.size());
    }
    return rules;
}

bool GameDataManager::savesOnFocusLoss(std::string_view top) {
    return top == "GamePlay" || top == "GamePlay_hex" || top == "Settings-Screen-GamePlay" ||
           top == "Quit-Confirm-Play";
}

void GameDataManager::onApplicationFocus(bool hasFocus) {
    if (hasFocus || instance.get() != this) return;
    GameController* gc = GameController::instance.get();
    GamePlay* play = GamePlay::instance.get();
    platform::Node* top = gc ? gc->PeekWindow() : nullptr;
    if (!top || !play || !savesOnFocusLoss(top->name())) return;
    // The trash count joins the saved game together with the trash itself.
    GameDoc.setTotalScore(play->BestScore);
    GameDoc.setCurrentMode(static_cast<int>(GamePlay::GamePlayMode));
    GameDoc.setTimerValue(play->TimerValue);
    auto& prefs = platform::Engine::get().prefs();
    prefs.setString("GameData", GameDoc.toText());
    prefs.setString("lastMoveData", lastMoveData);
}

}  // namespace Norvane::Kestrune
