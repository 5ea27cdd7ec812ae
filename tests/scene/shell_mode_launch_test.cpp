/*
 * Starts the game modes from the main menu and checks the route each one takes. The first press on
 * a mode button puts an introduction on the screen stack and sets that mode's preference; once it
 * is set, a press goes straight to GamePlay. Results are read from the stack, the mode, the
 * preferences and the journal. Reading the journal empties it, so a test calls clicksAndEvents()
 * once to drop old entries before the action it wants to measure. boot() starts the game anew on
 * the same preferences, which is how a test gets back to the main menu with its marks kept.
 */
#include <gtest/gtest.h>

#include "navigation/game_controller.h"
#include "navigation/settings_content.h"
#include "platform/core/journal.h"
#include "platform/core/prefs_store.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "save/game_data_manager.h"
#include "shell/intro_and_help_screen.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;
using Norvane::Kestrune::GameDataManager;
using Norvane::Kestrune::SettingsContent;

class ModeLaunch : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ok("wait 1");
        // Drops the entries of the start-up, so that the first count in a test holds only its own
        // clicks and events.
        platform::journal().take();
    }
    json stack() { return state()["stack"]; }
    // A key that was never written reads as 0, so expecting 0 also covers "not marked".
    int pref(const char* key) { return platform::Engine::get().prefs().getInt(key, 0); }
    // False as well when there is no settings content or it has no main panel, so a missing panel
    // counts as hidden.
    bool menuPanelShown() {
        auto* content = SettingsContent::instance.get();
        return content && content->settings_main && content->settings_main->activeSelf();
    }
    // The journal since the last call: clicks and analytics log lines.
    std::pair<int, std::vector<std::string>> clicksAndEvents() {
        int clicks = 0;
        std::vector<std::string> events;
        for (auto& e : platform::journal().take()) {
            // A sound entry may carry its name under "clip" or under "name"; "clip" is preferred
            // and "name" is the fallback.
            if (e.value("kind", "") == "sound" && e.value("clip", e.value("name", "")) == "click")
                ++clicks;
            if (e.value("kind", "") == "event") events.push_back(e.value("name", ""));
        }
        return {clicks, events};
    }
};

TEST_F(ModeLaunch, TheFirstPressOpensTheIntroductionAndMarksTheModeAtOnce) {
    struct Case {
        const char* button;
        const char* key;
        const char* intro;
    };
    // Keys and screen names must match exactly, uneven as they are: the bomb key ends in a small
    // "playedbefore", and classic opens HexModeIntroScreen while hexa opens HexaModeIntroScreen.
    for (Case c : {Case{"OnPlayClassicButtonPressed", "Classic_playedBefore", "HexModeIntroScreen"},
                   Case{"OnPlayTimerButtonPressed", "Timer_playedBefore", "timerModeIntroScreen"},
                   Case{"OnPlayHexaButtonPressed", "Hexa_playedBefore", "HexaModeIntroScreen"},
                   Case{"OnPlayBombPressed", "Bomb_playedbefore", "BombModeIntroScreen"}}) {
        // Adds the button's name to any failure, since all four modes run through the same lines.
        SCOPED_TRACE(c.button);
        ok(std::string("click ") + c.button);
        EXPECT_EQ(stack(), json::array({"MainScreen", c.intro}));
        EXPECT_EQ(pref(c.key), 1) << "marked when the introduction opens";
        EXPECT_FALSE(menuPanelShown());
        // Lets the touch gate that the press has shut open again; the escape key would be dropped
        // before that.
        ok("wait 0.6");
        ok("key escape");  // leaving it still counts as played
        ok("wait 1");
        EXPECT_EQ(stack(), json::array({"MainScreen"}));
        EXPECT_TRUE(menuPanelShown()) << "the menu gets its settings back";
        ok(std::string("click ") + c.button);
        EXPECT_EQ(stack(), json::array({"GamePlay"})) << "the second press plays at once";
        // The second press has replaced the menu with a game, so the next mode needs a new start
        // to find its button.
        boot();
        ok("wait 1");
    }
}

TEST_F(ModeLaunch, TheTimerIntroductionsPlayButtonStartsATimerGame) {
    ok("click OnPlayTimerButtonPressed");
    ok("wait 0.6");
    ok("click OnTimerModeIntroScreen");
    ok("wait 0.6");
    const json s = state();
    EXPECT_EQ(s["stack"], json::array({"GamePlay"}));
    EXPECT_EQ(s["mode"], "timer");
    // Read 0.6 s after the tap: the timer already runs but still shows 180.
    EXPECT_EQ(s["play"]["timer"]["value"], 180);
    EXPECT_TRUE(s["play"]["timer"]["running"]);
}

TEST_F(ModeLaunch, BombClicksOnlyOnceItHasBeenPlayedAndItsIntroductionSetsTheMode) {
    ok("click OnPlayClassicButtonPressed");  // sets the mode to classic and opens its intro
    ok("wait 0.6");
    ok("key escape");
    ok("wait 1");
    // Empties the journal of the classic clicks, so that the zero below is about the bomb button
    // alone.
    clicksAndEvents();
    ok("click OnPlayBombPressed");
    auto [firstClicks, firstEvents] = clicksAndEvents();
    EXPECT_EQ(firstClicks, 0) << "the first press is silent";
    // Meaningful only because classic was chosen first: a press that set the mode itself would
    // show "bomb" here.
    EXPECT_EQ(state()["mode"], "classic") << "the introduction sets the mode";
    ok("wait 0.6");
    ok("click OnBombModeIntroScreen");
    ok("wait 0.6");
    EXPECT_EQ(state()["mode"], "bomb");
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_GE(clicksAndEvents().first, 1) << "the introduction's button clicks";
    boot();
    ok("wait 1");
    // The new start has its own journal entries; they must go before the exact count below.
    clicksAndEvents();
    ok("click OnPlayBombPressed");
    EXPECT_EQ(clicksAndEvents().first, 1);
    EXPECT_EQ(state()["mode"], "bomb");
}

