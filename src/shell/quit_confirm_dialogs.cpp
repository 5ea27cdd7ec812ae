#include "shell/quit_confirm_dialogs.h"

#include "appearance/sound_settings.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "shell/game_controller.h"
#include "shell/input_manager.h"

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
    // The dialog may be gone before the delay ends (it closes at once while screens have no
    // closing animation), so the application-wide controller carries the pending quit.
    if (GameController::instance)
        GameController::instance->invoke("QuitGame", 0.4f, [] {
            platform::logInfo("Quitting Game..");
            platform::Engine::get().app().quit();
        });
}

void QuitconfirmGame::QuitGame() {
    platform::logInfo("Quitting Game..");
    platform::Engine::get().app().quit();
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
    if (!gc) return;
    closeTopDialog();
    platform::Node* play = gc->PeekWindow();
    if (play) gc->WindowStack.pop_back();
    gc->SpawnUIScreen("MainScreen", true);
    if (play) play->destroy();
}

}  // namespace Norvane::Kestrune
