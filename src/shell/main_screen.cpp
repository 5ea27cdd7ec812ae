/*
 * Runs the main menu: a mode button passes the touch gate, sets the game mode, opens either the
 * play screen or that mode's introduction, and finishes in afterLaunch. Which of the two opens
 * depends on a played-before flag in the preferences, one key for each mode. The settings panel is
 * shown shortly after the menu is enabled and hidden again at launch, so the delayed call and
 * afterLaunch have to stay paired.
 */
#include "shell/main_screen.h"

#include "appearance/sound_settings.h"
#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "navigation/settings_content.h"
#include "platform/core/log.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "play/game_play.h"
#include "services/numbered_event.h"

namespace Norvane::Kestrune {

namespace {

// A mode can be launched within this delay, which is why afterLaunch cancels the pending call
// before it hides the panel.
constexpr float kSettingsDelaySec = 0.1f;

bool gateOpen() {
    return InputManager::instance && InputManager::instance->canInput(0.5f, true);
}

void spawn(const std::string& screen) {
    if (GameController* gc = GameController::instance.get()) gc->SpawnUIScreen(screen, true);
}

}  // namespace

void MainScreen::onEnable() {
    invoke("EnableSettingsMenu", kSettingsDelaySec, [this] { EnableSettingsMenu(); });
}

void MainScreen::start() {
    if (GameController::instance) GameController::instance->PushWindow(&node());
    // The count is loaded once, when the menu starts; a missing key reads as 0. NewEvent passes
    // this member on instead of reading the preferences again.
    eventTimes = platform::Engine::get().prefs().getInt(Norvane::Plus::kStartEvent.counterKey, 0);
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

// The caller sets GamePlayMode first, as the play screen may be spawned right here. On a first
// press the key is missing and reads 0, so the introduction opens and 1 is stored; the next press
// reads 1 and goes straight to "GamePlay".
bool MainScreen::playOrIntroduce(const char* playedKey, const char* introScreen) {
    auto& prefs = platform::Engine::get().prefs();
    if (prefs.getInt(playedKey, 0) != 0) {
        spawn("GamePlay");
        return true;
    }
    // Marked when the introduction opens: leaving it with the back key counts as played.
    spawn(introScreen);
    prefs.setInt(playedKey, 1);
    return false;
}

// Runs after either outcome of a press, play screen or introduction, so both send a start event.
// The result of playOrIntroduce is not needed for that.
void MainScreen::afterLaunch() {
    // The menu's delayed show must not bring the panel back over the new screen.
    cancelInvoke("EnableSettingsMenu");
    DisableSettingsMenu();
    NewEvent();
}

void MainScreen::OnPlayClassicButtonPressed() {
    if (!gateOpen()) return;
    SoundSettings::PlayButtonClickSound();
    GamePlay::GamePlayMode = GameMode::classic;
    playOrIntroduce("Classic_playedBefore", "HexModeIntroScreen");
    afterLaunch();
}

void MainScreen::OnPlayTimerButtonPressed() {
    if (!gateOpen()) return;
    SoundSettings::PlayButtonClickSound();
    GamePlay::GamePlayMode = GameMode::timer;
    playOrIntroduce("Timer_playedBefore", "timerModeIntroScreen");
    afterLaunch();
}

void MainScreen::OnPlayHexaButtonPressed() {
    if (!gateOpen()) return;
    SoundSettings::PlayButtonClickSound();
    GamePlay::GamePlayMode = GameMode::hexa;
    // Its board is new to every player: the first press shows the three line directions.
    playOrIntroduce("Hexa_playedBefore", "HexaModeIntroScreen");
    afterLaunch();
}

// Does not use playOrIntroduce, because on a first press the mode and the click are left to the
// introduction's button; GamePlayMode keeps its former value until then. The key has a lower-case
// "before", unlike the other modes' keys. Respelling it would lose the stored flag and show the
// introduction again to those who have seen it.
void MainScreen::OnPlayBombPressed() {
    if (!gateOpen()) return;
    auto& prefs = platform::Engine::get().prefs();
    if (prefs.getInt("Bomb_playedbefore", 0) != 0) {
        SoundSettings::PlayButtonClickSound();
        // The mode first: it picks the board the play screen is built with.
        GamePlay::GamePlayMode = GameMode::bomb;
        spawn("GamePlay");
    } else {
        // The introduction's own button sets the mode and clicks.
        spawn("BombModeIntroScreen");
        prefs.setInt("Bomb_playedbefore", 1);
    }
    afterLaunch();
}

void MainScreen::EnableSettingsMenu() {
    if (SettingsContent* content = SettingsContent::instance.get()) content->showMainPanel();
}

void MainScreen::DisableSettingsMenu() {
    if (SettingsContent* content = SettingsContent::instance.get()) content->hideMainPanel();
}

void MainScreen::NewEvent() {
    Norvane::Plus::sendNumberedEvent(Norvane::Plus::kStartEvent, eventTimes);
}

void MainScreen::BtnTrans() {
    platform::Node* canvas = platform::Engine::get().scene().root().find("Canvas");
    platform::Node* manager = canvas ? canvas->find("TranslationManager") : nullptr;
    if (!manager) return;
    // Moves the manager behind its siblings in the child order, so the popup is drawn over them.
    // Indexes start at 0: with four children under the canvas the last place is 3.
    manager->setSiblingIndex(static_cast<int>(canvas->children().size()) - 1);
    if (platform::Node* popup = manager->find("Popup")) popup->setActive(true);
}

}  // namespace Norvane::Kestrune
