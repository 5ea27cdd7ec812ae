/*
 * Checks the stack of screens and the input gate that guards it. GameController spawns, pushes and
 * pops screens; InputManager shuts input for a while after an action, and a key or tap that
 * arrives meanwhile is dropped. The tests step time with "wait" to just before and just after a
 * delay should end, so the lengths and order of the waits are themselves part of what is checked.
 * The last group runs on the same fixture under another name and covers giving up a game.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "platform/core/journal.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/services/app_services.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;
using Norvane::Kestrune::GameController;
using Norvane::Kestrune::InputManager;

class ShellScreens : public testing_support::GameFixture {
  protected:
    // The main menu once the start-up check has run and input is open.
    void SetUp() override {
        GameFixture::SetUp();
        ok("wait 0.3");
    }
    json stack() { return state()["stack"]; }
    // Looks the instance up on each call, so it also serves after boot() has started a new game.
    GameController& gc() { return *GameController::instance; }
};

TEST_F(ShellScreens, MainMenuIsTheFirstScreenAndCountsTheLaunch) {
    EXPECT_EQ(stack(), json::array({"MainScreen"}));
    // The stored count and the controller's own must agree; both start at 1 on fresh preferences.
    EXPECT_EQ(query("prefs")["LaunchCount"], 1);
    EXPECT_EQ(gc().getLaunchCount(), 1);
    boot();  // the next start on the same prefs file
    EXPECT_EQ(query("prefs")["LaunchCount"], 2);
}

TEST_F(ShellScreens, BackKeyWalksTheQuitConfirmationThroughTheGate) {
    ok("key escape");
    EXPECT_EQ(stack(), json::array({"MainScreen", "Quit-Confirm-Game"}));
    EXPECT_FALSE(state()["gate"]);
    // Within the half second the gate is shut: the key is dropped, not queued.
    ok("wait 0.45");
    ok("key escape");
    EXPECT_EQ(stack(), json::array({"MainScreen", "Quit-Confirm-Game"}));
    // 0.55 s after the first key. Had the dropped key restarted the half second at 0.45 s, the
    // gate would stay shut until 0.95 s.
    ok("wait 0.1");
    EXPECT_TRUE(state()["gate"]);
    // Not one of the named screens: the top is removed, and the gate shuts for 0.5 s.
    ok("key escape");
    EXPECT_EQ(stack(), json::array({"MainScreen"}));
    EXPECT_FALSE(state()["gate"]);
    ok("wait 0.5");
    EXPECT_TRUE(state()["gate"]);
}

TEST_F(ShellScreens, DialogCloseButtonIsRefusedWhileTheGateIsShut) {
    ok("key escape");
    ok("click OnCloseButtonPressed");  // same instant as the back key: dropped
    EXPECT_EQ(stack().size(), 2u);
    // The refused click must not have prolonged the gate: half a second after the key, the same
    // button works.
    ok("wait 0.5");
    ok("click OnCloseButtonPressed");
    EXPECT_EQ(stack(), json::array({"MainScreen"}));
    // Off the stack at once; the node itself goes when its closing animation ends.
    auto dialog = [] {
        // Searches the scene anew on each call, so a destroyed dialog gives null and not a stale
        // pointer.
        return platform::Engine::get().scene().root().find("Canvas/Quit-Confirm-Game");
    };
    EXPECT_NE(dialog(), nullptr);
    ok("wait 0.5");
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(ShellScreens, DoubleTapOnAModeButtonActsOnce) {
    // canInput() answers whether the gate is open; with true as its second argument it also shuts
    // an open gate for the given seconds.
    auto& gate = *InputManager::instance;
    EXPECT_TRUE(gate.canInput(0.5f, false));  // only asks: stays open
    EXPECT_TRUE(InputManager::isTouchAvailable);
    // Without this the first press would open the introduction instead of the game.
    skipIntroductions();
    ok("click OnPlayHexaButtonPressed");
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_EQ(state()["mode"], "hexa");
    // A second tap lands during the shut gate: nothing changes, nothing is extended.
    EXPECT_FALSE(gate.canInput(0.5f, true));
    ok("wait 0.5");
    EXPECT_TRUE(InputManager::isTouchAvailable);
}

TEST_F(ShellScreens, DisableTouchRestartsTheDelayButCanInputDoesNotExtendIt) {
    auto& gate = *InputManager::instance;
    ASSERT_TRUE(gate.canInput(0.5f, true));
    ok("wait 0.3");
    // Refused at 0.3 s. If this call counted, the gate would stay shut until 2.3 s; it opens at
    // 0.5 s and is found open at 0.55 s.
    EXPECT_FALSE(gate.canInput(2.0f, true));  // shut: no change
    ok("wait 0.25");
    EXPECT_TRUE(InputManager::isTouchAvailable);
    // Shut until 1.0 s from here. The request at 0.5 s moves the end to 0.8 s, so the gate is
    // still shut at 0.75 s and open at 0.85 s, before the first request would have run out.
    gate.DisableTouchForDelay(1.0f);
    ok("wait 0.5");
    gate.DisableTouchForDelay(0.3f);  // the later, shorter request wins
    ok("wait 0.25");
    EXPECT_FALSE(InputManager::isTouchAvailable);
    ok("wait 0.1");
    EXPECT_TRUE(InputManager::isTouchAvailable);
}

TEST_F(ShellScreens, EmptyStackBackKeyOnlyShutsTheGate) {
    gc().WindowStack.clear();
    gc().OnBackButtonPressed();
    EXPECT_FALSE(InputManager::isTouchAvailable);
    // An empty array, not null: the state still reports a stack.
    EXPECT_EQ(stack(), json::array());
    ok("wait 0.5");
    EXPECT_TRUE(InputManager::isTouchAvailable);
}

TEST_F(ShellScreens, PushPopPeekAndTheReplacementRule) {
    platform::Node* menu = gc().PeekWindow();
    ASSERT_NE(menu, nullptr);
    // Pushing a screen that is already on the stack must not list it twice.
    gc().PushWindow(menu);
    EXPECT_EQ(stack(), json::array({"MainScreen"}));  // already there: unchanged

    // Any screen but the play screen is added without removing anything.
    ASSERT_NE(gc().SpawnUIScreen("Quit-Confirm-Play", true), nullptr);
    EXPECT_EQ(stack(), json::array({"MainScreen", "Quit-Confirm-Play"}));
    platform::Node* popped = gc().PopWindow();
    ASSERT_NE(popped, nullptr);
    EXPECT_EQ(popped->name(), "Quit-Confirm-Play");
    // PopWindow() only takes the screen off the stack; its node lives on and is removed here by
    // hand.
    popped->destroy();
    platform::journal().take();

    // With an empty stack the play screen replaces nothing.
    gc().WindowStack.clear();
    // Both calls must cope with an empty stack and answer null.
    EXPECT_EQ(gc().PopWindow(), nullptr);
    EXPECT_EQ(gc().PeekWindow(), nullptr);
    ASSERT_NE(gc().SpawnUIScreen("GamePlay", true), nullptr);
    ok("frames 1");
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    // The menu node was never destroyed, only its place on the stack was cleared. The play screen
    // replaces what the stack holds, so the menu stays in the scene.
    EXPECT_NE(platform::Engine::get().scene().root().find("Canvas/MainScreen"), nullptr);
}

TEST_F(ShellScreens, SpawnedScreenCarriesItsNameAndFillsTheCanvas) {
    // With false the screen is created under the canvas but left off the stack, which the last
    // check confirms.
    platform::Node* s = gc().SpawnUIScreen("Quit-Confirm-Game", false);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "Quit-Confirm-Game");
    EXPECT_EQ(s->parent(), gc().UICanvas.get());
    platform::Rect r = s->canvasRect();
    platform::Rect c = gc().UICanvas->canvasRect();
    EXPECT_FLOAT_EQ(r.w, c.w);
    EXPECT_FLOAT_EQ(r.h, c.h);
    EXPECT_EQ(stack(), json::array({"MainScreen"}));  // not pushed
}

TEST_F(ShellScreens, MissingScreenTemplateIsLoggedAndChangesNothing) {
    // Empties the journal, so the message found below comes from this spawn.
    platform::journal().take();
    EXPECT_EQ(gc().SpawnUIScreen("NoSuchScreen", true), nullptr);
    EXPECT_EQ(stack(), json::array({"MainScreen"}));
    bool logged = false;
    for (auto& e : platform::journal().take())
        if (e["kind"] == "log" &&
            e["message"].get<std::string>().find("UIScreens/NoSuchScreen") != std::string::npos)
            logged = true;
    EXPECT_TRUE(logged);
}

TEST_F(ShellScreens, ConfirmingTheQuitDialogEndsTheApplicationAfterAShortDelay) {
    ok("key escape");
    // The dialog's opening has shut the gate; an earlier click on OK would be dropped.
    ok("wait 0.5");
    ok("click OnOkButtonPressed");
    EXPECT_FALSE(platform::Engine::get().app().quitRequested());
    ok("wait 0.3");
    EXPECT_FALSE(platform::Engine::get().app().quitRequested());
    // Not yet at 0.3 s, but at 0.45 s: the quit request falls between the two.
    ok("wait 0.15");
    EXPECT_TRUE(platform::Engine::get().app().quitRequested());
}

TEST_F(ShellScreens, GarbagePrefsStartEmptyAndStayOnDisk) {
    // The game must be down before its file is replaced, or it could write its own preferences
    // over the garbage.
    shutdown();
    const std::string garbage = "\x01not json at all {{{";
    { std::ofstream(prefsFile(), std::ios::binary) << garbage; }
    boot();
    json prefs = query("prefs");
    // Counting starts again at 1, as on a first run, because nothing could be read from the file.
    EXPECT_EQ(prefs["LaunchCount"], 1);
    EXPECT_FALSE(prefs.contains("GameData"));
    bool kept = false;
    for (auto& entry : std::filesystem::directory_iterator(temp_->path)) {
        // Matches the beginning of the name only, so whatever follows "corrupt" does not matter.
        if (entry.path().filename().string().find("prefs.json.corrupt") == 0) {
            // Binary on both sides, so the bytes are compared without any newline translation.
            std::ifstream in(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            kept = bytes == garbage;
        }
    }
    EXPECT_TRUE(kept);
}

}  // namespace

namespace {

using AbandonGame = ShellScreens;

TEST_F(AbandonGame, ConfirmingTheQuitOfAGameDiscardsItAndReturnsToANewMenu) {
    skipIntroductions();
    ok("click OnPlayClassicButtonPressed");
    ok("wait 0.6");
    ok("drag 0 4 4");
    ok("wait 1.5");
    ok("focus lost");  // the game is stored
    // Proves that a stored game exists; otherwise its absence at the end would show nothing.
    ASSERT_NE(query("prefs").value("GameData", ""), "");
    ok("key escape");
    EXPECT_EQ(stack(), json::array({"GamePlay", "Quit-Confirm-Play"}));
    ok("wait 0.5");
    ok("click OnOkButtonPressed");
    ok("wait 0.6");
    EXPECT_EQ(stack(), json::array({"MainScreen"}));
    // Checks the scene as well as the stack: the play screen must be destroyed, not just taken
    // off.
    EXPECT_EQ(platform::Engine::get().scene().root().find("Canvas/GamePlay"), nullptr);
    json prefs = query("prefs");
    EXPECT_FALSE(prefs.contains("GameData"));
    EXPECT_FALSE(prefs.contains("lastMoveData"));
}

}  // namespace
