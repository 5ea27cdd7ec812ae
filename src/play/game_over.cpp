/*
 * Fills the end-of-game panel and routes its buttons. Enabling the screen drops the resumable
 * game, and start registers the window and asks for the interstitial. The caller supplies score,
 * verdict and ribbon state through the setters; setScore also remembers the mode, which the
 * leaderboard button needs later. Button handlers pass through acceptTap first, so a refused tap
 * makes no sound and changes nothing.
 */
#include "play/game_over.h"

#include "appearance/sound_settings.h"
#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "play/block_tray_manager.h"
#include "play/game_play.h"
#include "play/localized_text.h"
#include "records/leaderboard_screen.h"
#include "save/game_data_manager.h"
#include "services/iad.h"

namespace Norvane::Kestrune {

namespace {

// Every button asks the touch gate first and clicks when it lets the tap through.
bool acceptTap() {
    // A missing input manager counts as a refusal, so the buttons are dead without one.
    if (!InputManager::instance || !InputManager::instance->canInput(0.5f, true)) return false;
    SoundSettings::PlayButtonClickSound();
    return true;
}

}  // namespace

void GameOver::readFields(const platform::TemplateFields& f) {
    // Paths below the game-over screen's root.
    f.reference("txtScore", txtScore, platform::PathFrom::TemplateRoot);
    f.reference("txtBestScore", txtBestScore, platform::PathFrom::TemplateRoot);
    f.reference("txtGameOverReason", txtGameOverReason, platform::PathFrom::TemplateRoot);
    f.reference("txtDealVerdict", txtDealVerdict, platform::PathFrom::TemplateRoot);
}

bool GameOver::callHandler(std::string_view name) {
    static const platform::HandlerTable<GameOver> table = {
        {"OnHomeButtonPressed", &GameOver::OnHomeButtonPressed},
        {"OnRetryButtonPressed", &GameOver::OnRetryButtonPressed},
        {"OnCloseButtonPressed", &GameOver::OnCloseButtonPressed},
        {"OnShareButtonPressed", &GameOver::OnShareButtonPressed},
        {"OnLeaderboardButtonPressed", &GameOver::OnLeaderboardButtonPressed},
    };
    return platform::callFromTable(*this, table, name);
}

void GameOver::onEnable() {
    // A finished game is never offered for resuming.
    if (GameDataManager* data = GameDataManager::instance.get()) data->ResetGameData();
}

void GameOver::start() {
    if (GameController* gc = GameController::instance.get()) gc->PushWindow(&node());
    // At most once per run: the interstitial loads once, and a shown one is spent.
    if (Norvane::Plus::IAD* ad = Norvane::Plus::IAD::IADs.get()) ad->ShowInterstitialAd();
}

void GameOver::setScore(GameMode GamePlayMode, int score, int bestScore,
                        const std::string& reason) {
    // Kept for OnLeaderboardButtonPressed, which opens the list of this mode.
    mode = GamePlayMode;
    if (txtScore) txtScore->setText(std::to_string(score));
    // In the player's language, as the play screen's header says it.
    if (txtBestScore) showLocalized(*txtBestScore, "TxtBestNum", {std::to_string(bestScore)});
    if (txtGameOverReason) txtGameOverReason->setText(reason);
}

void GameOver::setDealVerdict(const std::string& verdict) {
    if (platform::Text* t = txtDealVerdict.get()) {
        t->setText(verdict);
        // An empty verdict hides the whole text node, and a later non-empty one brings it back.
        t->node().setActive(!verdict.empty());
    }
}

void GameOver::showNewBest(bool beatBest) {
    // The ribbon is found by path and is optional: a screen without that node just shows none.
    platform::Node* ribbon = node().find("Panel/NewBest");
    if (!ribbon) return;
    ribbon->setActive(beatBest);
    if (!beatBest) return;
    // It lands after the panel has slid in.
    ribbon->rect().scale = {0.f, 0.f};
    // The scale was set to zero above because the tween waits 0.45 s, during which the ribbon
    // would otherwise show at full size. It reaches full size 0.8 s after the call, and OutBack
    // swells slightly past that before settling.
    tween(*ribbon).scale({1.f, 1.f}, 0.35f).setDelay(0.45f).setEase(platform::Ease::OutBack);
}

void GameOver::OnHomeButtonPressed() {
    if (!acceptTap()) return;
    if (GameController* gc = GameController::instance.get()) gc->OnBackButtonPressed();
}

void GameOver::OnCloseButtonPressed() {
    if (!acceptTap()) return;
    if (GameController* gc = GameController::instance.get()) gc->OnBackButtonPressed();
}

void GameOver::OnRetryButtonPressed() {
    if (!acceptTap()) return;
    // The tray is reset before the play screen restarts, and the clock comes last.
    // GamePlay::instance is read only after the restart, so resettime reaches whichever instance
    // is registered by then.
    if (BlockTrayManager* tray = BlockTrayManager::instance.get()) tray->ResetGame();
    if (GameController* gc = GameController::instance.get()) gc->RestartGamePlay();
    if (GamePlay* play = GamePlay::instance.get()) play->resettime();
}

void GameOver::OnShareButtonPressed() {
    acceptTap();
}

void GameOver::OnLeaderboardButtonPressed() {
    if (!acceptTap()) return;
    // The mode's list, with this game's row marked when it made it.
    GameController* gc = GameController::instance.get();
    // A missing controller, a failed spawn or a screen without the leaderboard component each end
    // as null, and ShowMode is then skipped.
    platform::Node* screen = gc ? gc->SpawnUIScreen("Leaderboard", true) : nullptr;
    if (auto* board = screen ? screen->getComponent<LeaderboardScreen>() : nullptr)
        board->ShowMode(mode, recordedGame);
}

}  // namespace Norvane::Kestrune
