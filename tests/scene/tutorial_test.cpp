#include <gtest/gtest.h>

#include "navigation/game_controller.h"
#include "platform/scene/node.h"
#include "play/game_play.h"
#include "save/game_data_manager.h"
#include "support/game_fixture.h"

namespace {

using nlohmann::json;
using Norvane::Kestrune::GameController;
using Norvane::Kestrune::GameDataManager;

// The guided first classic game, opened as the introduction's tutorial button opens it.
class Tutorial : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ok("wait 0.5");  // past the start-up check
        GameDataManager::instance->isHelpRunning = 1;
        ASSERT_NE(GameController::instance->SpawnUIScreen("GamePlay_help", true), nullptr);
        ok("frames 1");
    }
    json tutorial() { return state()["tutorial"]; }
    json play() { return state()["play"]; }
    std::string boardRow(int row) { return play()["board"][row].get<std::string>(); }
    int helpRunning() { return GameDataManager::instance->isHelpRunning; }
    // Plays the first step: row 2 from the three pieces, as the player is led to.
    void fillRow() {
        ok("drag 0 2 1");  // Line5H: columns 0-4
        ok("wait 0.8");
        ok("drag 0 2 6");  // Line4H, moved up to slot 0: columns 5-8
        ok("wait 0.8");
        ok("drag 0 2 9");  // the refilled Dot
        ok("wait 0.8");
    }
};

TEST_F(Tutorial, FirstStepOffersOnlyItsFirstPieceAndLightsRowTwo) {
    EXPECT_EQ(state()["stack"], json::array({"MainScreen", "GamePlay_help"}));
    EXPECT_EQ(play()["tray"], json::array({"Line5H", "Line4H", "Dot"}));
    EXPECT_EQ(tutorial()["step"], "Horizontal");
    EXPECT_EQ(tutorial()["pickable"], json::array({0}));
    EXPECT_EQ(tutorial()["lit"], "row 2");
    EXPECT_FALSE(tutorial()["hand_visible"]) << "the hand comes after a second";
    ok("wait 1.0");
    EXPECT_TRUE(tutorial()["hand_visible"]);

    // A press on a slot that cannot be picked picks nothing.
    ok("drag 1 2 5 hold");
    EXPECT_FALSE(play()["selected"]);
    ok("release");
}

TEST_F(Tutorial, DimmedCellsShowNoHintAndTakeNoPiece) {
    ok("wait 0.2");
    ok("drag 0 5 4 hold");
    EXPECT_TRUE(play()["selected"]);
    EXPECT_EQ(play()["hint"], json::array()) << "row 5 is dimmed";
    ok("release");
    ok("wait 0.5");
    EXPECT_EQ(boardRow(5), ".......... ");
    EXPECT_EQ(play()["tray"][0], "Line5H");

    ok("drag 0 2 2 hold");
    EXPECT_EQ(play()["hint"].size(), 5u) << "the lit row takes it";
    ok("release");
}

TEST_F(Tutorial, TheHandHidesAtTheFirstDragForTheRestOfTheStep) {
    ok("wait 1.5");
    ASSERT_TRUE(tutorial()["hand_visible"]);
    ok("drag 0 2 1");
    EXPECT_FALSE(tutorial()["hand_visible"]);
    ok("wait 10");
    EXPECT_FALSE(tutorial()["hand_visible"]) << "its repetition moves the hidden hand only";
}

TEST_F(Tutorial, AfterAPlacementThePiecesCloseUpAndEveryOneCanBePicked) {
    ok("wait 0.2");
    ok("drag 0 2 1");
    ok("wait 0.8");
    EXPECT_EQ(boardRow(2), "#####..... ");
    EXPECT_EQ(play()["tray"], json::array({"Line4H", "Dot", "Dot"}));
    EXPECT_EQ(tutorial()["pickable"], json::array({0, 1, 2}));
}

