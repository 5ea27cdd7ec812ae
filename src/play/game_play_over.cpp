// The end of a game: the test after every move, and the reason banner before the game-over screen.

#include "appearance/theme_manager.h"
#include "board/board_rules.h"
#include "navigation/game_controller.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/node_moves.h"
#include "platform/services/app_services.h"
#include "platform/time/clock.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/block.h"
#include "play/block_manager.h"
#include "play/block_tray_manager.h"
#include "play/coach_hint.h"
#include "play/extra_manager.h"
#include "play/game_over.h"
#include "play/game_play.h"
#include "play/localized_text.h"
#include "play/play_announcer.h"
#include "play/play_sound.h"
#include "records/record_keeper.h"
#include "save/game_data_manager.h"
#include "services/take_shot.h"

namespace Norvane::Kestrune {

using platform::Node;

namespace {

constexpr float kBannerInSec = 0.7f;
constexpr double kBannerShownSec = 2.0;
constexpr float kBannerOutSec = 0.7f;
constexpr double kAfterBannerSec = 0.4;

}  // namespace

std::optional<bool> GamePlay::anyTrayPieceFits() {
    Node* tray = node().find("GamePlay-Content/NextBlocks-Container");
    BlockManager* board = BlockManager::instance.get();
    if (!tray || !board) return std::nullopt;
    std::vector<Block*> pieces;
    for (auto& slot : tray->children())
        if (Node* piece = firstLiveChild(*slot))
            if (auto* block = piece->getComponent<Block>()) pieces.push_back(block);
    if (pieces.empty()) return std::nullopt;
    // The fit test runs on the pieces' shapes directly, so a piece the player holds meanwhile
    // stays the selected one.
    const BoardGrid grid = board->grid();
    for (Block* block : pieces)
        if (fitsAnywhere(grid, block->ObjectDetails.objectBlocksids)) return true;
    return false;
}

void GamePlay::CheckForRestObjectPlacing() {
    showWhichPiecesFit();
    if (anyTrayPieceFits() == false) startGameOver(GameEnd::noSpace);
}

bool GamePlay::isGameEnding() const {
    return gameEnding_ || gameOverRunning();
}

void GamePlay::showWhichPiecesFit() {
    BlockManager* board = BlockManager::instance.get();
    BlockTrayManager* tray = BlockTrayManager::instance.get();
    if (board && tray) tray->showWhichFit(board->grid());
}

void GamePlay::startGameOver(GameEnd end) {
    // A second cause in the same move (a bomb and no space) ends nothing more.
    if (isGameEnding()) return;
    // From here the game is finished: it is not stored again, and what was stored goes.
    gameEnding_ = true;
    if (watching()) {
        // The end of a watched game is its last step: its own game over was recorded when it
        // was played, and the player's stored game, if any, stays.
        score_.finishCountUp();
        playback_.finished = true;
        return;
    }
    if (ExtraManager* extra = ExtraManager::instance.get()) extra->finished = true;
    if (GameDataManager* data = GameDataManager::instance.get()) data->discardStoredGame();
    // The time bar stops with the game, whatever ended it: it must not time out a game that is
    // already over. The next game's reset starts it again.
    stopTimer();
    // Every game over (no fit, a bomb at zero, the time run out) leaves its picture for sharing;
    // the last points land at once, so the picture shows the final score, not a count half-way.
    score_.finishCountUp();
    Norvane::Plus::ShotToShare(shareCardFacts());
    endingAs_ = end;
    // Recorded now, not when its screen opens: a player who leaves during the banner has
    // still finished the game.
    recorded_ = recordFinishedGame();
    if (auto* coach = node().getComponent<CoachHint>()) coach->dismiss();
    const std::string reason = localizedText(std::string(gameEndReasonKey(end)));
    playAnnouncer::gameOver(reason);
    gameOver_ = startRoutine(LoadGameOver(reason));
}

Norvane::Plus::ShareCardFacts GamePlay::shareCardFacts() const {
    Norvane::Plus::ShareCardFacts f;
    f.score = Score();
    f.best = BestScore();
    static constexpr const char* kModeKeys[] = {"Mode01", "ModePlus", "Mode04", "Mode03", "Mode02"};
    const int mode = static_cast<int>(GamePlayMode);
    f.modeKey = mode >= 0 && mode < 5 ? kModeKeys[mode] : "Mode01";
    f.date = platform::Engine::get().app().now().iso().substr(0, 10);
    f.darkTheme = ThemeManager::currentIsDark();
    if (const BlockManager* board = BlockManager::instance.get()) {
        const platform::Rect frame = board->node().canvasRect();
        f.boardSize = {frame.w, frame.h};
        const platform::Vec2 centre = frame.center();
        // The cells as they settle, not as they are caught mid-bounce.
        for (const BlockData& cell : board->BlockList)
            if (const platform::Image* image = cell.block.get()) {
                f.cellSize = image->node().rect().sizeDelta.x;
                f.cells.push_back(
                    {image->node().canvasPosition() - centre, image->sprite, image->color});
            }
    }
    return f;
}

GameSummary GamePlay::currentSummary() const {
    GameSummary s;
    s.mode = GamePlayMode;
    s.score = Score();
    s.moves = tally_.moves;
    s.linesCleared = tally_.linesCleared;
    s.largestClear = tally_.largestClear;
    s.durationSec = tally_.playedSec(platform::Engine::get().clock().gameTimeSec());
    s.bombsDefused = tally_.bombsDefused;
    s.boardClearedSecLeft = tally_.boardClearedSecLeft;
    if (const BlockTrayManager* tray = BlockTrayManager::instance.get()) {
        s.fair = tray->dealtFairly();
        s.deadDeal = endingAs_ == GameEnd::noSpace && gameEnding_ && tray->lastDealHadNoPlacement();
    }
    if (const auto* coach = node().getComponent<CoachHint>()) s.hints = coach->hintsThisGame();
    if (BlockTrayManager* tray = BlockTrayManager::instance.get()) s.deal = dealCode(tray->deal());
    s.replay = steps_.encode();
    s.dailyDate = dailyDate_;
    return s;
}

bool GamePlay::countsForRecords() const {
    // Tutorial games are guided: they are not the player's own.
    GameDataManager* data = GameDataManager::instance.get();
    return node().name() != kTutorialScreen && !(data && data->isHelpRunning == 1) && !watching();
}

std::optional<uint64_t> GamePlay::recordFinishedGame() {
    if (!countsForRecords()) return std::nullopt;
    RecordKeeper* keeper = RecordKeeper::instance.get();
    if (!keeper) return std::nullopt;
    return keeper->RecordGameOver(currentSummary(), endingAs_).number;
}

std::string GamePlay::dealVerdict() const {
    const BlockTrayManager* tray = BlockTrayManager::instance.get();
    const bool dead = tray && tray->lastDealHadNoPlacement();
    return localizedText(dead ? "TxtDealWasDead" : "TxtBoardFilledUp");
}

platform::Routine GamePlay::LoadGameOver(std::string reason) {
    if (platform::Text* text = txtGameOverReason.get()) {
        text->setText(reason);
        if (Node* banner = text->node().parent()) tween(*banner).scale({1.f, 1.f}, kBannerInSec);
    }
    co_await platform::WaitSeconds{kBannerInSec + kBannerShownSec};
    if (platform::Text* text = txtGameOverReason.get())
        if (Node* banner = text->node().parent()) tween(*banner).scale({0.f, 0.f}, kBannerOutSec);
    co_await platform::WaitSeconds{kBannerOutSec + kAfterBannerSec};
    if (GameController* gc = GameController::instance.get()) {
        // The game-over screen sits right over its play screen, so leaving it leaves the game:
        // whatever the player opened during the banner closes first.
        gc->closeScreensAbove(node());
        if (Node* screen = gc->SpawnUIScreen("GameOver", true))
            if (auto* over = screen->getComponent<GameOver>()) {
                over->setScore(GamePlayMode, score_.score(), score_.best(), reason);
                if (endingAs_ == GameEnd::noSpace) over->setDealVerdict(dealVerdict());
                over->showNewBest(score_.beatBest());
                over->recordedGame = recorded_;
                if (BlockTrayManager* tray = BlockTrayManager::instance.get())
                    over->showDeal(dealCode(tray->deal()), dailyDate_);
            }
    }
    PlayOneShotClip(SFX_GameOver);
    // The bar stays stopped on the game-over screen: restarted here it could run out there and
    // end the game a second time. Retry starts the next game's bar.
}

void GamePlay::endGameOver() {
    gameOver_.stop();
    gameEnding_ = false;
    recorded_.reset();
    if (ExtraManager* extra = ExtraManager::instance.get()) extra->finished = false;
    if (platform::Text* text = txtGameOverReason.get())
        if (Node* banner = text->node().parent()) {
            tween(*banner).stopAll();
            banner->rect().scale = {0.f, 0.f};
        }
}

}  // namespace Norvane::Kestrune
