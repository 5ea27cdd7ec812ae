/*
 * Plays the timed mode through scripted waits and clicks and checks the bar's width, value, colour
 * and running state after each step. Seconds and width are tied together: 350 units stand for 180
 * s, so a second costs about 1.94 units, and the expected widths follow from that. Menus and ad
 * cards must hold the bar, a retry starts it with less time, and a stored time is taken up again
 * after a restart. Starting a game uses up 0.6 s itself, which the waits allow for.
 */
#include <functional>

#include "platform/ui/text.h"
#include "play/localized_text.h"
#include "play/time_bar.h"
#include "services/iad.h"
#include "services/rad.h"
#include "unit/play/play_fixture.h"

namespace {

using play_testing::GameDataManager;
using play_testing::GamePlay;
using play_testing::json;
using play_testing::StoredGame;

class PlayTimer : public play_testing::PlayFixture {
  protected:
    void startTimerGame() { startGame({}, "OnPlayTimerButtonPressed"); }
    // Asks for the state anew on each call, so checks before and after a wait see different
    // moments. It is null outside the timed mode, where width() has nothing to read.
    json timer() { return playState()["timer"]; }
    float width() { return timer()["width"].get<float>(); }
    std::string timeOut() { return Norvane::Kestrune::localizedText("TipsTimeOut"); }
    // Keeps the game worth resuming, as a placed piece would.
    void scoreSomething() {
        play().scoreKeeper().set(30);
        GameDataManager::instance->GameDoc.setCurrentScore(30);
    }
};

TEST_F(PlayTimer, AGameFromTheMenuRunsAFullBarEvenlyForThreeMinutes) {
    startTimerGame();  // 0.6 s in
    EXPECT_TRUE(play().Timer->parent()->activeSelf()) << "the timer panel shows";
    EXPECT_EQ(timer()["value"], 180);
    EXPECT_TRUE(timer()["running"]);
    // 180 - 54 = 126 s are left, and 126 / 180 * 350 = 245 units.
    ok("wait 53.4");  // 54 s in: 30 % of the time gone
    EXPECT_NEAR(width(), 245.f, 0.5f) << "the width stands for the time left";
    EXPECT_EQ(timer()["value"], 126);
    EXPECT_EQ(timer()["color"], "green");
    ok("wait 72");  // 126 s in: 54 s left is 105 units, red
    EXPECT_NEAR(width(), 105.f, 0.5f);
    EXPECT_EQ(timer()["color"], "red");
    // Half a second before the end the game must still be on; the next wait passes the end.
    ok("wait 53.5");  // 179.5 s in
    EXPECT_EQ(playState()["banner"], "");
    EXPECT_TRUE(timer()["running"]);
    ok("wait 1");
    EXPECT_EQ(playState()["banner"], timeOut());
    EXPECT_FALSE(timer()["running"]);
    EXPECT_EQ(timer()["value"], 0);
    ok("wait 4");
    EXPECT_EQ(state()["gameover"]["reason"], timeOut());
}

TEST_F(PlayTimer, GreenAtHundredFiftyOneRedAtHundredFifty) {
    startTimerGame();
    play().BarProgress(151.f);
    EXPECT_EQ(timer()["color"], "green");
    // Taken while the bar is green, as the reference for both the warning colour and the return
    // from it.
    const platform::Color themed = play().timeBar()->clock->color;
    EXPECT_NEAR(play().BarImage->color.g, 0.611765f, 1e-5f);
    play().BarProgress(150.f);
    EXPECT_EQ(timer()["color"], "red");
    EXPECT_NEAR(play().BarImage->color.r, 0.854902f, 1e-5f);
    // 150 units are 150 / 350 * 180 = 77.1 s, shown rounded up to 78 s, that is 1:18.
    EXPECT_EQ(play().timeBar()->clock->text, "! 1:18")
        << "the clock beside the bar warns in its text too, not only by colour";
    EXPECT_TRUE(play().timeBar()->clock->bold);
    EXPECT_NE(play().timeBar()->clock->color.g, themed.g) << "the clock warns with the bar";
    play().BarProgress(233.f);  // a retry's bar
    EXPECT_EQ(play().timeBar()->clock->color.g, themed.g) << "and calms down with it";
    // Searching backwards from position 0 can match only at the very start, so npos means the text
    // no longer begins with the mark.
    EXPECT_EQ(play().timeBar()->clock->text.rfind("!", 0), std::string::npos);
}

TEST_F(PlayTimer, TheSettingsMenuAndTheAbandonQuestionHoldTheBar) {
    startTimerGame();
    ok("wait 10");
    const float before = width();
    ok("click OnMenuButtonPressed");
    EXPECT_TRUE(timer()["paused"]);
    // A running bar would lose about 39 units here.
    ok("wait 20");
    EXPECT_FLOAT_EQ(width(), before) << "held under the menu";
    ok("key escape");  // closes the menu
    ok("wait 1.2");
    EXPECT_TRUE(timer()["running"]);
    EXPECT_LT(width(), before);
    const float second = width();
    ok("key escape");  // the question to abandon the game
    EXPECT_EQ(state()["stack"].back(), "Quit-Confirm-Play");
    ok("wait 15");
    EXPECT_FLOAT_EQ(width(), second);
    EXPECT_TRUE(timer()["paused"]);
    ok("click OnCloseButtonPressed");
    ok("wait 1");
    EXPECT_TRUE(timer()["running"]);
}

TEST_F(PlayTimer, AnAdCardHoldsTheBarUntilItCloses) {
    struct Case {
        const char* card;
        std::function<void()> show;
        const char* close;
    } cases[] = {
        {"rewarded", [] { Norvane::Plus::RAD::RADs->ShowRewardBasedVideo(); }, "key escape"},
        {"interstitial", [] { Norvane::Plus::IAD::IADs->ShowInterstitialAd(); },
         "click OnAdCloseButtonPressed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // Each card gets a fresh program, so nothing of the previous card or its game is left
        // over.
        bootFresh();
        startTimerGame();
        ok("wait 3");  // both ads have loaded
        c.show();
        ok("frames 1");
        ASSERT_EQ(query("ads")["card"], c.card);
        const float before = width();
        EXPECT_TRUE(timer()["paused"]);
        ok("wait 2.5");
        EXPECT_FLOAT_EQ(width(), before) << "held under the card";
        ok(c.close);
        ok("frames 1");
        EXPECT_TRUE(query("ads")["card"].is_null());
        EXPECT_TRUE(timer()["running"]);
        ok("wait 1");
        EXPECT_LT(width(), before);
    }
}

TEST_F(PlayTimer, TheGameOverScreenKeepsTheBarStoppedAndRetryRunsAHundredTwentySeconds) {
    startTimerGame();
    ok("wait 180");
    ok("wait 4");
    ASSERT_FALSE(state()["gameover"].is_null());
    // Reads off the sounds made so far, so that the count below covers just the long wait.
    sounds();
    ok("wait 200");  // longer than a restarted bar would run
    EXPECT_FALSE(timer()["running"]);
    EXPECT_EQ(state()["stack"], json::array({"GamePlay", "GameOver"}));
    EXPECT_EQ(countPrefix(sounds(), "gameover"), 0) << "no second game over";
    closeInterstitial();
    ok("click OnRetryButtonPressed");
    // 120 / 180 * 350 = 233.33: a retry keeps the bar's scale and starts it partly empty.
    EXPECT_EQ(timer()["value"], 120);
    EXPECT_NEAR(width(), 233.33f, 0.1f);
    EXPECT_TRUE(timer()["running"]);
    ok("wait 119");
    EXPECT_EQ(playState()["banner"], "");
    ok("wait 1.5");
    EXPECT_EQ(playState()["banner"], timeOut());
}

TEST_F(PlayTimer, LeavingWithAHundredSecondsLeftGivesBackAHundredSeconds) {
    startTimerGame();
    ok("wait 79.4");  // 80 s in
    EXPECT_EQ(timer()["value"], 100);
    scoreSomething();
    ok("focus lost");
    restart();
    ASSERT_EQ(state()["mode"], "timer");
    EXPECT_EQ(timer()["value"], 100);
    // 100 s are 194.4 units; the margin of 1.5 units allows about 0.8 s of running after the
    // restart.
    EXPECT_NEAR(width(), 194.4f, 1.5f) << "the bar has run for a moment since";
    EXPECT_TRUE(timer()["running"]);
}

TEST_F(PlayTimer, StoredTimesOfNothingAndOfTooMuch) {
    store("GameData", StoredGame().inMode(4).withTime(0).text());
    restart();
    ok("frames 3");
    EXPECT_EQ(playState()["banner"], timeOut()) << "no time left ends the game at once";
    EXPECT_EQ(countPrefix(sounds(), "gameover"), 0);
    ok("wait 4");
    EXPECT_EQ(state()["gameover"]["reason"], timeOut());
    ok("wait 5");
    EXPECT_EQ(state()["stack"], json::array({"GamePlay", "GameOver"})) << "only once";

    store("GameData", StoredGame().inMode(4).withTime(100000).text());
    restart();
    // The stored 100000 s are cut to the mode's full 180 s, so the bar starts full and not beyond
    // its width.
    EXPECT_EQ(timer()["value"], 180);
    EXPECT_NEAR(width(), 350.f, 1.5f);
}

TEST_F(PlayTimer, OtherModesHaveNoBarAndIgnoreItsCalls) {
    startGame();
    EXPECT_TRUE(timer().is_null());
    GamePlay& g = play();
    // A marker value: if either call below touched the field, 77 would be gone.
    g.TimerValue = 77;
    g.resettime();
    g.SetTimer(0);
    EXPECT_EQ(g.TimerValue, 77);
    EXPECT_FALSE(g.Timer->parent()->activeSelf());
}

}  // namespace
