#include "play/game_play.h"

#include <cmath>

#include "navigation/settings_content.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/time/clock.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/block.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "play/coach_hint.h"
#include "play/extra_manager.h"
#include "play/line_list_fields.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

using platform::Handle;
using platform::Node;

GameMode GamePlay::GamePlayMode = GameMode::classic;
GamePlay::NextGame GamePlay::nextGame;
Handle<GamePlay> GamePlay::instance;

void GamePlay::readFields(const platform::TemplateFields& f) {
    // Paths below the play screen's root.
    const auto fromRoot = platform::PathFrom::TemplateRoot;
    f.reference("txtScore", txtScore, fromRoot);
    f.reference("txtBestScore", txtBestScore, fromRoot);
    f.reference("txtGameOverReason", txtGameOverReason, fromRoot);
    f.reference("sampleBlock", sampleBlock, fromRoot);
    sampleBlockTemplate = f.getString("sampleBlockTemplate", sampleBlockTemplate);
    f.reference("settingsPanel", settingsPanel, fromRoot);
    f.reference("Timer", Timer, fromRoot);
    f.reference("btnUndo", btnUndo, fromRoot);
    blockColor = f.getColor("blockColor", blockColor);
    SFX_BlockPlace = f.getString("SFX_BlockPlace", SFX_BlockPlace);
    SFX_BlockPickup = f.getString("SFX_BlockPickup", SFX_BlockPickup);
    SFX_GameOver = f.getString("SFX_GameOver", SFX_GameOver);
    SFX_blast = f.getStrings("SFX_blast");
    SFX_SingleLine = f.getStrings("SFX_SingleLine");
    SFX_DoubleLine = f.getStrings("SFX_DoubleLine");
    SFX_MultiLine = f.getStrings("SFX_MultiLine");
    dynamiteImage = f.getString("dynamiteImage", dynamiteImage);
    dynamiteWarningImage = f.getString("dynamiteWarningImage", dynamiteWarningImage);
    blockImage = f.getString("blockImage", blockImage);
    blockSprite = f.getStrings("blockSprite");
    column1List = readLineList(f, "column1List");
    column2List = readLineList(f, "column2List");
    TimerValue = f.getInt("TimerValue", TimerValue);
    TotalTimerValue = f.getInt("TotalTimerValue", TotalTimerValue);
    layerMask = f.getInt("layerMask", layerMask);
    const int fill = f.getInt("upcomingBlockFillMode", static_cast<int>(upcomingBlockFillMode));
    if (fill == 0 || fill == 1) {
        upcomingBlockFillMode = static_cast<UpcomingBlockFillMode>(fill);
    } else {
        f.complain("upcomingBlockFillMode", "expected 0 (AddNewOnAllEmpty) or 1 (AddNewOnAnyUse)");
    }
    ThemeColors.clear();
    if (const nlohmann::json* colors = f.raw("ThemeColors")) {
        for (const nlohmann::json& c : colors->is_array() ? *colors : nlohmann::json::array()) {
            platform::Color color;
            if (platform::parseColorValue(c, color)) ThemeColors.push_back(color);
        }
        if (ThemeColors.size() != 2)
            f.complain("ThemeColors", "expected two colours (dark, light)");
    }
}

// Built from the fields as they are now, so a change of blockColor reaches the board only when a
// new look is handed over.
BoardLook GamePlay::boardLook() const {
    return {blockImage, blockColor, ThemeColors, blockSprite};
}

void GamePlay::awake() {
    // Leaving the introduction or the tutorial by the back key leaves the flag set; a play screen
    // other than the tutorial's always plays by the normal rules.
    if (GameDataManager* data = GameDataManager::instance.get();
        data && node().name() != kTutorialScreen)
        data->isHelpRunning = 0;
    // The board and the tray of this screen learn from it what they need before they start.
    auto* board = node().getComponentInChildren<BlockManager>(true);
    auto* tray = node().getComponentInChildren<BlockTrayManager>(true);
    if (board) {
        board->attach(*this, boardLook());
        marks_.attach(board->node());
        // A board of another shape clears its own lines and deals its own pieces.
        if (board->column1List) column1List = *board->column1List;
        if (board->column2List) column2List = *board->column2List;
        if (tray && !board->catalogue.empty()) tray->useCatalogue(board->catalogue);
    }
    if (tray) tray->attach(*this);
    if (instance) return;
    instance = Handle<GamePlay>(this);
    watch_ = std::move(nextGame.watch);
    nextGame.watch.reset();
    dailyDate_ = std::move(nextGame.dailyDate);
    nextGame.dailyDate.clear();
    if (GameDataManager* data = GameDataManager::instance.get()) {
        data->attachLiveGame(*this);
        resumed_ = data->PlayFromLastStatus && !watching();
    }
}

