/*
 * Drives the drop-down settings menu: opening it swaps the gear's sprite, animates the panel in,
 * pauses a running game and puts this node on the window stack. Closing is asked for through
 * GameController's back button, so that the stack and the menu stay in step, while CloseMenu does
 * the menu's own part. The other buttons either fold the menu up first (home, restart) or open a
 * screen or popup over it. playOpen and playClose share the panel's rest height, which is recorded
 * once and reused, and both may interrupt each other.
 */
#include "shell/settings.h"

#include "appearance/audio_manager.h"
#include "appearance/sound_settings.h"
#include "localization/trans_manager.h"
#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "play/block_tray_manager.h"
#include "play/game_play.h"
#include "records/leaderboard_screen.h"
#include "records/record_keeper.h"
#include "save/game_data_manager.h"
#include "services/link_manager.h"
#include "services/random_apps_manager.h"

namespace Norvane::Kestrune {

namespace {
// The delay the gear button hands to the gate, twice the 0.5 s of the menu's other gated buttons
// and longer than either animation below.
constexpr float kMenuGateSec = 1.0f;
constexpr float kOpenSec = 0.35f;
constexpr float kCloseSec = 0.2f;
// How far above its rest height the panel starts when it opens and ends when it closes.
constexpr float kDropDistance = 60.f;

bool gateOpen(float delaySec) {
    return InputManager::instance && InputManager::instance->canInput(delaySec, true);
}
void backButton() {
    if (GameController::instance) GameController::instance->OnBackButtonPressed();
}
// A records screen over the open menu; closing it comes back to the menu.
platform::Node* spawnScreen(const std::string& name) {
    GameController* gc = GameController::instance.get();
    return gc ? gc->SpawnUIScreen(name, true) : nullptr;
}
}  // namespace

void Settings::readFields(const platform::TemplateFields& f) {
    f.reference("MenuButtonImage", MenuButtonImage);
    // The current value is passed as the default, so a template without the field leaves the
    // sprite name unchanged. An empty name means the gear's image is not swapped.
    MenuOpenedSprite = f.getString("MenuOpenedSprite", MenuOpenedSprite);
    MenuClosedSprite = f.getString("MenuClosedSprite", MenuClosedSprite);
    f.reference("SettingContent", SettingContent);
    f.reference("dim", dim_);
}

bool Settings::callHandler(std::string_view name) {
    static const platform::HandlerTable<Settings> table = {
        {"OnMenuButtonPressed", &Settings::OnMenuButtonPressed},
        {"OnHomeButtonPressed", &Settings::OnHomeButtonPressed},
        {"OnRestartButtonPressed", &Settings::OnRestartButtonPressed},
        {"OnLeaderBoardButtonPressed", &Settings::OnLeaderBoardButtonPressed},
        {"OnAchievementsButtonPressed", &Settings::OnAchievementsButtonPressed},
        {"OnAboutButtonPressed", &Settings::OnAboutButtonPressed},
        {"OnLanguageButtonPressed", &Settings::OnLanguageButtonPressed},
        {"OnAccessButtonPressed", &Settings::OnAccessButtonPressed},
    };
    return platform::callFromTable(*this, table, name);
}

// Releases the pause taken in OpenMenu even when the panel is disabled without CloseMenu having
// run, so the game is not left paused by a menu that is gone.
void Settings::onDisable() {
    if (GamePlay* play = GamePlay::instance.get()) play->TogglePauseGame(false);
}

void Settings::OnMenuButtonPressed() {
    if (!gateOpen(kMenuGateSec)) return;
    SoundSettings::PlayButtonClickSound();
    // Closing goes through the controller instead of calling CloseMenu, because OpenMenu pushed
    // this node onto the window stack and CloseMenu does not take it off.
    if (isMenuOpened)
        backButton();
    else
        OpenMenu();
}

void Settings::OpenMenu() {
    isMenuOpened = true;
    if (MenuButtonImage && !MenuOpenedSprite.empty()) MenuButtonImage->sprite = MenuOpenedSprite;
    playOpen();
    GameController* gc = GameController::instance.get();
    // The top window must be read before PushWindow below. Afterwards the top would be this
    // panel's own node, the test for "GamePlay" would fail and the game would run on behind the
    // menu.
    platform::Node* top = gc ? gc->PeekWindow() : nullptr;
    if (top && top->name() == "GamePlay")
        if (GamePlay* play = GamePlay::instance.get()) play->TogglePauseGame(true);
    if (gc) gc->PushWindow(&node());
    if (auto* apps = Norvane::Plus::RandomAppsManager::Instance.get()) apps->RandomShowCtrl();
}

void Settings::CloseMenu() {
    SoundSettings::PlayButtonClickSound();
    isMenuOpened = false;
    if (MenuButtonImage && !MenuClosedSprite.empty()) MenuButtonImage->sprite = MenuClosedSprite;
    playClose();
    if (auto* apps = Norvane::Plus::RandomAppsManager::Instance.get()) apps->RandomAppsHide();
    // An app's dialog belongs to the menu that offered it: it does not outlive the menu.
    if (auto* dialog = Norvane::Plus::LinkManager::instance.get()) dialog->UIHide();
    // The game paused by the menu runs on as soon as the menu folds up; a dialog opened right
    // after (Home) pauses it again itself.
    if (GamePlay* play = GamePlay::instance.get()) play->TogglePauseGame(false);
}

void Settings::OnHomeButtonPressed() {
    if (!gateOpen(0.5f)) return;
    SoundSettings::PlayButtonClickSound();
    backButton();  // folds the menu up
    backButton();  // the screen below asks whether to leave
}

void Settings::OnRestartButtonPressed() {
    if (!gateOpen(0.5f)) return;
    SoundSettings::PlayButtonClickSound();
    backButton();
    // The menu is already folded up here. Tray, stored game and clock are reset one by one, and a
    // part with no instance is skipped.
    if (BlockTrayManager* tray = BlockTrayManager::instance.get()) tray->ResetGame();
    if (GameDataManager* data = GameDataManager::instance.get()) data->ResetGameData();
    if (GamePlay* play = GamePlay::instance.get()) play->resettime();
}

void Settings::OnLeaderBoardButtonPressed() {
    if (!gateOpen(0.5f)) return;
    SoundSettings::PlayButtonClickSound();
    platform::logInfo("Leaderboard stuff goes here..");
    // The running game's mode when there is one, else the last finished game's.
    RecordKeeper* keeper = RecordKeeper::instance.get();
    // GamePlayMode is static and can be read with no play screen about, so the instance is tested
    // to tell whether a game is there. With neither a play screen nor a keeper the board opens on
    // classic.
    const GameMode mode = GamePlay::instance ? GamePlay::GamePlayMode
                          : keeper           ? keeper->lastPlayedMode()
                                             : GameMode::classic;
    if (platform::Node* screen = spawnScreen("Leaderboard"))
        if (auto* board = screen->getComponent<LeaderboardScreen>())
            board->ShowMode(mode, keeper ? keeper->lastRecordedNumber() : std::nullopt);
}

void Settings::OnAchievementsButtonPressed() {
    if (!gateOpen(0.5f)) return;
    SoundSettings::PlayButtonClickSound();
    platform::logInfo("Achievement stuff goes here..");
    spawnScreen("Achievements");
}

void Settings::OnAboutButtonPressed() {
    if (!gateOpen(0.5f)) return;
    SoundSettings::PlayButtonClickSound();
    platform::logInfo("About stuff goes here..");
    spawnScreen("About");
}

void Settings::OnLanguageButtonPressed() {
    Norvane::Plus::TransManager* picker = Norvane::Plus::TransManager::instance.get();
    // Leaves before the click sound, so a press with no picker is silent.
    if (!picker) return;
    SoundSettings::PlayButtonClickSound();
    picker->node().setAsLastSibling();
    picker->UIShow();
}

void Settings::OnAccessButtonPressed() {
    if (!gateOpen(0.5f)) return;
    SoundSettings::PlayButtonClickSound();
    spawnScreen("AccessSettings");
}

// A panel without a CanvasGroup is simply not faded; its movement and its hiding work all the
// same.
void Settings::setFade(float alpha) {
    if (!SettingContent) return;
    if (auto* group = SettingContent->getComponent<platform::CanvasGroup>()) group->alpha = alpha;
}

void Settings::playOpen() {
    platform::Node* content = SettingContent.get();
    if (!content) return;
    // Stops a fold-up that is still running, which would otherwise go on lifting and fading the
    // panel that is being opened.
    tween(*content).stopAll();
    // The rest height is taken once, before the first animation moves the panel. Reading it on
    // each opening could catch the panel halfway: with a rest of 100 and a fold-up stopped at 130,
    // the menu would settle at 130 from then on.
    if (!restKnown_) {
        contentRestY_ = content->localPosition().y;
        restKnown_ = true;
    }
    // Puts an interrupted panel back at its rest height; x is kept as it is.
    content->setLocalPosition({content->localPosition().x, contentRestY_});
    content->setActive(true);
    if (dim_) dim_->setActive(true);
    setFade(0.f);
    // The drop and the fade are one animation; bound to this component, so `this` is safe.
    platform::TweenGroup open = tween(*content).together();
    // With a rest height of 100 the panel starts at 160 and comes down to 100 in 0.35 s, dipping
    // slightly past it before it settles, as OutBack does. Unscaled time keeps the menu moving
    // whatever the game's time scale is.
    open.moveLocalYFrom(contentRestY_ + kDropDistance, kOpenSec)
        .setEase(platform::Ease::OutBack)
        .setUnscaledTime(true);
    // The fade takes 0.35 * 0.6 = 0.21 s, so the panel is fully opaque while it still has 0.14 s
    // left to move.
    open.value(0.f, 1.f, kOpenSec * 0.6f, [this](float a) { setFade(a); }).setUnscaledTime(true);
}

void Settings::playClose() {
    platform::Node* content = SettingContent.get();
    // The dimming goes at once, without waiting for the fold-up, and also when there is no panel
    // to animate.
    if (dim_) dim_->setActive(false);
    if (!content) return;
    tween(*content).stopAll();
    // Covers a close that comes before any opening: without it the target and the final position
    // would be worked out from the initial 0.
    if (!restKnown_) {
        contentRestY_ = content->localPosition().y;
        restKnown_ = true;
    }
    // The lift and the fade are one animation; once both have ended the panel rests hidden.
    // The completion runs only while this component and the panel live.
    platform::TweenGroup close = tween(*content).together();
    // From a rest height of 100 the panel rises to 160 in 0.2 s, the same time as the fade, so
    // both end together. InBack first pulls it slightly the other way.
    close.moveLocalY(contentRestY_ + kDropDistance, kCloseSec)
        .setEase(platform::Ease::InBack)
        .setUnscaledTime(true);
    close.value(1.f, 0.f, kCloseSec, [this](float a) { setFade(a); }).setUnscaledTime(true);
    // The panel is looked up again when the animation ends. It is hidden and then set back at its
    // rest height, ready for the next opening; its alpha stays at 0 until playOpen fades it in.
    close.setOnComplete([this] {
        platform::Node* panel = SettingContent.get();
        if (!panel) return;
        panel->setActive(false);
        panel->setLocalPosition({panel->localPosition().x, contentRestY_});
    });
}

}  // namespace Norvane::Kestrune
