/*
 * Checks the trash, which takes pieces the player does not want: a drop adds 5 to a count that is
 * full at 10, and the gauge shows that count as a fraction. A full trash refuses pieces until a
 * rewarded video empties it. The tests set the static video hooks to decide whether a video is
 * ready, then look at the count, the tray and the stored document. The count also decides when a
 * game is over, since room in the trash is still a way on.
 */
#include "platform/ui/button.h"
#include "play/extra_manager.h"
#include "play/localized_text.h"
#include "unit/play/play_fixture.h"

namespace {

using Norvane::Kestrune::ExtraManager;
using play_testing::GameDataManager;
using play_testing::json;
using play_testing::SavedGameDocument;
using play_testing::StoredGame;

class PlayTrash : public play_testing::PlayFixture {
  protected:
    void TearDown() override {
        // The hooks are static and outlive the test. One of them captures a local variable by
        // reference, so leaving it set would let a later test call into a dead variable.
        ExtraManager::rewardedVideo = {};
        PlayFixture::TearDown();
    }
    ExtraManager& trash() { return *ExtraManager::instance; }
    float gauge() { return trash().trash->value(); }
    // Returns -1 when the document holds no count, which keeps that case apart from a stored 0.
    int storedTrash() { return GameDataManager::instance->GameDoc.trashNum().value_or(-1); }
};

TEST_F(PlayTrash, TwoDropsFillItAndTheThirdPieceGoesBackWithScoreAndMovesUnchanged) {
    startGame({"Dot", "Line2H", "Square2"});
    const json before = playState();
    ok("drag 0 trash");
    EXPECT_EQ(playState()["trash"], 5);
    EXPECT_FLOAT_EQ(gauge(), 0.5f);
    EXPECT_EQ(storedTrash(), 5);
    EXPECT_EQ(playState()["tray"], json::array({"", "Line2H", "Square2"}))
        << "the slot stays empty under the tray's refill rule";
    ok("drag 1 trash");
    EXPECT_EQ(playState()["trash"], 10);
    EXPECT_FLOAT_EQ(gauge(), 1.f);
    // The count is already 10, so this drop must change nothing: the piece returns to its slot,
    // and score, moves and undo keep the values read at the start.
    ok("drag 2 trash");
    const json after = playState();
    EXPECT_EQ(after["trash"], 10) << "a full trash takes nothing";
    EXPECT_EQ(after["tray"][2], "Square2") << "back in its slot";
    EXPECT_FALSE(after["selected"]);
    EXPECT_EQ(after["score"], before["score"]);
    EXPECT_EQ(after["moves"], before["moves"]);
    EXPECT_EQ(after["undo"], before["undo"]);
}

TEST_F(PlayTrash, TheLastPieceOfTheTrayRefillsItAndBombsDoNotCountDown) {
    // The third slot starts empty, so two drops clear the tray and bring the refill without going
    // past the trash's limit of two.
    startGame({"Dot", "Dot", ""}, "OnPlayBombPressed");
    fill({{5, 5}});
    play().putBombOn(*board().findBlock(5, 5), 6);
    ok("drag 0 trash");
    ok("drag 1 trash");
    ok("wait 0.6");
    const json p = playState();
    for (auto& name : p["tray"]) EXPECT_NE(name, "") << "three new pieces";
    EXPECT_EQ(p["bombs"][0]["counter"], 6) << "a drop is not a move";
    EXPECT_EQ(p["moves"], 0);
}

TEST_F(PlayTrash, AFullTrashStaysFullUntilTheRewardEmptiesIt) {
    ok("ads fail rewarded 1");  // no advertisement for the first seconds of the run
    startGame({"Dot", "Dot", "Dot"});
    ok("drag 0 trash");
    ok("drag 1 trash");
    ok("wait 0.6");
    ok("tap GamePlay/Header/TrashBtn");
    EXPECT_EQ(playState()["trash"], 10) << "no advertisement is ready";
    EXPECT_TRUE(trash().trashImg->activeSelf());
    EXPECT_FALSE(trash().trashvideoImg->activeSelf());

    int shown = 0;
    // The first hook says that a video is ready; the second stands for showing it and grants the
    // reward at once, counting its calls.
    ExtraManager::rewardedVideo = {[] { return true; },
                                   [&shown] {
                                       ++shown;
                                       ExtraManager::instance->EmptyForReward();
                                   }};
    // Called by hand after the hooks change, so that the button swaps its icon for the video one.
    trash().Aniplay();
    EXPECT_TRUE(trash().trashvideoImg->activeSelf()) << "the advertisement is offered";
    EXPECT_FALSE(trash().trashImg->activeSelf());
    ok("wait 1");
    ok("tap GamePlay/Header/TrashBtn");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(playState()["trash"], 0);
    EXPECT_FLOAT_EQ(gauge(), 0.f);
    EXPECT_EQ(storedTrash(), 0);
    EXPECT_TRUE(trash().trashImg->activeSelf());
    ok("drag 2 trash");
    EXPECT_EQ(playState()["trash"], 5) << "it takes pieces again";
}

TEST_F(PlayTrash, AResumedHalfTrashShowsHalfAndTakesOneMore) {
    auto stored = SavedGameDocument::parse(StoredGame().text());
    // The count is added to a parsed copy of the stored game and written back as text, so the
    // restart reads it the way it reads a real save.
    stored->setTrashNum(5);
    store("GameData", stored->toText());
    restart();
    ASSERT_EQ(state()["stack"], json::array({"GamePlay"}));
    EXPECT_EQ(playState()["trash"], 5);
    EXPECT_FLOAT_EQ(gauge(), 0.5f);
    ok("drag 0 trash");
    EXPECT_EQ(playState()["trash"], 10);
    ok("focus lost");
    restart();
    EXPECT_EQ(playState()["trash"], 10) << "the focus-loss save stores the count";
}

// Goes through the three cases on a board with no free cell: room left in the trash, a full trash
// with a video ready, and a full trash without one. Only the last may end the game.
TEST_F(PlayTrash, AFullTrashWithNoVideoAndNoFittingPieceEndsTheGame) {
    startGame({"Dot", "Dot", "Square3"});
    fillPicture(std::vector<std::string>(10, std::string(10, '#')));  // nothing fits anywhere
    ok("drag 0 trash");
    ok("frames 3");
    EXPECT_EQ(playState()["banner"], "") << "one more piece fits in the trash";
    // With a video ready the full trash still offers a way on.
    ExtraManager::rewardedVideo = {[] { return true; }, [] {}};
    ok("drag 1 trash");
    ok("frames 3");
    EXPECT_EQ(playState()["banner"], "");
    EXPECT_FALSE(play().isGameEnding());
    // Without one, a full trash and a tray where nothing fits leave no way forward.
    ExtraManager::rewardedVideo = {};
    // Set back by hand so that the drop is taken; at 10 it would be refused. It empties the tray,
    // and whatever pieces are dealt next cannot fit on the full board.
    trash().trashNum = 5;
    ok("drag 2 trash");
    ok("frames 3");
    EXPECT_TRUE(play().isGameEnding());
    EXPECT_EQ(playState()["banner"], Norvane::Kestrune::localizedText("TipsNoPlace"));
}

TEST_F(PlayTrash, StoredCountsOutsideTheStepsAreReadAsTheStepBelow) {
    struct Case {
        int stored, count;
    };
    // Counts go down to a multiple of 5 and stay within 0 to 10: 7 becomes 5, 2 becomes 0, -3
    // becomes 0 and 99 becomes 10.
    for (Case c :
         {Case{0, 0}, Case{5, 5}, Case{10, 10}, Case{7, 5}, Case{2, 0}, Case{-3, 0}, Case{99, 10}})
        EXPECT_EQ(ExtraManager::storedCount(c.stored), c.count) << c.stored;
}

}  // namespace
