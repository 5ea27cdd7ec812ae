/*
 * Drives the settings menu with simulated taps, keys and waits, over the main screen and over a
 * running game, and checks the screen stack, the pause flag, the stored preferences and the
 * journal of sounds and opened addresses. The waits are part of the tests, because a tap that
 * follows another too soon is ignored. Reading the journal empties it, so a reading whose result
 * is dropped sets the start of what is counted next. A second fixture boots on chosen dates to
 * check how the days between openings are counted.
 */
#include <gtest/gtest.h>

#include <string>

#include "navigation/settings_content.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "play/game_play.h"
#include "shell/date_time_manager.h"
#include "shell/delet_all_prefs.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;
using Norvane::Kestrune::DateTimeManager;
using Norvane::Kestrune::DeletAllPrefs;
using Norvane::Kestrune::GamePlay;
using Norvane::Kestrune::SettingsContent;

class SettingsMenu : public testing_support::GameFixture {
  protected:
    json stack() { return state()["stack"]; }
    // Counts the clicks since the journal was last read by anyone. The query also uses up entries
    // of other kinds, so a test that needs both sounds and addresses must take them from one
    // reading.
    int clicks() {
        int n = 0;
        for (auto& e : query("journal"))
            if (e.value("kind", "") == "sound" && e.value("clip", "") == "click") ++n;
        return n;
    }
    // Starts a classic game and shows its settings panel as the play screen does.
    void startGame() {
        ok("wait 0.3");
        skipIntroductions();
        ok("click OnPlayClassicButtonPressed");
        ok("wait 1.0");
        ASSERT_TRUE(SettingsContent::instance);
        SettingsContent::instance->showGamePlayPanel();
        ok("frames 1");
    }
    // False also when there is no GamePlay at all, so a false result means a running game only
    // together with the check of the stack.
    bool paused() { return GamePlay::instance && GamePlay::instance->isGamePaused; }
};

TEST_F(SettingsMenu, TheSettingsButtonIgnoresASecondTapWithinOneSecond) {
    ok("wait 0.3");
    ok("click OnMenuButtonPressed");
    EXPECT_EQ(stack(), json::array({"MainScreen", "Settings-Screen-Main"}));
    ok("wait 0.6");  // past an ordinary half-second gate, not past the settings button's
    ok("click OnMenuButtonPressed");
    EXPECT_EQ(stack(), json::array({"MainScreen", "Settings-Screen-Main"}));
    // 0.6 + 0.5 = 1.1 s since the tap that opened the menu. The third tap works although the
    // ignored one is only 0.5 s old, so an ignored tap must not start the wait anew.
    ok("wait 0.5");
    clicks();
    ok("click OnMenuButtonPressed");
    EXPECT_EQ(stack(), json::array({"MainScreen"}));
    EXPECT_EQ(clicks(), 2);  // the button's click and the closing's
}

TEST_F(SettingsMenu, BackKeyClosesTheMenuFirstThenAsksToQuit) {
    ok("wait 0.3");
    ok("click OnMenuButtonPressed");
    ok("wait 1.0");
    clicks();
    ok("key escape");
    EXPECT_EQ(stack(), json::array({"MainScreen"}));
    // One click, not the two of a tap on the button: here only the closing itself sounds.
    EXPECT_EQ(clicks(), 1);
    ok("wait 0.5");
    ok("key escape");
    EXPECT_EQ(stack(), json::array({"MainScreen", "Quit-Confirm-Game"}));
}

TEST_F(SettingsMenu, MenuPausesTheGameAndHomeOpensTheQuitConfirmationAtOnce) {
    startGame();
    ASSERT_FALSE(paused());
    ok("click OnMenuButtonPressed");
    EXPECT_EQ(stack(), json::array({"GamePlay", "Settings-Screen-GamePlay"}));
    EXPECT_TRUE(paused());
    ok("wait 1.0");
    ok("click OnHomeButtonPressed");
    EXPECT_EQ(stack(), json::array({"GamePlay", "Quit-Confirm-Play"}));
    // The confirmation takes the menu's place on the stack, and the pause has to hold through that
    // change until the confirmation is closed.
    EXPECT_TRUE(paused());
    ok("wait 0.5");
    ok("click OnCloseButtonPressed");
    ok("wait 0.6");
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_FALSE(paused());
}

TEST_F(SettingsMenu, ClosingTheMenuLetsThePausedGameRunAgain) {
    startGame();
    ok("click OnMenuButtonPressed");
    ok("wait 1.0");
    ok("click OnMenuButtonPressed");
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_FALSE(paused());
}

TEST_F(SettingsMenu, RestartEmptiesTheBoardAndDropsTheStoredGame) {
    startGame();
    ok("drag 0 5 5");
    ok("wait 1.0");
    json play = state()["play"];
    ASSERT_TRUE(play.is_object());
    // '#' marks a filled cell in the dumped board. Without a placed piece and a score above 0, the
    // checks after the restart would pass with nothing to clear.
    ASSERT_NE(play["board"].dump().find('#'), std::string::npos) << "the piece was not placed";
    ASSERT_GT(play["score"].get<int>(), 0);
    ok("click OnMenuButtonPressed");
    ok("wait 1.0");
    ok("click OnRestartButtonPressed");
    ok("wait 0.5");
    play = state()["play"];
    EXPECT_EQ(play["board"].dump().find('#'), std::string::npos);
    EXPECT_EQ(play["score"], 0);
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_FALSE(paused());
}

