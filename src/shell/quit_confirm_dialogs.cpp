/*
 * Answers the two quit dialogs, one leading out of the application and the other out of a running
 * game into the main menu. Button names arrive through callHandler, and the gate is asked before
 * the button acts. A close button only takes the dialog off the stack, while an OK button does
 * further work around that step. The play dialog also pauses the game while it is enabled.
 */
#include "shell/quit_confirm_dialogs.h"

#include "appearance/sound_settings.h"
#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "play/block_tray_manager.h"
#include "play/game_play.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {
namespace {

bool gateOpen() {
    return InputManager::instance && InputManager::instance->canInput(0.5f, true);
}

void closeTopDialog() {
    if (GameController::instance) GameController::instance->OnBackButtonPressed();
}

}  // namespace

bool QuitconfirmGame::callHandler(std::string_view name) {
    static const platform::HandlerTable<QuitconfirmGame> table = {
        {"OnOkButtonPressed", &QuitconfirmGame::OnOkButtonPressed},
        {"OnCloseButtonPressed", &QuitconfirmGame::OnCloseButtonPressed},
        {"QuitGame", &QuitconfirmGame::QuitGame},
    };
    return platform::callFromTable(*this, table, name);
}

void QuitconfirmGame::OnCloseButtonPressed() {
    if (!gateOpen()) return;
    SoundSettings::PlayButtonClickSound();
    closeTopDialog();
}

void QuitconfirmGame::OnOkButtonPressed() {
    if (!gateOpen()) return;
    SoundSettings::PlayButtonClickSound();
    closeTopDialog();
    // The controller, which lives for the whole run, carries the pending quit: the dialog
    // destroys itself when its closing animation ends, and a dialog without one goes at once.
    if (GameController::instance)
        GameController::instance->invoke("QuitGame", 0.4f, [] {
            // The lambda captures nothing, so it can still run once the dialog is gone.
            platform::logInfo("Quitting Game..");
            platform::Engine::get().app().quit();
        });
}

// Quits at once, with no gate, click or closing step. The delayed quit above repeats these two
// lines instead of calling this method, so a change here belongs there as well.
void QuitconfirmGame::QuitGame() {
    platform::logInfo("Quitting Game..");
    platform::Engine::get().app().quit();
}

void QuitconfirmPlay::onEnable() {
    if (auto* play = GamePlay::instance.get()) play->TogglePauseGame(true);
}

// Resuming hangs on the disable callback, so it does not depend on which button or key closed the
// dialog.
void QuitconfirmPlay::onDisable() {
    if (auto* play = GamePlay::instance.get()) play->TogglePauseGame(false);
}

bool QuitconfirmPlay::callHandler(std::string_view name) {
    static const platform::HandlerTable<QuitconfirmPlay> table = {
        {"OnOkButtonPressed", &QuitconfirmPlay::OnOkButtonPressed},
        {"OnCloseButtonPressed", &QuitconfirmPlay::OnCloseButtonPressed},
    };
    return platform::callFromTable(*this, table, name);
}

void QuitconfirmPlay::OnCloseButtonPressed() {
    if (!gateOpen()) return;
    SoundSettings::PlayButtonClickSound();
    closeTopDialog();
}

void QuitconfirmPlay::OnOkButtonPressed() {
    if (!gateOpen()) return;
    SoundSettings::PlayButtonClickSound();
    auto* gc = GameController::instance.get();
    // Checked before anything is reset: without a controller the menu could not be opened, and the
    // game stays as it is.
    if (!gc) return;
    // The abandoned game is over: nothing of it may come back at the next start.
    if (auto* tray = BlockTrayManager::instance.get()) tray->ResetGame();
    if (auto* data = GameDataManager::instance.get()) data->ResetGameData();
    closeTopDialog();
    // Has to follow the closing, or the top would be the dialog itself. With the play screen under
    // the dialog, closing leaves the play screen on top and the pop takes it off. The menu then
    // pushes itself when it starts.
    platform::Node* play = gc->PeekWindow();
    if (play) gc->WindowStack.pop_back();
    gc->SpawnUIScreen("MainScreen", true);
    // The pointer taken earlier is needed here because the stack no longer holds the screen. It is
    // null when the stack was empty, and then nothing is popped or destroyed.
    if (play) play->destroy();
}

}  // namespace Norvane::Kestrune