TEST_F(Tutorial, TheRowLeadsToTheColumnAndTheColumnToTheLastIntroduction) {
    ok("wait 0.2");
    fillRow();
    EXPECT_EQ(boardRow(2), ".......... ") << "the row is cleared";
    ok("wait 1.0");  // the step changes a second after the row
    EXPECT_EQ(tutorial()["step"], "Verticle");
    EXPECT_EQ(tutorial()["lit"], "column 2");
    EXPECT_EQ(play()["tray"], json::array({"Dot", "Line5V", "Line4V"}));
    EXPECT_EQ(tutorial()["pickable"], json::array({2}));
    ok("wait 1.0");
    EXPECT_TRUE(tutorial()["hand_visible"]) << "the second step's hand";

    ok("drag 2 1 2");  // Line4V: rows 0-3
    ok("wait 0.8");
    ok("drag 1 6 2");  // Line5V: rows 4-8
    ok("wait 0.8");
    EXPECT_EQ(play()["tray"], json::array({"Dot", "Dot", "Dot"}));
    ok("drag 0 9 2");
    ok("wait 0.8");
    EXPECT_EQ(helpRunning(), 1) << "the last text shows for a second first";
    ok("wait 1.5");
    EXPECT_EQ(helpRunning(), 0);
    EXPECT_EQ(state()["stack"], json::array({"MainScreen", "Classic_HelpIntro_3"}));
}

TEST_F(Tutorial, LeavingHalfWayLeavesNothingForTheNextGameOrTheNextStart) {
    ok("wait 0.2");
    ok("drag 0 2 1");
    ok("wait 0.8");
    ok("focus lost");
    ok("focus gained");
    EXPECT_FALSE(query("prefs").contains("GameData")) << "the lesson is not stored as a game";
    ok("key escape");
    ok("wait 1.0");
    EXPECT_EQ(state()["stack"], json::array({"MainScreen"}));
    EXPECT_EQ(helpRunning(), 0);

    // A classic game after the tutorial plays by the normal rules: fresh pieces, empty board,
    // and a refill when the tray is used up.
    skipIntroductions();
    ok("click OnPlayHexaButtonPressed");
    ok("wait 1.0");
    const json tray = play()["tray"];
    EXPECT_NE(tray, json::array({"Line4H", "Dot", "Dot"}));
    for (const auto& name : tray) EXPECT_NE(name, "") << "three pieces";
    EXPECT_EQ(boardRow(2), "  .......  ");
    EXPECT_TRUE(state()["tutorial"].is_null());
    EXPECT_FALSE(play()["undo"]) << "no undo back into the lesson";
}

TEST_F(Tutorial, TheSecondStepsHandRunsOneRepetitionCycle) {
    // The first step's cycle must not go on restarting the glide beside the second step's own:
    // the hand would jump back at moments of its own.
    ok("wait 2.3");  // puts the first step's cycle out of phase with the second's
    fillRow();
    for (int frame = 0; frame < 240 && !tutorial()["hand_visible"]; ++frame) ok("frames 1");
    ASSERT_TRUE(tutorial()["hand_visible"]);
    platform::Node* hand =
        GameController::instance->PeekWindow()->find("GamePlay-Content/img-hand");
    ASSERT_NE(hand, nullptr);
    std::vector<int> jumpFrames;
    platform::Vec2 last = hand->canvasPosition();
    for (int frame = 0; frame < 8 * 60; ++frame) {
        ok("frames 1");
        const platform::Vec2 step = hand->canvasPosition() - last;
        if (step.x * step.x + step.y * step.y > 40.f * 40.f) jumpFrames.push_back(frame);
        last = hand->canvasPosition();
    }
    ASSERT_EQ(jumpFrames.size(), 1u)
        << "in 8 s the glide restarts once, 4.5 s after the hand showed";
    EXPECT_NEAR(jumpFrames[0], 4.5 * 60, 2);
}

