/*
 * Drives the game's ads through a running engine and checks what the player sees, what is stored
 * and what is logged. Tests based on the fixture send text commands such as waits, drags and
 * clicks, then compare the ad state, the prefs and the journal; the two plain tests check pure
 * functions and need no engine. Time passes through the wait commands, so many expectations depend
 * on how the waits add up against load, watch and retry times. A journal query returns what was
 * logged since the previous one, so its place in a test decides which entries are counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/ads/ad_service.h"
#include "platform/ads/house_ad_card.h"
#include "platform/ads/house_ad_service.h"
#include "platform/core/prefs_store.h"
#include "platform/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "play/game_play.h"
#include "save/game_data_manager.h"
#include "services/bad.h"
#include "services/iad.h"
#include "services/rad.h"
#include "unit/play/play_fixture.h"

namespace {

using Norvane::Kestrune::GameDataManager;
using Norvane::Kestrune::GamePlay;
using Norvane::Plus::RAD;
using play_testing::json;

// Stands in for the play screen's trash: counts what the rewarded ad asks of it.
struct TrashSpy {
    int aniplays = 0;
    int emptied = 0;
};

// The comparisons are strict, so rectangles that only touch do not overlap: one spanning y 0 to 50
// and another starting at y 50 give false.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The journal's entries of one kind (and call, for ads) since the last look.
json entries(const json& journal, const std::string& kind, const std::string& call = "") {
    json out = json::array();
    // An entry without a call reads as an empty string, so it is kept when no call is asked for
    // and skipped otherwise, instead of throwing.
    for (const json& e : journal)
        if (e["kind"] == kind && (call.empty() || e.value("call", "") == call)) out.push_back(e);
    return out;
}

// The numbered events whose name starts with `prefix`.
json events(const json& journal, const std::string& prefix) {
    json out = json::array();
    // Searching backwards from position 0 can match only at the start, so "IAdsShow" finds
    // "IAdsShow2" but not "RAdsShow0".
    for (const json& e : entries(journal, "event"))
        if (e["name"].get<std::string>().rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

// Adds ad queries, a quick way to lose a game and the trash spy to the play fixture. The spy is a
// member, so its counts start at zero in every test.
class Ads : public play_testing::PlayFixture {
  protected:
    json ads() { return query("ads"); }
    // A board on which the dot fits once and then nothing does (as in the game-over tests).
    void loseAGame() {
        startGame({"Dot", "Square3", "Square3"});
        std::vector<std::string> rows = checkerboard();
        fillPicture(rows);
        ok("drag 0 0 0");
        ok("wait 4");  // the reason banner, then the game-over screen
        // A failed ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_FALSE(state()["gameover"].is_null());
    }
    // The hooks the play layer sets for the trash, pointed at a spy for this test.
    TrashSpy& trash() {
        // Call this before the ad finishes loading, or the loaded signal is missed. Both hooks
        // capture the fixture, so they must not outlive it.
        RAD::OnRewardedAdLoaded = [this] { ++spy_.aniplays; };
        RAD::OnTrashEmptiedByReward = [this] { ++spy_.emptied; };
        return spy_;
    }
    void TearDown() override {
        // The hooks outlive a test while the spy does not. They are cleared before the base
        // teardown so that nothing during shutdown or in the next test calls into a destroyed
        // fixture.
        RAD::OnRewardedAdLoaded = nullptr;
        RAD::OnTrashEmptiedByReward = nullptr;
        play_testing::PlayFixture::TearDown();
    }
    TrashSpy spy_;
};

TEST(BannerThreshold, OnlyARatioBelowOnePointSevenGoesWithout) {
    // The ratio is height over width: 1920/1200 is 1.6 and gets no banner, while 1700/1000 sits on
    // the limit and does. A width of zero must also answer no, although its ratio would be
    // infinite.
    struct Case {
        float w, h;
        bool banner;
    } cases[] = {{1080, 1920, true}, {1200, 1920, false}, {1536, 2048, false}, {1000, 1700, true},
                 {720, 1280, true},  {1920, 1080, false}, {1000, 1000, false}, {0, 1280, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Norvane::Plus::BAD::screenWantsBanner({c.w, c.h}), c.banner) << c.w << "x" << c.h;
}

TEST_F(Ads, TheStartingScreenSizeDecidesTheBannerForTheRun) {
    for (auto [w, h, expected] :
         {std::tuple{1080.f, 1920.f, "requested"}, std::tuple{1200.f, 1920.f, "none"},
          std::tuple{1920.f, 1080.f, "none"}}) {
        platform::Options o;
        o.screenSize = {w, h};
        // Boots afresh for each size, because the choice is made at start-up.
        boot(o);
        ok("wait 1");
        EXPECT_EQ(ads()["banner"], expected) << w << "x" << h;
        const json created = entries(query("journal"), "ad", "create");
        const bool strip = engine_->scene().root().findDeep("HouseBanner") != nullptr;
        // Wrapped in a string because comparing two char pointers would compare addresses, not
        // text.
        EXPECT_EQ(strip, std::string(expected) == "requested");
        if (std::string(expected) == "requested") {
            ASSERT_FALSE(created.empty());
            EXPECT_EQ(created[0]["format"], "banner");
            EXPECT_EQ(created[0]["size"], json::array({320, 50}));
        }
    }
}

TEST_F(Ads, TheBannerShowsEachTipOnceAndThenLetsAnIdleGameSleep) {
    ok("wait 1");
    platform::Node* strip = engine_->scene().root().findDeep("HouseBanner");
    ASSERT_NE(strip, nullptr);
    auto* banner = strip->getComponentInChildren<platform::HouseAdBanner>(true);
    ASSERT_NE(banner, nullptr);
    // The set is ordered, so its last element is the highest tip index seen. The check below
    // relies on tips being shown in rising order and on the 160 seconds of waiting being enough to
    // reach the last one.
    std::set<int> seen{banner->current()};
    for (int i = 0; i < 20; ++i) {
        ok("wait 8");
        seen.insert(banner->current());
    }
    EXPECT_GT(seen.size(), 1u) << "the tips take turns";
    EXPECT_EQ(banner->current(), *seen.rbegin()) << "the last tip stays";
    for (int i = 0; i < 3; ++i) {
        ok("wait 8");
        EXPECT_EQ(banner->current(), *seen.rbegin()) << "no second turn";
    }
}

TEST_F(Ads, TheBannerCoversNoTrayAndNoButton) {
    startGame();
    ok("wait 1");
    platform::Node* strip = engine_->scene().root().findDeep("HouseBanner");
    ASSERT_NE(strip, nullptr);
    const platform::Rect banner = strip->canvasRect();
    platform::Node* tray = GamePlay::instance->node().findDeep("NextBlocks-Container");
    ASSERT_NE(tray, nullptr);
    // A rectangle's y is its lower edge and grows upwards, so the tray must start at or over the
    // banner's top edge.
    EXPECT_GE(tray->canvasRect().y, banner.y + banner.h) << "the tray sits above the banner";
    engine_->scene().root().visit([&](platform::Node& n) {
        if (n.getComponent<platform::Button>() && n.activeInHierarchy()) {
            EXPECT_FALSE(overlap(n.canvasRect(), banner)) << n.path();
        }
    });
}

TEST_F(Ads, TheBannerStaysBeneathThePanelsThatComeAboveEveryScreen) {
    ok("wait 1");
    ok("click BtnTrans");
    ok("frames 1");
    platform::Node* canvas = engine_->scene().root().find("Canvas");
    ASSERT_NE(canvas, nullptr);
    platform::Node* layer = canvas->find("AdLayer");
    platform::Node* picker = canvas->find("TranslationManager");
    ASSERT_TRUE(layer && picker);
    // Among siblings of the canvas, the higher index lies on top.
    EXPECT_LT(layer->siblingIndex(), picker->siblingIndex()) << "the popup's buttons stay free";
    picker->find("Popup")->setActive(false);  // as a language choice closes it
    skipIntroductions();
    ok("click OnPlayHexaButtonPressed");
    ok("wait 3");
    platform::Node* play = canvas->find("GamePlay");
    ASSERT_NE(play, nullptr);
    EXPECT_GT(layer->siblingIndex(), play->siblingIndex()) << "above the play screen";
}

TEST_F(Ads, TheFirstGameOverOfARunShowsTheInterstitialAndTheSecondNone) {
    engine_->prefs().setInt("IAdsShowTimes", 2);
    restart();  // the interstitial reads its count when it is requested
    // Drops the start-up entries, so the events counted below come from this game over alone.
    query("journal");
    loseAGame();
    EXPECT_EQ(ads()["card"], "interstitial");
    EXPECT_EQ(ads()["interstitial"], "shown");
    const json shown = events(query("journal"), "IAdsShow");
    ASSERT_EQ(shown.size(), 1u);
    // The event carries the count from before the show, 2, while the stored count has already
    // moved on to 3.
    EXPECT_EQ(shown[0]["name"], "IAdsShow2");
    EXPECT_EQ(shown[0]["param"], "IAdsShow2");
    EXPECT_EQ(shown[0]["value"], 1.0);
    EXPECT_EQ(query("prefs")["IAdsShowTimes"], 3);

    // Nothing under the card takes input, and its close button sleeps for two seconds.
    EXPECT_NE(run("click OnRetryButtonPressed").find("covered"), std::string::npos);
    ok("wait 1");
    ok("key escape");
    EXPECT_EQ(ads()["card"], "interstitial") << "the back key waits for the close button";
    EXPECT_EQ(state()["stack"], json::array({"GamePlay", "GameOver"}));
    closeInterstitial();
    EXPECT_TRUE(ads()["card"].is_null());
    EXPECT_EQ(state()["stack"], json::array({"GamePlay", "GameOver"}));

    ok("click OnHomeButtonPressed");
    ok("wait 1");
    loseAGame();
    EXPECT_TRUE(ads()["card"].is_null()) << "one interstitial per run";
    EXPECT_TRUE(events(query("journal"), "IAdsShow").empty());
    EXPECT_EQ(query("prefs")["IAdsShowTimes"], 3);
}

TEST_F(Ads, AGameOverUnderTheRewardedCardCountsOnlyTheInterstitialThatShowed) {
    // Loses by hand instead of through loseAGame, because the rewarded card has to open between
    // the last drop and the game-over screen.
    startGame({"Dot", "Square3", "Square3"});
    fillPicture(checkerboard());
    ok("wait 2");      // both full-screen ads have loaded
    ok("drag 0 0 0");  // nothing fits any more: the reason banner is up
    ASSERT_TRUE(RAD::RADs->ShowRewardBasedVideo());
    query("journal");
    ok("wait 4");  // the game-over screen opens under the card
    ASSERT_FALSE(state()["gameover"].is_null());
    EXPECT_EQ(ads()["card"], "rewarded");
    EXPECT_EQ(ads()["interstitial"], "loaded") << "refused, so still to be shown";
    EXPECT_TRUE(events(query("journal"), "IAdsShow").empty());
    EXPECT_FALSE(query("prefs").contains("IAdsShowTimes"));
    ok("key escape");  // the rewarded card closed early
    EXPECT_TRUE(ads()["card"].is_null());

    ok("click OnHomeButtonPressed");
    ok("wait 1");
    loseAGame();
    EXPECT_EQ(ads()["card"], "interstitial") << "the card still owed is shown now";
    EXPECT_EQ(events(query("journal"), "IAdsShow").size(), 1u);
    // The refused show left no count behind, so this first real one stores 1.
    EXPECT_EQ(query("prefs")["IAdsShowTimes"], 1);
}

TEST_F(Ads, AGameOverBeforeTheInterstitialLoadedShowsNothing) {
    platform::HouseAdSettings slow;
    slow.interstitialLoadSec = 120;
    restart();
    // The cast holds only while the engine runs the house ad service.
    static_cast<platform::HouseAdService&>(engine_->ads()).setSettings(slow);
    // The load started at start-up finishes on the old schedule; ask again on the slow one.
    Norvane::Plus::IAD::IADs->RequestInterstitial();
    loseAGame();
    EXPECT_TRUE(ads()["card"].is_null());
    EXPECT_EQ(ads()["interstitial"], "loading");
    EXPECT_FALSE(query("prefs").contains("IAdsShowTimes"));
}

TEST_F(Ads, ARewardWatchedToTheEndEmptiesTheTrash) {
    TrashSpy& spy = trash();
    startGame();
    ok("wait 2");
    EXPECT_EQ(ads()["rewarded"], "loaded");
    EXPECT_GE(spy.aniplays, 1) << "the trash hears that an ad is ready";
    GameDataManager::instance->GameDoc.setTrashNum(10);
    query("journal");
    ASSERT_TRUE(RAD::RADs->ShowRewardBasedVideo());
    ok("frames 1");
    EXPECT_EQ(ads()["card"], "rewarded");
    EXPECT_EQ(ads()["rewarded"], "showing");
    ok("wait 4.8");
    EXPECT_EQ(spy.emptied, 0) << "not before the ring is full";
    EXPECT_EQ(GameDataManager::instance->GameDoc.trashNum(), 10);
    ok("wait 0.3");
    EXPECT_EQ(spy.emptied, 1);
    // The play layer's hook is replaced by the spy here, so the count reaches zero without its
    // help.
    EXPECT_EQ(GameDataManager::instance->GameDoc.trashNum(), 0);
    EXPECT_EQ(query("prefs")["RAdsShowTimes"], 1);
    ok("wait 1.5");
    EXPECT_TRUE(ads()["card"].is_null()) << "the card closes itself after the reward";
    // Kept in a variable because several checks read it, and a second query would no longer return
    // these entries.
    const json journal = query("journal");
    const json rewards = events(journal, "RAdsShow");
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]["name"], "RAdsShow0");
    EXPECT_EQ(rewards[0]["value"], 1.0);
    EXPECT_EQ(entries(journal, "ad", "create").size(), 1u) << "the next ad loaded meanwhile";
    bool chimed = false;
    for (const json& e : entries(journal, "sound"))
        chimed = chimed || e.dump().find("reward") != std::string::npos;
    EXPECT_TRUE(chimed) << "the reward sounds";
    EXPECT_EQ(ads()["rewarded"], "loaded");
}

TEST_F(Ads, ARewardClosedEarlyGrantsNothing) {
    TrashSpy& spy = trash();
    startGame();
    ok("wait 2");
    GameDataManager::instance->GameDoc.setTrashNum(10);
    ASSERT_TRUE(RAD::RADs->ShowRewardBasedVideo());
    ok("wait 3");
    ok("key escape");
    EXPECT_TRUE(ads()["card"].is_null());
    EXPECT_EQ(state()["stack"], json::array({"GamePlay"})) << "the back key was the card's";
    // With the 3 seconds before closing this makes 6, past the roughly 5 a reward takes, so a
    // countdown still running after the close would show up here.
    ok("wait 3");
    EXPECT_EQ(spy.emptied, 0);
    EXPECT_EQ(GameDataManager::instance->GameDoc.trashNum(), 10);
    EXPECT_FALSE(query("prefs").contains("RAdsShowTimes"));
    EXPECT_EQ(ads()["rewarded"], "loaded") << "the successor loaded while the card was up";

    ASSERT_TRUE(RAD::RADs->ShowRewardBasedVideo());
    ok("frames 1");
    ok("tap AdLayer/HouseRewarded/Panel/BtnClose");
    EXPECT_TRUE(ads()["card"].is_null());
    // This card was up for only a frame, so its successor had no time to load, unlike after the 3
    // seconds above.
    EXPECT_EQ(ads()["rewarded"], "loading") << "the next ad is already on its way";
    EXPECT_FALSE(RAD::RADs->ShowRewardBasedVideo()) << "not ready yet";
}

TEST(RewardedRetry, TheWaitDoublesUpToAMinute) {
    // The wait is 2 to the power of the failure count, capped: 5 gives 32, and 6 would give 64 but
    // stops at 60. The 40 checks that a long run of failures stays at the cap, where the plain
    // power would not fit in 32 bits.
    const std::pair<int, double> cases[] = {{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                            {5, 32}, {6, 60}, {7, 60}, {40, 60}};
    for (auto [n, sec] : cases) EXPECT_DOUBLE_EQ(RAD::retryDelaySec(n), sec) << n;
}

TEST_F(Ads, AFailedRewardedLoadIsTriedAgainWithAGrowingWait) {
    TrashSpy& spy = trash();
    ok("ads fail rewarded 2");
    // A load takes about 2 seconds. The first fails near 2.0, the retry starts near 4.0 and fails
    // near 6.0, and the next starts near 10.0 and succeeds near 12.0. The waits end slightly after
    // each of these moments, which is why retry_in is compared with a tolerance.
    ok("wait 2.1");
    EXPECT_EQ(ads()["rewarded"], "failed");
    EXPECT_NEAR(ads()["retry_in"].get<double>(), 2.0, 0.2);
    EXPECT_FALSE(RAD::RADs->ShowRewardBasedVideo());
    EXPECT_EQ(spy.aniplays, 0);
    ok("wait 2");  // the retry starts a new load, which fails too
    EXPECT_EQ(ads()["rewarded"], "loading");
    ok("wait 2.1");
    EXPECT_EQ(ads()["rewarded"], "failed");
    EXPECT_NEAR(ads()["retry_in"].get<double>(), 4.0, 0.25);
    ok("wait 4");
    ok("wait 2.1");
    EXPECT_EQ(ads()["rewarded"], "loaded");
    EXPECT_EQ(ads()["retry_in"], 0.0);
    EXPECT_EQ(spy.aniplays, 1) << "the trash may offer the ad again";
    EXPECT_EQ(entries(query("journal"), "ad", "load_failed").size(), 2u);
}

}  // namespace
