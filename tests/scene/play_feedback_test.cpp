/*
 * Plays short scripted games and checks what appears over the board after a move: the points, a
 * word of praise for several lines cleared at once, and the notice of a new best score. The tests
 * that play deal a known tray, paint the board so that one drag completes lines, wait for the
 * effects and read their texts from the scene. The waits matter, because the effects start only
 * after the clear and later leave by themselves.
 */
#include "play/play_feedback.h"

#include <gtest/gtest.h>

#include "platform/scene/node.h"
#include "platform/ui/overlay_lane.h"
#include "platform/ui/text.h"
#include "play/localized_text.h"
#include "unit/play/play_fixture.h"

namespace {

using Norvane::Kestrune::localizedText;
using Norvane::Kestrune::PlayFeedback;
using play_testing::json;

class PlayFeedbackTest : public play_testing::PlayFixture {
  protected:
    // The texts of the live effects named `name`: the points on the board, the notices in the
    // overlay lane.
    std::vector<std::string> effectTexts(const std::string& name) {
        platform::Node& zone = name == "FloatingPoints"
                                   ? *play().node().find("GamePlay-Content/AnimeZone")
                                   : platform::OverlayLane::find()->node();
        std::vector<std::string> texts;
        // An effect already marked for destruction no longer counts, and one without a text adds
        // nothing, so an empty result means that no readable effect is left.
        for (auto& child : zone.children())
            if (child->name() == name && !child->destroyPending())
                if (auto* text = child->getComponentInChildren<platform::Text>(true))
                    texts.push_back(text->text);
        return texts;
    }
    // Rows 3 and 4 full but for columns 0 and 1, so a 2 x 2 square at (3, 0) clears both.
    void twoRowsReady() {
        std::vector<std::string> rows(10, std::string(10, '.'));
        rows[3] = rows[4] = "..########";
        fillPicture(rows);
    }
};

TEST_F(PlayFeedbackTest, PraiseGrowsWithTheLinesOfAClear) {
    startGame({"Dot", "", ""});
    const auto* feedback = play().node().getComponent<PlayFeedback>();
    ASSERT_NE(feedback, nullptr);
    const struct {
        // Seven lines share the word for five: the praise stops growing there.
        int lines;
        const char* key;
    } cases[] = {{0, ""},           {1, ""},           {2, "TxtPraise2"}, {3, "TxtPraise3"},
                 {4, "TxtPraise4"}, {5, "TxtPraise5"}, {7, "TxtPraise5"}};
    for (const auto& c : cases) EXPECT_EQ(feedback->praiseKey(c.lines), c.key) << c.lines;
}

TEST_F(PlayFeedbackTest, ATwoLineClearIsPraisedAndShowsItsPointsWhichThenGo) {
    startGame({"Square2", "", ""});
    twoRowsReady();
    ok("drag 0 3 0");
    ok("wait 0.8");  // the clear's 20 cells, then the award
    // Comparing whole vectors also proves that there is exactly one such effect, not just one with
    // the right text.
    EXPECT_EQ(effectTexts("FloatingPoints"), std::vector<std::string>{"+300"});
    EXPECT_EQ(effectTexts("PraiseWord"), std::vector<std::string>{localizedText("TxtPraise2")});
    ok("wait 2");
    EXPECT_TRUE(effectTexts("FloatingPoints").empty());
    EXPECT_TRUE(effectTexts("PraiseWord").empty());
}

TEST_F(PlayFeedbackTest, ASingleLineShowsItsPointsWithoutPraise) {
    startGame({"Dot", "", ""});
    std::vector<std::string> rows(10, std::string(10, '.'));
    // Nine cells are filled and column 0 is free, so the dot at (6, 0) completes this one line.
    rows[6] = ".#########";
    fillPicture(rows);
    ok("drag 0 6 0");
    ok("wait 0.6");
    EXPECT_EQ(effectTexts("FloatingPoints"), std::vector<std::string>{"+100"});
    EXPECT_TRUE(effectTexts("PraiseWord").empty());
}

TEST_F(PlayFeedbackTest, PassingAnEarlierBestIsCelebratedOncePerGame) {
    struct Case {
        const char* why;
        int bestBefore;
        size_t shown;
    };
    for (const Case c : {Case{"no best yet: the first game only sets one", 0, 0},
                         Case{"a best of 50 is passed by the first clear", 50, 1},
                         Case{"a best of 5000 is not reached", 5000, 0}}) {
        // Stored before the game starts, so that the game has this best to beat.
        platform::Engine::get().prefs().setInt("bestscore_classic", c.bestBefore);
        startGame({"Square2", "Dot", "Dot"});
        twoRowsReady();
        ok("drag 0 3 0");
        ok("wait 0.8");
        ok("drag 1 8 8");  // a second award above the best
        ok("wait 0.3");
        EXPECT_EQ(effectTexts("NewBest").size(), c.shown) << c.why;
        // A first game does beat its best of 0, but the notice stays away; the flag and the notice
        // differ in that case alone.
        EXPECT_EQ(play().scoreKeeper().beatBest(), c.shown > 0 || c.bestBefore == 0) << c.why;
        bootFresh();  // the settled moves are stored: a plain restart would resume them
    }
}

}  // namespace
