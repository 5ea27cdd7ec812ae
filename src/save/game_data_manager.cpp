#include "save/game_data_manager.h"

#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"

namespace Norvane::Kestrune {

platform::Handle<GameDataManager> GameDataManager::instance;
ResumeFlow GameDataManager::resumeFlow;

namespace {
constexpr float kResumeCheckSec = 0.2f;
constexpr float kResumeCheckGateSpareSec = 1.0f;
}  // namespace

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
    // A mode tapped before the check has decided would start a new game over the stored one,
    // so input waits for the verdict. The longer delay only reopens it should the check never
    // come.
    if (InputManager* gate = InputManager::instance.get())
        gate->DisableTouchForDelay(kResumeCheckSec + kResumeCheckGateSpareSec);
    // By then the main menu is on screen, so a resumed game replaces it.
    invoke("CheckForLastStatus", kResumeCheckSec, [this] {
        CheckForLastStatus();
        ShowInitialContent();
        if (InputManager* gate = InputManager::instance.get()) gate->EnableTouch();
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

void GameDataManager::discardStoredGame() {
    auto& prefs = platform::Engine::get().prefs();
    prefs.deleteKey("GameData");
    prefs.deleteKey("lastMoveData");
}

void GameDataManager::moveSettled() {
    LiveGame* game = liveGame();
    // The headers go into the live document before its text is taken, so the one text serves
    // as the next undo target and as the stored game.
    if (game) game->writeFocusHeaders(GameDoc);
    lastMoveData = currentMoveData;
    currentMoveData = GameDoc.toText();
    if (storesLiveGame()) storeGame(currentMoveData);
}

void GameDataManager::storeLiveGame() {
    LiveGame* game = liveGame();
    if (!game || !storesLiveGame()) return;
    // During a move the position it started from is stored; the move stores the rest as it
    // settles. The headers go into a copy: the live document stays the undo target it is.
    const bool midMove = game->moveInProgress() && !currentMoveData.empty();
    std::optional<SavedGameDocument> stored =
        SavedGameDocument::parse(midMove ? currentMoveData : GameDoc.toText());
    if (!stored) return;
    game->writeFocusHeaders(*stored);
    storeGame(stored->toText());
}

bool GameDataManager::storesLiveGame() const {
    // The tutorial's board is a lesson, not a game to come back to.
    if (isHelpRunning == 1) return false;
    GameController* gc = GameController::instance.get();
    const LiveGame* game = liveGame();
    platform::Node* top = gc ? gc->PeekWindow() : nullptr;
    // A finished game is not resumed, whatever its banner still shows.
    return top && game && savesOnFocusLoss(top->name()) && !game->gameOverBegun();
}

void GameDataManager::storeGame(const std::string& gameText) {
    auto& prefs = platform::Engine::get().prefs();
    prefs.setString("GameData", gameText);
    prefs.setString("lastMoveData", lastMoveData);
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
    if (hasFocus || instance.get() != this || !storesLiveGame()) return;
    storeGame(textToStore(*liveGame()));
}

}  // namespace Norvane::Kestrune