TEST_F(ModeLaunch, TheHexaIntroductionsPlayButtonStartsAGameOnTheHexagon) {
    ok("click OnPlayHexaButtonPressed");
    ok("wait 0.6");
    ok("click OnHexaModeIntroScreen");
    ok("wait 0.6");
    const json s = state();
    EXPECT_EQ(s["stack"], json::array({"GamePlay"}));
    EXPECT_EQ(s["mode"], "hexa");
    // The top row is eleven characters wide: four blanks, five empty cells and two blanks, where a
    // square board's row would have ten cells.
    EXPECT_EQ(s["play"]["board"][0], "    .....  ");
}

TEST_F(ModeLaunch, EveryStartIsCountedAndNamedFromZero) {
    // With the introductions out of the way, each press below is a real start and is counted.
    skipIntroductions();
    for (int start = 0; start < 3; ++start) {
        ok("click OnPlayHexaButtonPressed");
        ok("wait 0.6");
        ok("key escape");  // the question to abandon the game
        ok("wait 0.6");
        ok("click OnOkButtonPressed");
        ok("wait 1.2");
        // The next round presses a menu button, so going on from any other screen would be
        // pointless.
        ASSERT_EQ(stack(), json::array({"MainScreen"}));
    }
    // An event is named with the count before it is raised: three starts give Start0 to Start2 and
    // leave 3 stored. Comparing the whole list also rules out other events in between.
    EXPECT_EQ(clicksAndEvents().second, (std::vector<std::string>{"Start0", "Start1", "Start2"}));
    EXPECT_EQ(pref("Startimes"), 3);
    EXPECT_TRUE(menuPanelShown()) << "the new menu shows its settings";
}

TEST_F(ModeLaunch, ATapTheGateRefusesRecordsNothing) {
    ok("click OnMenuButtonPressed");  // the settings button shuts the gate for a second
    // Half of the gate's second has passed, so it stays shut for the handler call below.
    ok("wait 0.5");
    clicksAndEvents();
    // The settings screen lies on top, but the menu is still in the scene and its handler can be
    // reached.
    auto* menu = platform::Engine::get().scene().root().findDeep("MainScreen");
    ASSERT_NE(menu, nullptr);
    // The button's handler itself, as a tap that got through the dispatcher would call it.
    for (auto& c : menu->components())
        if (c->callHandler("OnPlayTimerButtonPressed")) break;
    EXPECT_EQ(stack(), json::array({"MainScreen", "Settings-Screen-Main"}));
    EXPECT_EQ(pref("Timer_playedBefore"), 0);
    EXPECT_EQ(pref("Startimes"), 0);
    auto [clicks, events] = clicksAndEvents();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(ModeLaunch, TheClassicIntroductionsLeadIntoTheTutorialOrStraightIntoAGame) {
    ok("click OnPlayClassicButtonPressed");
    ok("wait 0.6");
    ok("click OnOkClick");
    ok("wait 0.6");
    EXPECT_EQ(stack(), json::array({"MainScreen", "Classic_HelpIntro_2"}));
    EXPECT_EQ(GameDataManager::instance->isHelpRunning, 1);
    boot();
    ok("wait 1");
    // The first half has marked classic as played, and the mark survives boot(); without removing
    // it the press would start a game and there would be nothing to skip.
    platform::Engine::get().prefs().deleteKey("Classic_playedBefore");
    ok("click OnPlayClassicButtonPressed");
    ok("wait 0.6");
    ok("click OnClickSkip");
    ok("wait 0.6");
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_EQ(state()["mode"], "classic");
    EXPECT_EQ(GameDataManager::instance->isHelpRunning, 0);
}

TEST_F(ModeLaunch, TheLastClassicScreenAndThePlusHandlerStartTheirGames) {
    auto* gc = Norvane::Kestrune::GameController::instance.get();
    ASSERT_NE(gc, nullptr);
    // Set by hand because the screen is spawned directly; the 0 expected below then shows that
    // this route clears the flag.
    GameDataManager::instance->isHelpRunning = 1;
    gc->SpawnUIScreen("Classic_HelpIntro_3", true);
    ok("wait 0.6");
    ok("click OnhelpComplete");
    ok("wait 0.6");
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_EQ(state()["mode"], "classic");
    EXPECT_EQ(GameDataManager::instance->isHelpRunning, 0);
    boot();
    ok("wait 1");
    // No screen offers the plus mode; its handler starts one from any introduction.
    platform::Node* intro =
        Norvane::Kestrune::GameController::instance->SpawnUIScreen("timerModeIntroScreen", true);
    ASSERT_NE(intro, nullptr);
    ok("wait 0.6");
    // Called on the component itself, as there is no button to click for this mode.
    intro->getComponent<Norvane::Kestrune::IntroAndHelpScreen>()->OnPlusModeIntroScreen();
    ok("wait 0.6");
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_EQ(state()["mode"], "plus");
}

}  // namespace
