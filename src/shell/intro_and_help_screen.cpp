/*
 * Handles the button presses of the introductions and tutorial screens, which arrive by name
 * through callHandler. A handler that passes the touch gate closes the screen on top of the stack
 * and spawns the next one, so the classic path runs from OnOkClick to OnTutorialClick and ends in
 * OnhelpComplete. The mode buttons share startGame. Two values travel ahead of the new screen:
 * GamePlay::GamePlayMode says which game to build, and GameDataManager's isHelpRunning is 1 on the
 * way into the tutorial and 0 for an ordinary game.
 */
#include "shell/intro_and_help_screen.h"

#include "appearance/sound_settings.h"
#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "navigation/settings_content.h"
#include "platform/scene/node.h"
#include "platform/templates/handlers.h"
#include "play/game_play.h"
#include "save/game_data_manager.h"

namespace Norvane::Kestrune {

namespace {

// Without an InputManager the answer is no, so a press is dropped rather than let through ungated.
bool gateOpen() {
    return InputManager::instance && InputManager::instance->canInput(0.5f, true);
}

void click() {
    SoundSettings::PlayButtonClickSound();
}

// Closes the introduction on top of the stack, with its closing transition.
void close() {
    if (GameController* gc = GameController::instance.get()) gc->OnBackButtonPressed();
}

void setHelpRunning(int running) {
    if (GameDataManager* data = GameDataManager::instance.get()) data->isHelpRunning = running;
}

void spawn(const std::string& screen) {
    if (GameController* gc = GameController::instance.get()) gc->SpawnUIScreen(screen, true);
}

}  // namespace

bool IntroAndHelpScreen::callHandler(std::string_view name) {
    static const platform::HandlerTable<IntroAndHelpScreen> table = {
        {"OnTutorialClick", &IntroAndHelpScreen::OnTutorialClick},
        {"OnOkClick", &IntroAndHelpScreen::OnOkClick},
        {"OnhelpComplete", &IntroAndHelpScreen::OnhelpComplete},
        {"OnBombModeIntroScreen", &IntroAndHelpScreen::OnBombModeIntroScreen},
        {"OnPlusModeIntroScreen", &IntroAndHelpScreen::OnPlusModeIntroScreen},
        {"OnTimerModeIntroScreen", &IntroAndHelpScreen::OnTimerModeIntroScreen},
        {"OnHexaModeIntroScreen", &IntroAndHelpScreen::OnHexaModeIntroScreen},
        {"OnClickSkip", &IntroAndHelpScreen::OnClickSkip},
    };
    return platform::callFromTable(*this, table, name);
}

void IntroAndHelpScreen::onDisable() {
    // Left with the back key, the introduction hands the main menu back with its settings.
    GameController* gc = GameController::instance.get();
    // The top window is looked up by name, and the panel comes back only over "MainScreen". When a
    // button here has led on to another screen, the settings panel stays as it is.
    platform::Node* top = gc ? gc->PeekWindow() : nullptr;
    if (top && top->name() == "MainScreen")
        if (SettingsContent* content = SettingsContent::instance.get()) content->showMainPanel();
}

void IntroAndHelpScreen::OnOkClick() {
    if (!gateOpen()) return;
    click();
    close();
    setHelpRunning(1);
    spawn("Classic_HelpIntro_2");
}

void IntroAndHelpScreen::OnTutorialClick() {
    if (!gateOpen()) return;
    close();
    click();
    setHelpRunning(1);
    spawn(std::string(kTutorialScreen));
}

namespace {

// The order matters: close() acts on whatever window is on top, so it must run before the play
// screen is spawned. The mode and the help flag are also written before the spawn, so that the new
// screen finds them set.
void startGame(GameMode mode) {
    click();
    close();
    GamePlay::GamePlayMode = mode;
    setHelpRunning(0);
    spawn("GamePlay");
}

}  // namespace

void IntroAndHelpScreen::OnhelpComplete() {
    if (gateOpen()) startGame(GameMode::classic);
}

void IntroAndHelpScreen::OnBombModeIntroScreen() {
    if (gateOpen()) startGame(GameMode::bomb);
}

void IntroAndHelpScreen::OnPlusModeIntroScreen() {
    if (gateOpen()) startGame(GameMode::plus);
}

void IntroAndHelpScreen::OnTimerModeIntroScreen() {
    if (gateOpen()) startGame(GameMode::timer);
}

void IntroAndHelpScreen::OnHexaModeIntroScreen() {
    if (gateOpen()) startGame(GameMode::hexa);
}

// Unlike startGame, this sets neither GamePlayMode nor isHelpRunning: the game starts with the
// values left by whoever opened the screen.
void IntroAndHelpScreen::OnClickSkip() {
    if (!gateOpen()) return;
    close();
    spawn("GamePlay");
    click();
}

}  // namespace Norvane::Kestrune