// The first classic game from the main menu of a first run, through the introduction.
class TutorialFlow : public testing_support::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ok("wait 0.5");
    }
    json stack() { return state()["stack"]; }
    int helpRunning() { return GameDataManager::instance->isHelpRunning; }
    // Waits past the touch gate a screen change shuts, then taps the handler's button.
    void tapAfterGate(const std::string& handler) {
        ok("wait 0.6");
        ok("click " + handler);
        ok("wait 0.6");
    }
    void playBothSteps() {
        ok("wait 0.2");
        const char* moves[] = {"drag 0 2 1", "drag 0 2 6", "drag 0 2 9",  // row 2
                               "wait 1.5",   "drag 2 1 2", "drag 1 6 2", "drag 0 9 2"};
        for (const char* move : moves) {
            ok(move);
            ok("wait 0.8");
        }
        ok("wait 1.5");
    }
};

TEST_F(TutorialFlow, AFirstClassicGameIsLedThroughTheTutorialIntoARealGame) {
    tapAfterGate("OnPlayClassicButtonPressed");
    EXPECT_EQ(stack(), json::array({"MainScreen", "HexModeIntroScreen"}));
    EXPECT_EQ(query("prefs")["Classic_playedBefore"], 1);
    tapAfterGate("OnOkClick");
    EXPECT_EQ(stack(), json::array({"MainScreen", "Classic_HelpIntro_2"}));
    EXPECT_EQ(helpRunning(), 1);
    tapAfterGate("OnTutorialClick");
    EXPECT_EQ(stack(), json::array({"MainScreen", "GamePlay_help"}));
    playBothSteps();
    EXPECT_EQ(stack(), json::array({"MainScreen", "Classic_HelpIntro_3"}));
    EXPECT_EQ(helpRunning(), 0);
    tapAfterGate("OnhelpComplete");
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_EQ(state()["mode"], "classic");
    const json play = state()["play"];
    for (const auto& row : play["board"])
        EXPECT_EQ(row.get<std::string>().find('#'), std::string::npos) << row;
    for (const auto& piece : play["tray"]) EXPECT_NE(piece, "");
    EXPECT_EQ(play["score"], 0);
    EXPECT_TRUE(state()["tutorial"].is_null());

    // Back on the main menu, Classic goes straight to a game.
    ok("key escape");
    tapAfterGate("OnOkButtonPressed");
    ASSERT_EQ(stack(), json::array({"MainScreen"}));
    tapAfterGate("OnPlayClassicButtonPressed");
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
}

TEST_F(TutorialFlow, SkipStartsAClassicGameAndLeavesTheTutorialFlagAsItWas) {
    tapAfterGate("OnPlayClassicButtonPressed");
    tapAfterGate("OnClickSkip");
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_EQ(state()["mode"], "classic");
    EXPECT_EQ(helpRunning(), 0);
}

TEST_F(TutorialFlow, BackingOutOfTheIntroductionLeavesAGameThatRefillsItsTray) {
    tapAfterGate("OnPlayClassicButtonPressed");
    tapAfterGate("OnOkClick");
    ASSERT_EQ(helpRunning(), 1);
    ok("key escape");
    ok("wait 0.6");
    ASSERT_EQ(stack(), json::array({"MainScreen"}));
    // The next game starts with three dots, placed one by one: the tray must refill.
    for (int k = 1; k <= 3; ++k) GameDataManager::instance->GameDoc.setSuggestedObject(k, "Dot");
    tapAfterGate("OnPlayClassicButtonPressed");
    ASSERT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_EQ(helpRunning(), 0);
    ASSERT_EQ(state()["play"]["tray"], json::array({"Dot", "Dot", "Dot"}));
    for (const char* drop : {"drag 0 0 0", "drag 1 0 2", "drag 2 0 4"}) {
        ok(drop);
        ok("wait 0.6");
    }
    const json tray = state()["play"]["tray"];
    for (const auto& piece : tray) EXPECT_NE(piece, "") << "refilled: " << tray;
}

}  // namespace
