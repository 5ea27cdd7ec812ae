#include <gtest/gtest.h>

#include "localization/language.h"
#include "localization/lumo_localization.h"
#include "navigation/game_controller.h"
#include "platform/render/stage.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"
#include "play/localized_text.h"
#include "records/game_end.h"
#include "unit/play/play_fixture.h"

namespace {

using play_testing::CellAddress;
using play_testing::json;

class PlayGameOver : public play_testing::PlayFixture {
  protected:
    // A board where only single cells are free, so that once the dot is placed neither 3 x 3
    // square fits and no line is complete.
    void dotThenNoFit() {
        // The squares must stay in the tray: with slot 0 emptied they are the two pieces left to
        // test, and no refill comes to change the outcome.
        startGame({"Dot", "Square3", "Square3"});
        std::vector<std::string> rows = checkerboard();
        fillPicture(rows);
        ok("drag 0 0 0");  // the game-over test runs as the piece lands
    }
    std::string noPlace() { return Norvane::Kestrune::localizedText("TipsNoPlace"); }
};

TEST_F(PlayGameOver, NoFitShowsTheReasonAndTheScreenThreePointEightSecondsLater) {
    // Stored before the game starts, so that the 10 points of the dot stay below it and the ribbon
    // for a new best has a reason to stay hidden.
    platform::Engine::get().prefs().setInt("bestscore_classic", 500);
    dotThenNoFit();
    ASSERT_FALSE(noPlace().empty());
    EXPECT_EQ(playState()["banner"], noPlace());
    ok("wait 2");
    EXPECT_EQ(playState()["banner"], noPlace()) << "still shown at 2 s";
    ok("wait 1.5");
    EXPECT_EQ(playState()["banner"], "") << "scaled away by 3.4 s";
    EXPECT_TRUE(state()["gameover"].is_null());
    // The two short waits close in on the delay from both sides: no screen at about 3.72 s, a
    // screen at about 3.92 s.
    ok("wait 0.2");  // 3.72 s after the test
    EXPECT_TRUE(state()["gameover"].is_null());
    ok("wait 0.2");
    const json over = state()["gameover"];
    ASSERT_FALSE(over.is_null());
    EXPECT_EQ(over["score"], "10");
    EXPECT_EQ(over["best"], "Best: 500");
    EXPECT_FALSE(Norvane::Kestrune::GameController::instance->PeekWindow()
                     ->find("Panel/NewBest")
                     ->activeSelf())
        << "10 points do not beat 500";
    EXPECT_EQ(over["reason"], noPlace());
    EXPECT_EQ(state()["stack"], json::array({"GamePlay", "GameOver"}));
    EXPECT_FALSE(query("prefs").contains("GameData")) << "a finished game is not kept";
}

TEST_F(PlayGameOver, TheScoreShowsItsFinalValueWhenTheSharedPictureIsTaken) {
    // The last piece's points would still be counting up 0.01 s later, when the picture for
    // sharing is taken of this screen.
    dotThenNoFit();
    EXPECT_EQ(playState()["score_text"], "10");
    ok("wait 0.05");
    EXPECT_EQ(playState()["score_text"], "10");
}

// Calls the placing test directly after editing the board, since no drop takes place here that
// would run it.
TEST_F(PlayGameOver, OnePieceThatFitsOnlyInACornerKeepsTheGameGoing) {
    startGame({"Square2", "Square3", "Square3"});
    std::vector<std::string> rows(10, std::string(10, '#'));
    // The free 2 x 2 corner takes Square2 in exactly one position and is too small for either
    // Square3.
    rows[8][8] = rows[8][9] = rows[9][8] = rows[9][9] = '.';
    fillPicture(rows);
    play().CheckForRestObjectPlacing();
    EXPECT_FALSE(play().gameOverRunning());
    // The pieces that fit nowhere are dimmed, the one that still fits is not.
    auto alpha = [&](int slot) {
        return tray().pieceIn(slot)->getComponent<platform::CanvasGroup>()->alpha;
    };
    EXPECT_FLOAT_EQ(alpha(0), 1.f);
    EXPECT_LT(alpha(1), 0.5f);
    EXPECT_LT(alpha(2), 0.5f);
    // Three free cells remain in the corner, so Square2 no longer fits either and the same call
    // now ends the game.
    fill({{9, 9}});
    play().CheckForRestObjectPlacing();
    EXPECT_TRUE(play().gameOverRunning());
}

TEST_F(PlayGameOver, RetryStartsAFreshGameOnTheSamePlayScreen) {
    dotThenNoFit();
    // The address is kept to prove that retry reuses the play screen's node; an equal stack alone
    // would not show whether it had been rebuilt.
    const platform::Node* screen = &play().node();
    ok("wait 4");
    closeInterstitial();
    ok("click OnRetryButtonPressed");
    EXPECT_EQ(state()["stack"], json::array({"GamePlay"}));
    EXPECT_EQ(&play().node(), screen);
    EXPECT_EQ(state()["mode"], "classic");
    const json p = playState();
    for (auto& row : p["board"])
        EXPECT_EQ(row.get<std::string>().find('#'), std::string::npos) << row;
    EXPECT_EQ(p["score"], 0);
    EXPECT_EQ(p["score_text"], "0");
    EXPECT_EQ(p["moves"], 0);
    // The tray is read only after this pause, which gives the new pieces time to be dealt.
    ok("wait 0.6");
    const json tray = playState()["tray"];
    for (auto& name : tray) EXPECT_NE(name, "") << "three new pieces";
    EXPECT_FALSE(query("prefs").contains("GameData"));
    ok("drag 0 5 5");
    EXPECT_EQ(playState()["moves"], 1) << "the new game plays";
}

// Runs the same ending once for each way out. Booting again at the end of a pass gives the next
// one a running game that starts from the menu.
TEST_F(PlayGameOver, HomeCloseAndTheBackKeyAllOpenANewMainMenu) {
    for (const char* leave :
         {"click OnHomeButtonPressed", "click OnCloseButtonPressed", "key escape"}) {
        dotThenNoFit();
        ok("wait 4");
        closeInterstitial();
        ok(leave);
        ok("frames 1");
        EXPECT_EQ(state()["stack"], json::array({"MainScreen"})) << leave;
        EXPECT_TRUE(state()["play"].is_null()) << leave;
        EXPECT_TRUE(state()["gameover"].is_null()) << leave;
        boot();
    }
}

TEST_F(PlayGameOver, BestScoresSpeakThePlayersLanguageAndFollowAChangeOfIt) {
    using VantorEngine::Localization::Language;
    using VantorEngine::Localization::LumoLocalization;
    platform::Engine::get().prefs().setInt("bestscore_classic", 500);
    ASSERT_TRUE(LumoLocalization::ChangeLanguage(Language::Japanese));
    const std::string japanese = Norvane::Kestrune::localizedFormat("TxtBestNum", {"500"});
    // These two guards keep the later comparisons meaningful: the Japanese line must carry the
    // number and must differ from the English one, or an untranslated text would pass.
    ASSERT_NE(japanese.find("500"), std::string::npos);
    ASSERT_NE(japanese, "Best: 500");
    dotThenNoFit();
    ok("wait 4");
    EXPECT_EQ(state()["gameover"]["best"], japanese);
    EXPECT_EQ(playState()["best_text"], japanese);
    // Both best-score lines follow a change of language at once, with their number.
    ASSERT_TRUE(LumoLocalization::ChangeLanguage(Language::Arabic));
    const std::string arabic = Norvane::Kestrune::localizedFormat("TxtBestNum", {"500"});
    // One frame is enough for the open screens to take up the new language; neither is closed or
    // reopened.
    ok("frames 1");
    EXPECT_EQ(state()["gameover"]["best"], arabic);
    EXPECT_EQ(playState()["best_text"], arabic);
}

// The flows below start the game over with something else on screen or in the player's hand.
class PlayGameOverFlows : public PlayGameOver {
  protected:
    json stack() { return state()["stack"]; }
    // Plays a fresh game from the menu after leaving one: it must play on a single screen.
    void expectAWorkingNewGame(const std::string& why) {
        EXPECT_EQ(stack(), json::array({"MainScreen"})) << why;
        ok("wait 0.6");
        startGame({"Dot", "Dot", "Dot"});
        EXPECT_EQ(stack(), json::array({"GamePlay"})) << why;
        ok("drag 0 5 5");
        EXPECT_EQ(boardRow(5), ".....#.... ") << why << ": the new board takes a drop";
    }
};

// Crosses three things that can be open with three ways to leave, nine passes in all. Each pass
// opens its item during the banner, expects the game-over screen to be alone above the play
// screen, leaves, and proves that the next game works.
TEST_F(PlayGameOverFlows, TheGameOverScreenClosesWhatIsOpenAndLeavesToOneWorkingScreen) {
    struct Opener {
        const char* name;
        std::vector<std::string> lines;
    };
    const Opener openers[] = {
        {"quit confirmation", {"key escape"}},
        {"settings menu", {"click OnMenuButtonPressed"}},
        {"language popup",
         {"click OnMenuButtonPressed", "wait 1.1", "click OnLanguageButtonPressed"}},
    };
    for (const Opener& opener : openers)
        for (const char* leave :
             {"click OnHomeButtonPressed", "click OnCloseButtonPressed", "key escape"}) {
            const std::string why = std::string(opener.name) + ", then " + leave;
            SCOPED_TRACE(why);
            dotThenNoFit();
            ok("wait 0.6");
            for (const std::string& line : opener.lines) ok(line);
            // Together with the 0.6 s before the opener this makes at least 4.1 s, past the 3.8 s
            // delay whichever item was opened.
            ok("wait 3.5");
            ASSERT_EQ(stack(), json::array({"GamePlay", "GameOver"}));
            // The run's first game over also shows the interstitial card above everything.
            if (!query("ads")["card"].is_null()) closeInterstitial();
            ok("wait 0.6");
            ok(leave);
            ok("wait 0.6");
            expectAWorkingNewGame(why);
            // The language popup is looked up on the canvas because the screen stack does not list
            // it, so the stack checks would miss one left open.
            EXPECT_FALSE(platform::findCanvas()->find("TranslationManager/Popup")->activeSelf());
            // Drops what this pass stored, so the next combination does not start from its scores
            // or saved game.
            bootFresh();
        }
}

TEST_F(PlayGameOverFlows, RestartOrAbandonDuringTheBannerEndsThatGamesGameOver) {
    // Restart from the settings menu: the new game on the same screen is not ended.
    dotThenNoFit();
    ok("click OnMenuButtonPressed");
    ok("wait 1.1");
    ok("click OnRestartButtonPressed");
    // Longer than the 3.8 s delay, so a countdown left over from the ended game would have shown
    // its screen by now.
    ok("wait 5");
    EXPECT_EQ(stack(), json::array({"GamePlay"}));
    EXPECT_TRUE(state()["gameover"].is_null());
    EXPECT_EQ(playState()["banner"], "");
    ok("drag 0 5 5");
    EXPECT_EQ(playState()["moves"], 1) << "the new game plays";

    // Abandoning from the quit confirmation: the main menu stays.
    bootFresh();
    dotThenNoFit();
    ok("key escape");
    ok("wait 0.6");
    ok("click OnOkButtonPressed");
    ok("wait 5");
    EXPECT_EQ(stack(), json::array({"MainScreen"}));
    EXPECT_TRUE(state()["gameover"].is_null());
}

// A finished game must not come back on the next start, even if the player leaves before the
// game-over screen has appeared. Both ways of leaving are tried 1 s into the banner.
TEST_F(PlayGameOverFlows, LeavingDuringTheBannerStoresNoGame) {
    for (const char* leave : {"focus lost", "quit"}) {
        SCOPED_TRACE(leave);
        startGame({"Dot", "Square3", "Square3"});
        // A game stored earlier in this run (a focus loss and return) goes too.
        ok("focus lost");
        ok("focus gained");
        ASSERT_TRUE(query("prefs").contains("GameData"));
        std::vector<std::string> rows = checkerboard();
        fillPicture(rows);
        ok("drag 0 0 0");
        ok("wait 1");
        ok(leave);
        const json prefs = query("prefs");
        // A missing entry and a blank one both count as no stored game; the restart below confirms
        // it by landing on the main menu.
        EXPECT_TRUE(!prefs.contains("GameData") || prefs["GameData"] == "") << prefs.dump();
        restart();
        EXPECT_EQ(stack(), json::array({"MainScreen"}));
    }
}

TEST_F(PlayGameOverFlows, AResumedGameWhereNothingFitsGoesToItsGameOverAtOnce) {
    std::vector<CellAddress> cells;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            if ((r + c) % 2) cells.push_back({r, c});
    store("GameData", play_testing::StoredGame()
                          .withScore(300)
                          .withCells(cells)
                          .withTray({"Square3", "Square3", "Line3H"})
                          .text());
    restart();
    ASSERT_EQ(stack(), json::array({"GamePlay"}));
    // No drop is made after the restart, so the banner shows that resuming runs the placing test
    // by itself.
    EXPECT_EQ(playState()["banner"], noPlace());
    ok("wait 3.8");
    EXPECT_EQ(stack(), json::array({"GamePlay", "GameOver"}));
    EXPECT_EQ(state()["gameover"]["score"], "300");
}

TEST_F(PlayGameOverFlows, AHeldPieceGoesBackWhenTheGameOverScreenComes) {
    // Held as the game ends by itself (the time runs out); once it has begun, no piece can be
    // picked up at all.
    startGame({"Dot", "Square3", "Square3"});
    ok("drag 1 4 4 hold");
    ASSERT_TRUE(playState()["selected"]);
    play().startGameOver(Norvane::Kestrune::GameEnd::time);
    ok("wait 3.8");
    ASSERT_EQ(stack(), json::array({"GamePlay", "GameOver"}));
    EXPECT_FALSE(playState()["selected"]);
    EXPECT_EQ(playState()["tray"][1], "Square3");
}

}  // namespace
