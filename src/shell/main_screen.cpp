#include "shell/main_screen.h"

#include "appearance/sound_settings.h"
#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "navigation/settings_content.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "play/game_play.h"
#include "services/numbered_event.h"

namespace Norvane::Kestrune {

void MainScreen::onEnable() {
    // The menu's settings panel comes up once the screen has settled in.
    invoke("ShowSettings", 0.1f, [] {
        if (auto* content = SettingsContent::instance.get()) content->showMainPanel();
    });
}

void MainScreen::start() {
    if (GameController::instance) GameController::instance->PushWindow(&node());
    eventTimes = platform::Engine::get().prefs().getInt(Norvane::Plus::kStartEvent.counterKey, 0);
}

void MainScreen::NewEvent() {
    Norvane::Plus::sendNumberedEvent(Norvane::Plus::kStartEvent, eventTimes);
}

bool MainScreen::callHandler(std::string_view name) {
    static const platform::HandlerTable<MainScreen> table = {
        {"OnPlayClassicButtonPressed", &MainScreen::OnPlayClassicButtonPressed},
        {"OnPlayTimerButtonPressed", &MainScreen::OnPlayTimerButtonPressed},
        {"OnPlayHexaButtonPressed", &MainScreen::OnPlayHexaButtonPressed},
        {"OnPlayBombPressed", &MainScreen::OnPlayBombPressed},
        {"BtnTrans", &MainScreen::BtnTrans},
    };
    return platform::callFromTable(*this, table, name);
}

void MainScreen::launch(GameMode mode) {
    if (!InputManager::instance || !InputManager::instance->canInput(0.5f, true)) return;
    SoundSettings::PlayButtonClickSound();
    GamePlay::GamePlayMode = mode;
    cancelInvoke("ShowSettings");
    if (auto* content = SettingsContent::instance.get()) content->hideMainPanel();
    if (GameController::instance) GameController::instance->SpawnUIScreen("GamePlay", true);
    NewEvent();
}

void MainScreen::OnPlayClassicButtonPressed() {
    launch(GameMode::classic);
}
void MainScreen::OnPlayTimerButtonPressed() {
    launch(GameMode::timer);
}
void MainScreen::OnPlayHexaButtonPressed() {
    launch(GameMode::hexa);
}
void MainScreen::OnPlayBombPressed() {
    launch(GameMode::bomb);
}

void MainScreen::BtnTrans() {
    platform::Node* canvas = platform::Engine::get().scene().root().find("Canvas");
    platform::Node* manager = canvas ? canvas->find("TranslationManager") : nullptr;
    if (!manager) return;
    manager->setSiblingIndex(static_cast<int>(canvas->children().size()) - 1);
    if (platform::Node* popup = manager->find("Popup")) popup->setActive(true);
}

}  // namespace Norvane::Kestrune
