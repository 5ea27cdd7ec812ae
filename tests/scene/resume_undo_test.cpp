#include <gtest/gtest.h>

#include "play/block_tray_manager.h"
#include "unit/play/play_fixture.h"

// Undo: one move back to exactly where it started, never while a move is still running.

namespace {

using play_testing::BlockTrayManager;
using play_testing::CellAddress;
using play_testing::GameDataManager;
using play_testing::json;
using play_testing::StoredGame;

class ResumeUndo : public play_testing::PlayFixture {
  protected:
    // What a player can see of the game, and the saved game behind it.
    json position() {
        const json p = playState();
        return {{"board", p["board"]},
                {"tray", p["tray"]},
                {"score", p["score"]},
                {"score_text", p["score_text"]},
                {"doc", query("doc")}};
    }
    void undo() { ok("click OnUndoButtonPressed"); }
    void fillRow9ButFirst() {
        std::vector<CellAddress> cells;
        for (int c = 1; c < 10; ++c) cells.push_back({9, c});
        fill(cells);
    }
};

// The snapshot of a move that clears lines is whole: taken after its clear and its refill.
TEST_F(ResumeUndo, UndoAfterAClearingMoveAndAfterTheMoveAfterItRestoresExactPositions) {
    startGame({"Dot", "Dot", "Dot"});
    ok("drag 0 0 0");
    ok("drag 1 0 2");
    fillRow9ButFirst();
    ok("wait 0.3");
    const json beforeClear = position();
    ok("drag 2 9 0");  // the last piece: row 9 clears, then three new pieces come
    ok("wait 1");
    const json afterClear = position();
    ASSERT_EQ(afterClear["board"][9], ".......... ");
    ASSERT_EQ(afterClear["score"], 130);
    for (const json& name : afterClear["tray"]) ASSERT_NE(name, "");

    undo();
    EXPECT_EQ(position(), beforeClear);
    EXPECT_FALSE(playState()["undo"]);
    EXPECT_EQ(playState()["best"], 130) << "the best score is not lowered";

    ok("drag 2 9 0");  // the same clearing move again, then one more
    ok("wait 1");
    const json settled = position();
    ok("drag 0 5 5");
    ok("wait 0.5");
    undo();
    EXPECT_EQ(position(), settled) << "the cleared row and the refilled tray come back whole";
}

// A second after a game starts with drawn pieces the tray writes them into the first snapshot;
// a move then running has taken its own and keeps it.
TEST_F(ResumeUndo, AMoveRunningAcrossTheTraysFirstSnapshotUndoesToItsOwnTray) {
    startGame();
    // Rows 5 to 9 full but for the first piece anchored at (7, 2), which any piece fits.
    const auto& shape = BlockTrayManager::instance->pieceIn(0)
                            ->getComponent<Norvane::Kestrune::Block>()
                            ->ObjectDetails.objectBlocksids;
    std::vector<CellAddress> cells;
    for (int r = 5; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            bool covered = false;
            for (const auto& d : shape) covered |= 7 + d.rowID == r && 2 + d.columnId == c;
            if (!covered) cells.push_back({r, c});
        }
    fill(cells);
    const json before = position();
    ok("drag 0 7 2");  // five rows, fifty cells: the clear runs past the one-second mark
    ok("wait 2");
    ASSERT_EQ(playState()["board"][9], ".......... ");
    undo();
    EXPECT_EQ(position(), before);
}

TEST_F(ResumeUndo, UndoWhileAMoveStillClearsDoesNothingAndWorksOnceItHasSettled) {
    startGame({"Dot", "Dot", "Line2H"});
    ok("drag 0 4 4");
    ok("wait 0.3");
    fillRow9ButFirst();
    const json beforeMove = position();
    ASSERT_TRUE(playState()["undo"]) << "still shown from the first move";
    ok("drag 1 9 0");
    ASSERT_TRUE(play().moveInProgress());
    undo();
    ok("wait 1");
    EXPECT_EQ(playState()["board"][9], ".......... ") << "the clear ran to its end";
    EXPECT_EQ(playState()["score"], 120);
    EXPECT_EQ(GameDataManager::instance->GameDoc.currentScore(), 120);
    undo();
    EXPECT_EQ(position(), beforeMove);
}

// A piece released while another move clears lands once that move has settled, so each move
// has its own snapshot and undo takes back only the later one.
TEST_F(ResumeUndo, APieceDroppedDuringAClearWaitsItsTurnAndIsUndoneAlone) {
    startGame({"Dot", "Dot", "Line2H"});
    fillRow9ButFirst();
    ok("drag 0 9 0");
    ok("drag 1 0 0");
    EXPECT_EQ(playState()["board"][0], ".......... ") << "waiting for the clear";
    // Its slot: the waiting piece is no longer the tray's to pick up.
    const platform::Vec2 slot = platform::Engine::get().ui().canvasToScreen(
        BlockTrayManager::instance->slot(1)->canvasRect().center());
    ok("press " + std::to_string(slot.x) + " " + std::to_string(slot.y));
    EXPECT_FALSE(playState()["selected"]);
    ok("release");
    ok("wait 1");
    const json p = playState();
    EXPECT_EQ(p["board"][0], "#......... ");
    EXPECT_EQ(p["board"][9], ".......... ");
    EXPECT_EQ(p["score"], 120);
    EXPECT_EQ(p["moves"], 2);
    undo();
    EXPECT_EQ(playState()["board"][0], ".......... ");
    EXPECT_EQ(playState()["board"][9], ".......... ");
    EXPECT_EQ(playState()["score"], 110);
    EXPECT_EQ(playState()["tray"], json::array({"", "Dot", "Line2H"}));
}

TEST_F(ResumeUndo, TwoUndosInARowAreNotPossible) {
    startGame({"Dot", "Dot", "Line2H"});
    ok("drag 0 0 0");
    ok("drag 1 0 5");
    undo();
    const json once = position();
    EXPECT_FALSE(playState()["undo"]);
    EXPECT_NE(run("click OnUndoButtonPressed").find("error"), std::string::npos);
    play().OnUndoButtonPressed();  // even when called without its button
    EXPECT_EQ(position(), once);
    EXPECT_EQ(playState()["board"][0], "#......... ");
}

TEST_F(ResumeUndo, TheButtonComesWithAMoveInEveryModeButBomb) {
    struct Case {
        const char* button;
        bool undo;
    };
    for (const Case c :
         {Case{"OnPlayClassicButtonPressed", true}, Case{"OnPlayTimerButtonPressed", true},
          Case{"OnPlayHexaButtonPressed", true}, Case{"OnPlayBombPressed", false}}) {
        SCOPED_TRACE(c.button);
        startGame({"Dot", "Dot", "Dot"}, c.button);
        EXPECT_FALSE(playState()["undo"]);
        ok("drag 0 4 4");  // a cell of the square board and of the hexagon
        EXPECT_EQ(playState()["undo"], c.undo);
        bootFresh();
    }
}

// After a restart on the same screen the button stays from the game before, with no snapshot
// behind it: undo then empties the board. The first move of the new game takes its own.
TEST_F(ResumeUndo, WithoutASnapshotUndoEmptiesTheBoardAndKeepsTheTray) {
    startGame({"Dot", "Dot", "Line2H"});
    ok("drag 0 0 0");
    BlockTrayManager::instance->ResetGame();
    GameDataManager::instance->ResetGameData();
    ok("wait 0.6");
    ASSERT_TRUE(playState()["undo"]);
    fill({{2, 2}, {7, 7}});
    play().scoreKeeper().set(70);
    const json tray = playState()["tray"];
    undo();
    const json p = playState();
    for (int r = 0; r < 10; ++r) EXPECT_EQ(p["board"][r], ".......... ") << r;
    EXPECT_EQ(p["score"], 0);
    EXPECT_EQ(p["score_text"], "0");
    EXPECT_EQ(p["tray"], tray);
    const auto& doc = GameDataManager::instance->GameDoc;
    EXPECT_EQ(doc.currentScore(), 0);
    const auto rules = board().storedCellRules();
    EXPECT_FALSE(Norvane::Kestrune::readCell(doc, 7, 7, rules).isFilled);

    const json beforeFirst = position();
    ok("drag 0 5 5");
    undo();
    EXPECT_EQ(position(), beforeFirst) << "the placed piece returns to the tray";
}

TEST_F(ResumeUndo, UndoRightAfterAResumeGoesBackToTheStoredSnapshot) {
    store("GameData", StoredGame().withScore(120).withCells({{4, 4}, {4, 5}}).text());
    store(
        "lastMoveData",
        StoredGame().withScore(110).withCells({{4, 4}}).withTray({"Line3H", "", "Square2"}).text());
    restart();
    ASSERT_TRUE(playState()["undo"]);
    undo();
    const json p = playState();
    EXPECT_EQ(p["board"][4], "....#..... ");
    EXPECT_EQ(p["score"], 110);
    EXPECT_EQ(p["tray"], json::array({"Line3H", "", "Square2"}));
    EXPECT_FALSE(p["undo"]);
}

}  // namespace
