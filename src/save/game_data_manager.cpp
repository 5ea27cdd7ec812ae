#include "save/game_data_manager.h"

#include "navigation/game_controller.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"

namespace Norvane::Kestrune {

platform::Handle<GameDataManager> GameDataManager::instance;
ResumeFlow GameDataManager::resumeFlow;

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

void GameDataManager::start() {
    if (instance.get() != this) return;
    // By then the main menu is on screen, so a resumed game replaces it.
    invoke("CheckForLastStatus", 0.2f, [this] {
        CheckForLastStatus();
        ShowInitialContent();
    });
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

void GameDataManager::CheckForLastStatus() {
    if (resumeFlow.CheckForLastStatus) resumeFlow.CheckForLastStatus(*this);
}

void GameDataManager::ShowInitialContent() {
    if (resumeFlow.ShowInitialContent) resumeFlow.ShowInitialContent(*this);
}

void GameDataManager::attachLiveGame(platform::Component& game) {
    if (!dynamic_cast<LiveGame*>(&game)) {
        platform::logError("GameDataManager: " + std::string(game.typeName()) +
                           " cannot be stored as the live game");
        return;
    }
    liveGame_ = platform::Handle<platform::Component>(&game);
}

LiveGame* GameDataManager::liveGame() const {
    return dynamic_cast<LiveGame*>(liveGame_.get());
}

pugi::xml_node GameDataManager::createBlockElement(int rowId, int columnId,
                                                   const platform::Color& blockColor,
                                                   const std::string& blockImage,
                                                   const std::vector<std::string>& blockSprite) {
    return GameDoc.createBlockElement(rowId, columnId, toRgba(blockColor), blockImage, blockSprite);
}

pugi::xml_node GameDataManager::createBombElement(int rowId, int columnId, int bomb) {
    return GameDoc.createBombElement(rowId, columnId, bomb);
}

void GameDataManager::removeBombNode(int rowId, int columnId) {
    GameDoc.removeBombNode(rowId, columnId);
}

bool GameDataManager::savesOnFocusLoss(std::string_view top) {
    return top == "GamePlay" || top == "GamePlay_hex" || top == "Settings-Screen-GamePlay" ||
           top == "Quit-Confirm-Play";
}

std::string GameDataManager::textToStore(const LiveGame& game) {
    game.writeFocusHeaders(GameDoc);
    // Mid-move the live document holds a placed piece whose score, clear and refill are still to
    // come; stored as it is, a resume would show the piece both on the board and in the tray.
    // The position the move started from is whole, and undo from it is what it was then.
    if (game.moveInProgress() && !currentMoveData.empty()) {
        if (std::optional<SavedGameDocument> settled = SavedGameDocument::parse(currentMoveData)) {
            game.writeFocusHeaders(*settled);
            platform::logInfo("Focus lost during a move: storing the position it started from");
            return settled->toText();
        }
    }
    return GameDoc.toText();
}

void GameDataManager::onApplicationFocus(bool hasFocus) {
    // The tutorial's board is a lesson, not a game to come back to.
    if (hasFocus || instance.get() != this || isHelpRunning == 1) return;
    GameController* gc = GameController::instance.get();
    const LiveGame* game = liveGame();
    platform::Node* top = gc ? gc->PeekWindow() : nullptr;
    if (!top || !game || !savesOnFocusLoss(top->name())) return;
    auto& prefs = platform::Engine::get().prefs();
    prefs.setString("GameData", textToStore(*game));
    prefs.setString("lastMoveData", lastMoveData);
}

}  // namespace Norvane::Kestrune
