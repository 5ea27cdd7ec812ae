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

namespace {

// The header values that only the focus-loss save writes.
void writeFocusHeaders(SavedGameDocument& doc, const GamePlay& play) {
    // The trash count joins the saved game together with the trash itself.
    doc.setTotalScore(play.BestScore);
    doc.setCurrentMode(static_cast<int>(GamePlay::GamePlayMode));
    doc.setTimerValue(play.TimerValue);
}

}  // namespace

std::string GameDataManager::textToStore() {
    GamePlay* play = GamePlay::instance.get();
    if (!play) return GameDoc.toText();
    writeFocusHeaders(GameDoc, *play);
    // Mid-move the live document holds a placed piece whose score, clear and refill are still to
    // come; stored as it is, a resume would show the piece both on the board and in the tray.
    // The position the move started from is whole, and undo from it is what it was then.
    if (play->moveInProgress() && !currentMoveData.empty()) {
        if (std::optional<SavedGameDocument> settled = SavedGameDocument::parse(currentMoveData)) {
            writeFocusHeaders(*settled, *play);
            platform::logInfo("Focus lost during a move: storing the position it started from");
            return settled->toText();
        }
    }
    return GameDoc.toText();
}

void GameDataManager::onApplicationFocus(bool hasFocus) {
    if (hasFocus || instance.get() != this) return;
    GameController* gc = GameController::instance.get();
    GamePlay* play = GamePlay::instance.get();
    platform::Node* top = gc ? gc->PeekWindow() : nullptr;
    if (!top || !play || !savesOnFocusLoss(top->name())) return;
    auto& prefs = platform::Engine::get().prefs();
    prefs.setString("GameData", textToStore());
    prefs.setString("lastMoveData", lastMoveData);
}

}  // namespace Norvane::Kestrune
