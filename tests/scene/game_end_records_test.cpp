// A finished game is final and recorded once, whenever and however the player leaves it, and a
// game that is left and resumed is recorded whole.

#include <gtest/gtest.h>

#include "play/extra_manager.h"
#include "records/game_end.h"
#include "unit/play/play_fixture.h"

namespace {

using Norvane::Kestrune::ExtraManager;
using Norvane::Kestrune::GameEnd;
using play_testing::json;

class GameEndRecords : public play_testing::PlayFixture {
  protected:
    void TearDown() override {
        ExtraManager::rewardedVideo = {};
        PlayFixture::TearDown();
    }
    // Only single cells are left once the dot is placed and neither square fits: the game
    // over begins as it lands, with 10 points, while the trash is still empty.
    void endWithRoomInTheTrash() {
        startGame({"Dot", "Square3", "Square3"});
        fillPicture(checkerboard());
        ok("drag 0 0 0");
        ASSERT_TRUE(play().isGameEnding());
    }
    json games() { return query("records")["games"]; }
};

TEST_F(GameEndRecords, OnceItsGameOverBeginsNothingChangesTheGame) {
    endWithRoomInTheTrash();
    const json before = playState();
    ASSERT_EQ(before["trash"], 0);
    // A video ready to empty a full trash changes nothing either.
    ExtraManager::rewardedVideo = {[] { return true; }, [] {}};
    for (const char* action : {"drag 1 trash", "drag 2 trash", "drag 1 5 5",
                               "click OnUndoButtonPressed", "click TrashClear"}) {
        SCOPED_TRACE(action);
        run(action);
        ok("frames 3");
        const json now = playState();
        for (const char* key : {"board", "tray", "score", "trash", "moves"})
            EXPECT_EQ(now[key], before[key]) << key;
    }
    ExtraManager::instance->EmptyForReward();
    EXPECT_EQ(playState()["trash"], 0);
    ok("wait 5");
    ASSERT_FALSE(state()["gameover"].is_null());
    EXPECT_EQ(state()["gameover"]["score"], "10");
    const json recorded = games();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0]["score"], 10);
    EXPECT_EQ(query("records")["totals"]["classic"]["games"], 1);
}

TEST_F(GameEndRecords, AGameLeftDuringItsBannerIsRecordedOnce) {
    // Each way out before the game-over screen opens; the restart is the next start on the
    // same prefs, as after a kill.
    const std::vector<std::vector<std::string>> ways = {
        {"quit"}, {"focus lost"}, {"wait 1", "focus lost"}, {"key escape"}};
    size_t expected = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.back());
        endWithRoomInTheTrash();
        for (const std::string& line : way) run(line);
        ASSERT_EQ(games().size(), ++expected) << "recorded as the game over began";
        restart();
        EXPECT_EQ(games().size(), expected) << "kept across the restart, and only once";
        EXPECT_EQ(games().back()["score"], 10);
        EXPECT_EQ(games().back()["moves"], 1);
        EXPECT_FALSE(query("prefs").contains("GameData")) << "a finished game is not resumed";
        EXPECT_EQ(state()["stack"], json::array({"MainScreen"}));
    }
    const json numbers = games();
    for (size_t k = 0; k < numbers.size(); ++k) EXPECT_EQ(numbers[k]["n"], k + 1);
}

TEST_F(GameEndRecords, AResumedGameIsRecordedWithEveryMoveAndAllItsTime) {
    startGame({"Dot", "Dot", "Dot"});
    fillPicture({"#########."});
    ok("drag 0 5 5");
    ok("drag 1 0 9");  // clears row 0
    ok("wait 10");
    ASSERT_EQ(playState()["moves"], 2);
    ok("quit");
    restart();
    ASSERT_EQ(state()["stack"], json::array({"GamePlay"}));
    EXPECT_EQ(playState()["moves"], 2) << "the resumed game has its moves";
    ok("drag 2 7 7");
    ok("wait 1");
    play().startGameOver(GameEnd::noSpace);
    const json g = games().back();
    EXPECT_EQ(g["moves"], 3);
    EXPECT_EQ(g["lines"], 1);
    EXPECT_EQ(g["largest"], 1);
    EXPECT_GE(g["sec"].get<double>(), 11.0);
    EXPECT_LT(g["sec"].get<double>(), 14.0) << "the time before the resume counts once";
}

TEST_F(GameEndRecords, UndoAndTrashDropsAreStoredAtOnce) {
    // A start after a kill (no focus loss, no quit) finds the change, not what was before it.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int trash;
        bool undo;
    } cases[] = {
        {"trash", {"drag 0 5 5", "wait 1", "drag 1 trash"}, 5, true},
        {"undo",
         {"drag 0 5 5", "wait 1", "drag 1 2 2", "wait 1", "click OnUndoButtonPressed"},
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bootFresh();
        startGame({"Dot", "Dot", "Line2H"});
        for (const std::string& line : c.lines) ok(line);
        ok("frames 2");
        const json before = playState();
        restart();
        ASSERT_EQ(state()["stack"], json::array({"GamePlay"}));
        const json after = playState();
        for (const char* key : {"board", "tray", "score", "trash"})
            EXPECT_EQ(after[key], before[key]) << key;
        EXPECT_EQ(after["trash"], c.trash);
        EXPECT_EQ(after["undo"], c.undo) << "an undone move has no undo left";
    }
}

}  // namespace
