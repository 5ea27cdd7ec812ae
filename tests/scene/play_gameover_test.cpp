#include <gtest/gtest.h>

#include "localization/language.h"
#include "localization/lumo_localization.h"
#include "navigation/game_controller.h"
#include "platform/scene/node.h"
#include "platform/ui/canvas_group.h"
#include "play/localized_text.h"
#include "unit/play/play_fixture.h"

namespace {

using play_testing::json;

class PlayGameOver : public play_testing::PlayFixture {
  protected:
    // A board where only single cells are free, so that once the dot is placed neither 3 x 3
    // square fits and no line is complete.
    void dotThenNoFit() {
        startGame({"Dot", "Square3", "Square3"});
        std::vector<std::string> rows;
        for (int r = 0; r < 10; ++r) {
            std::string row;
            for (int c = 0; c < 10; ++c) row += (r + c) % 2 ? '#' : '.';
            rows.push_back(row);
        }
        fillPicture(rows);
        ok("drag 0 0 0");  // the game-over test runs as the piece lands
    }
    std::string noPlace() { return Norvane::Kestrune::localizedText("TipsNoPlace"); }
};

TEST_F(PlayGameOver, NoFitShowsTheReasonAndTheScreenThreePointEightSecondsLater) {
    platform::Engine::get().prefs().setInt("bestscore_classic", 500);
    dotThenNoFit();
    ASSERT_FALSE(noPlace().empty());
    EXPECT_EQ(playState()["banner"], noPlace());
    ok("wait 2");
    EXPECT_EQ(playState()["banner"], noPlace()) << "still shown at 2 s";
    ok("wait 1.5");
    EXPECT_EQ(playState()["banner"], "") << "scaled away by 3.4 s";
    EXPECT_TRUE(state()["gameover"].is_null());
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

TEST_F(PlayGameOver, OnePieceThatFitsOnlyInACornerKeepsTheGameGoing) {
    startGame({"Square2", "Square3", "Square3"});
    std::vector<std::string> rows(10, std::string(10, '#'));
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
    fill({{9, 9}});
    play().CheckForRestObjectPlacing();
    EXPECT_TRUE(play().gameOverRunning());
}

TEST_F(PlayGameOver, RetryStartsAFreshGameOnTheSamePlayScreen) {
    dotThenNoFit();
    const platform::Node* screen = &play().node();
    ok("wait 4");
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
    ok("wait 0.6");
    const json tray = playState()["tray"];
    for (auto& name : tray) EXPECT_NE(name, "") << "three new pieces";
    EXPECT_FALSE(query("prefs").contains("GameData"));
    ok("drag 0 5 5");
    EXPECT_EQ(playState()["moves"], 1) << "the new game plays";
}

TEST_F(PlayGameOver, HomeCloseAndTheBackKeyAllOpenANewMainMenu) {
    for (const char* leave :
         {"click OnHomeButtonPressed", "click OnCloseButtonPressed", "key escape"}) {
        dotThenNoFit();
        ok("wait 4");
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
    ASSERT_NE(japanese.find("500"), std::string::npos);
    ASSERT_NE(japanese, "Best: 500");
    dotThenNoFit();
    ok("wait 4");
    EXPECT_EQ(state()["gameover"]["best"], japanese);
    EXPECT_EQ(playState()["best_text"], japanese);
    // Both best-score lines follow a change of language at once, with their number.
    ASSERT_TRUE(LumoLocalization::ChangeLanguage(Language::Arabic));
    const std::string arabic = Norvane::Kestrune::localizedFormat("TxtBestNum", {"500"});
    ok("frames 1");
    EXPECT_EQ(state()["gameover"]["best"], arabic);
    EXPECT_EQ(playState()["best_text"], arabic);
}

}  // namespace
