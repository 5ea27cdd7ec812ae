/*
 * Plays the trash and the rewarded ad together through the real play screen, with the hooks left
 * as the game set them. Pieces dragged to the trash fill it; a tap on the full trash opens the ad,
 * and only an ad watched to its end empties it. The second test runs the same path through a
 * failed load and its retry.
 */
#include <gtest/gtest.h>

#include "platform/scene/node.h"
#include "platform/ui/button.h"
#include "play/extra_manager.h"
#include "save/game_data_manager.h"
#include "unit/play/play_fixture.h"

namespace {

using Norvane::Kestrune::ExtraManager;
using play_testing::GameDataManager;
using play_testing::json;

// The trash of the play screen and the rewarded advertisement, end to end through the driver.
class AdsTrash : public play_testing::PlayFixture {
  protected:
    // Both tests start a game before they call this; the instance is dereferenced without a check.
    ExtraManager& trash() { return *ExtraManager::instance; }
    // Each Dot adds 5, so pieces 0 and 1 bring the trash to its full 10 and piece 2 stays in the
    // tray for later.
    void fillTrash() {
        ok("drag 0 trash");
        ok("drag 1 trash");
        ok("wait 0.6");
        ASSERT_EQ(playState()["trash"], 10);
    }
    bool offersVideo() { return trash().trashvideoImg->activeSelf(); }
    // The text is searched in the serialized entry, so it must be written as dump() prints it,
    // without a space after the colon. The closing quote in "RAdsShow0" keeps longer names from
    // matching.
    int count(const json& journal, const std::string& kind, const std::string& text) {
        int n = 0;
        for (const json& e : journal)
            if (e["kind"] == kind && e.dump().find(text) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(AdsTrash, AFullTrashTappedPlaysTheRewardAndIsEmptiedAtItsEnd) {
    startGame({"Dot", "Dot", "Dot"});
    ok("wait 2");  // the rewarded ad has loaded
    fillTrash();
    EXPECT_TRUE(offersVideo());
    query("journal");
    ok("tap GamePlay/Header/TrashBtn");
    EXPECT_EQ(query("ads")["card"], "rewarded");
    // 4.5 seconds are short of the five-second ring and the 0.6 that follow go past it, so the
    // emptying must happen between the two checks.
    ok("wait 4.5");
    EXPECT_EQ(playState()["trash"], 10) << "the ring is not full yet";
    ok("wait 0.6");
    EXPECT_EQ(playState()["trash"], 0);
    // The fill level lives in three places, the play state, the slider and the saved game
    // document, and the reward has to reset them together.
    EXPECT_FLOAT_EQ(trash().trash->value(), 0.f);
    EXPECT_EQ(GameDataManager::instance->GameDoc.trashNum(), 0);
    EXPECT_EQ(query("prefs")["RAdsShowTimes"], 1);
    EXPECT_EQ(count(query("journal"), "event", "\"name\":\"RAdsShow0\""), 1);
    ok("wait 1.5");
    EXPECT_TRUE(query("ads")["card"].is_null());
    ok("drag 2 trash");
    EXPECT_EQ(playState()["trash"], 5) << "the emptied trash takes pieces again";
}

TEST_F(AdsTrash, AfterAFailedLoadTheTrashOffersTheAdAgainOnceTheRetryLoaded) {
    // Given before the game starts, while the load begun at start-up is still running, so that
    // this load is the one that fails.
    ok("ads fail rewarded 1");
    startGame({"Dot", "Dot", "Dot"});
    fillTrash();
    ok("wait 2");  // the first load has failed
    EXPECT_EQ(query("ads")["rewarded"], "failed");
    // A full trash alone does not bring up the video icon; a loaded ad is needed as well.
    EXPECT_FALSE(offersVideo());
    query("journal");
    // Without a loaded ad the tap opens no card and leaves one log line, and the trash keeps its
    // contents.
    ok("tap GamePlay/Header/TrashBtn");
    EXPECT_TRUE(query("ads")["card"].is_null());
    EXPECT_EQ(count(query("journal"), "log", "Reward based video ad is not ready yet"), 1);
    ok("wait 4.1");  // the retry 2 s after the failure, loaded 2 s later
    EXPECT_EQ(query("ads")["rewarded"], "loaded");
    EXPECT_TRUE(offersVideo()) << "the loaded ad refreshed the icon";
    ok("tap GamePlay/Header/TrashBtn");
    EXPECT_EQ(query("ads")["card"], "rewarded");
    ok("key escape");  // closed early
    EXPECT_EQ(playState()["trash"], 10);
    EXPECT_FALSE(query("prefs").contains("RAdsShowTimes"));
}

}  // namespace