void GamePlay::writeFocusHeaders(SavedGameDocument& doc) const {
    if (ExtraManager* extra = ExtraManager::instance.get()) doc.setTrashNum(extra->trashNum);
    doc.setTotalScore(BestScore());
    doc.setCurrentMode(static_cast<int>(GamePlayMode));
    doc.setTimerValue(TimerValue);
    // Mid-move the stored position is the one the move started from, and so is its tally.
    const GameTally& tally = moveInProgress() ? tallyAtMoveStart_ : tally_;
    const double playedSec = tally_.playedSec(platform::Engine::get().clock().gameTimeSec());
    doc.setProgress({tally.moves, tally.linesCleared, tally.largestClear,
                     static_cast<int>(std::lround(playedSec * 10.0))});
    doc.setReplayText(steps_.encode());
}

void GamePlay::onDestroy() {
    // Only the registered screen clears the handle, so destroying a second one leaves the first in
    // place.
    if (instance.get() == this) instance.reset();
}

void GamePlay::start() {
    score_.begin(GamePlayMode, txtScore, txtBestScore);
    tally_.reset(platform::Engine::get().clock().gameTimeSec());
    // A resumed game goes on counting from where it was left; an older saved game holds no
    // tally and starts from nothing, as it always did.
    if (GameDataManager* data = GameDataManager::instance.get(); resumed_ && data)
        if (std::optional<StoredProgress> stored = data->GameDoc.progress())
            tally_.resume(stored->moves, stored->lines, stored->largestClear,
                          stored->playTenths / 10.0, platform::Engine::get().clock().gameTimeSec());
    // The tutorial stays on its two steps: no settings menu with its restart and home; a
    // watched game has its own controls.
    if (node().name() != kTutorialScreen && !watching()) EnableSettingsMenu();
    setUpTimer();
    if (watching()) {
        // The time bar of a watched game would end it on the clock of this viewing.
        stopTimer();
        showReplayBar();
        startRoutine(playReplay());
        return;
    }
    GameDataManager* data = GameDataManager::instance.get();
    if (data && !data->lastMoveData.empty() && offersUndo() && btnUndo) btnUndo->setActive(true);
    // Board and tray rebuild from the stored game as they start, in this same frame; a stored
    // game where no piece fits goes to its game over at once instead of waiting for a move
    // that cannot come.
    if (resumed_) {
        std::string why;
        if (data)
            if (auto stored = ReplayLog::decode(data->GameDoc.replayText(), why)) steps_ = *stored;
        invoke("CheckForRestObjectPlacing", 0.f, [this] { CheckForRestObjectPlacing(); });
    }
}

// Both start() and SaveBoardData() ask this before they show the undo button, so the two must keep
// relying on the same rule.
bool GamePlay::offersUndo() const {
    return GamePlayMode != GameMode::bomb && node().name() != kTutorialScreen;
}

void GamePlay::onDisable() {
    DisableSettingsMenu();
}

// The settings menu of the play screen arrives with the settings container.
void GamePlay::EnableSettingsMenu() {
    if (auto* content = SettingsContent::instance.get()) content->showGamePlayPanel();
}

void GamePlay::DisableSettingsMenu() {
    if (auto* content = SettingsContent::instance.get()) content->hideGamePlayPanel();
}

// Index 0 is the dark colour and 1 the light one. With a single colour listed, the light theme
// finds index 1 out of range and the look stays as it was. blockColor is set before boardLook()
// runs because the look is built from it.
void GamePlay::OnThemeChangedEvent(bool isDarkTheme) {
    const size_t index = isDarkTheme ? 0 : 1;
    if (index >= ThemeColors.size()) return;
    blockColor = ThemeColors[index];
    if (auto* board = node().getComponentInChildren<BlockManager>(true))
        board->setLook(boardLook());
}

void GamePlay::resetForNewGame() {
    endGameOver();
    score_.set(0);
    TotalMoves = 0;
    combo_ = 0;
    // A new game has no move to take back.
    if (btnUndo) btnUndo->setActive(false);
    gameEnding_ = false;
    if (ExtraManager* extra = ExtraManager::instance.get()) {
        extra->trashNum = 0;
        extra->SetSlider(0);
    }
    tally_.reset(platform::Engine::get().clock().gameTimeSec());
    steps_.clear();
    lastStepSec_ = 0.0;
    // A second go at the daily challenge is practice, and so is every game after it.
    dailyDate_.clear();
    clearBombs();
    if (GamePlayMode == GameMode::timer) SetTimer(0);
    if (auto* coach = node().getComponent<CoachHint>()) coach->resetForNewGame();
}

// Gives nullptr both when no piece is held and when the held node has no Block, so callers need a
// single check.
Block* GamePlay::selectedBlock() const {
    Node* piece = SelectedObject.get();
    return piece ? piece->getComponent<Block>() : nullptr;
}

// Writes canvas only when it returns true; on false the caller's value is untouched and must not
// be used as a position.
bool GamePlay::referencePoint(platform::Vec2& canvas) const {
    Block* block = selectedBlock();
    Node* ref = block ? block->ObjectDetails.ColliderObject.get() : nullptr;
    if (!ref) return false;
    canvas = ref->canvasPosition();
    return true;
}

}  // namespace Norvane::Kestrune