TEST_F(SettingsMenu, ReviewRequestStoresTheAnswerOnlyOnYes) {
    const std::string rate = "tap SettingsContent/Settings-Screen-Main/Content/BtnRate";
    ok("wait 0.3");
    ok("click OnMenuButtonPressed");
    ok("wait 1.0");
    ok(rate);
    EXPECT_EQ(stack().back(), "ReviewScreen");
    ok("wait 0.6");
    ok("click OnNextTimeButtonPressed");
    ok("wait 0.6");
    EXPECT_NE(stack().back(), "ReviewScreen");
    // Putting the answer off writes no key at all, not a 0.
    EXPECT_FALSE(query("prefs").contains("HasReviewedApp"));

    ok(rate);
    ok("wait 0.6");
    query("journal");
    ok("click OnYesButtonPressed");
    EXPECT_EQ(query("prefs")["HasReviewedApp"], 1);
    bool opened = false;
    for (auto& e : query("journal"))
        if (e.value("kind", "") == "url")
            opened = e.value("url", "").rfind("https://", 0) == 0 && e.value("accepted", false);
    EXPECT_TRUE(opened);
}

TEST_F(SettingsMenu, LinkButtonsOpenTheirDeploymentAddresses) {
    struct Case {
        const char* button;
        const char* contains;
    };
    const Case cases[] = {
        {"BtnFacebook", "facebook.com"},
        {"BtnTwitter", "twitter.com"},
        {"BtnMoreGame", "/store/apps/dev"},
    };
    ok("wait 0.3");
    ok("click OnMenuButtonPressed");
    ok("wait 1.0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        query("journal");
        ok(std::string("tap SettingsContent/Settings-Screen-Main/Content/") + c.button);
        std::string url;
        int clickCount = 0;
        for (auto& e : query("journal")) {
            if (e.value("kind", "") == "url" && e.value("accepted", false))
                url = e.value("url", "");
            // Counts every sound, not just the click clip, so an extra sound of another kind fails
            // the test too.
            if (e.value("kind", "") == "sound") ++clickCount;
        }
        EXPECT_NE(url.find(c.contains), std::string::npos) << url;
        EXPECT_EQ(clickCount, 1);
        ok("wait 0.6");
    }
}

// Starts with no prefs at all: the first boot is the test's own, on its own date.
class SettingsDates : public testing_support::GameFixture {
  protected:
    SettingsDates() { autoBoot_ = false; }
    // The prefs stay from one boot to the next, so a second call acts as a later start on the same
    // device.
    void bootOn(int year, int month, int day, int hour) {
        platform::Options options;
        options.now = platform::LocalDateTime{year, month, day, hour, 0, 0};
        boot(options);
        ok("frames 2");
    }
};

TEST_F(SettingsDates, OpeningDaysCountWholeDaysSinceTheLastOpening) {
    struct Day {
        int month, day, hour;
        int expectedDays;
    };
    // first ever, next day, next day late at night, three days later
    const Day days[] = {{3, 1, 9, 0}, {3, 2, 8, 1}, {3, 3, 23, 1}, {3, 3, 23, 0}, {3, 6, 0, 3}};
    // Dates are compared, not elapsed hours: 1 March 9:00 to 2 March 8:00 is 23 hours but counts
    // 1, and 3 March 23:00 to 6 March 0:00 is 49 hours but counts 3. The order of the entries
    // matters, as each counts from the one before.
    for (const Day& d : days) {
        SCOPED_TRACE(std::to_string(d.month) + "-" + std::to_string(d.day));
        bootOn(2026, d.month, d.day, d.hour);
        ASSERT_TRUE(DateTimeManager::instance);
        EXPECT_EQ(DateTimeManager::instance->lastOpenedDays, d.expectedDays);
        json prefs = query("prefs");
        EXPECT_EQ(prefs["firstOpenedDate"], "2026-03-01T00:00:00");
        EXPECT_EQ(prefs["lastOpenedDate"], DateTimeManager::dateText(2026, d.month, d.day));
    }
}

TEST_F(SettingsDates, AnUnreadableLastDateIsKeptAndCountsAsNoDays) {
    bootOn(2026, 1, 1, 10);
    platform::Engine::get().prefs().setString("lastOpenedDate", "31/12/2025 00:00");
    platform::Engine::get().prefs().save();
    bootOn(2026, 1, 5, 10);
    ASSERT_TRUE(DateTimeManager::instance);
    // Four dates lie between the two boots, so a readable date would have given 4.
    EXPECT_EQ(DateTimeManager::instance->lastOpenedDays, 0);
    EXPECT_EQ(query("prefs")["lastOpenedDate"], "31/12/2025 00:00");
}

TEST_F(SettingsMenu, ANodeWithDeletAllPrefsErasesEveryStoredPreferenceWhenItStarts) {
    ASSERT_TRUE(query("prefs").contains("LaunchCount"));
    auto tool = std::make_unique<platform::Node>("PrefsEraser");
    tool->addComponent<DeletAllPrefs>();
    // The root takes ownership of the node, and the frames that follow start its component; the
    // test never calls it directly.
    platform::Engine::get().scene().root().addChild(std::move(tool));
    ok("frames 2");
    EXPECT_EQ(query("prefs"), json::object());
}

}  // namespace
