/*
 * Drags tray pieces with simulated pointer commands and checks the selection, the hint, the rings
 * around lines about to clear, and where a released piece ends up. A drag names the slot, the row
 * and the column; with "hold" the pointer stays down, so a test can look at the board in mid-drag
 * before it moves on or releases. Results are read from the play state and from the board's own
 * nodes and colours.
 */
#include <gtest/gtest.h>

#include <functional>

#include "navigation/game_controller.h"
#include "navigation/input_manager.h"
#include "unit/play/play_fixture.h"

namespace {

using play_testing::json;

class PlayDrag : public play_testing::PlayFixture {};

TEST_F(PlayDrag, PressingAnEmptySlotOrTheBoardSelectsNothing) {
    startGame({"Dot", "", "Line3H"});
    ok("drag 1 5 5");
    EXPECT_FALSE(playState()["selected"]);
    EXPECT_EQ(boardRow(5), ".......... ");
    ok("press 360 500");  // on the board, not on a slot
    ok("move 300 420");
    EXPECT_FALSE(playState()["selected"]);
    ok("release");
    // The whole tray is compared, so neither a used piece nor a newly dealt one goes unnoticed.
    EXPECT_EQ(playState()["tray"], json::array({"Dot", "", "Line3H"}));
}

TEST_F(PlayDrag, HintIsAllOrNothingAndUsesMostOfTheHintColour) {
    startGame({"Line3H", "", ""});
    fill({{4, 6}});
    struct Case {
        const char* why;
        int row, column;
        json hint;
    };
    // The line hangs on its middle cell. At column 2 it covers 1 to 3 and fits; at column 5 it
    // covers 4 to 6 and meets the filled (4, 6); at column 9 it would need column 10.
    const Case cases[] = {
        {"fits", 4, 2, json::array({{4, 1}, {4, 2}, {4, 3}})},
        {"one cell on a filled cell", 4, 5, json::array()},
        {"one cell off the board", 4, 9, json::array()},
    };
    for (const Case& c : cases) {
        ok("drag 0 " + std::to_string(c.row) + " " + std::to_string(c.column) + " hold");
        EXPECT_EQ(playState()["hint"], c.hint) << c.why;
        if (!c.hint.empty()) {
            const auto& tint = board().findBlock(4, 1)->block->color;
            // Read while the pointer is still down, since the selected piece is gone after the
            // release.
            const auto& hintColour = play().selectedBlock()->ObjectDetails.blockColor;
            EXPECT_FLOAT_EQ(tint.a, 0.78f);
            EXPECT_FLOAT_EQ(tint.r, hintColour.r);
        }
        // Leaving the board first makes the release return the piece, so the next case starts with
        // the same tray and an unchanged board.
        ok("move " + offBoardPoint());
        ok("release");
        EXPECT_EQ(playState()["hint"], json::array()) << c.why;
        EXPECT_FALSE(playState()["selected"]);
        EXPECT_EQ(playState()["tray"][0], "Line3H") << "a release off the board returns the piece";
    }
    EXPECT_TRUE(board().findBlock(4, 1)->block->color == play().blockColor) << "the hint is gone";
}

TEST_F(PlayDrag, ACarriedPieceRingsTheLinesItWouldCompleteAndOnlyWhileItFits) {
    startGame({"Line3H", "", ""});
    // Row 6 lacks its first three cells; column 1 lacks only row 6.
    fillPicture({".#........", ".#........", ".#........", ".#........", ".#........", ".#........",
                 "...#######", ".#........", ".#........", ".#........"});
    // Counts just the active rings, so hidden ones left in the layer do not matter. A layer that
    // does not exist counts as 0.
    auto rings = [&] {
        int shown = 0;
        if (platform::Node* layer = play().node().find("GamePlay-Content/LinePreview"))
            for (const auto& ring : layer->children()) shown += ring->activeSelf() ? 1 : 0;
        return shown;
    };
    struct Case {
        const char* why;
        int row, column;
        int rings;
    };
    // At (6, 1) the line fills columns 0 to 2 of row 6, which completes the row and also column 1:
    // 10 + 10 cells less the shared one make 19. At (6, 4) it would cover columns 3 to 5, which
    // are filled.
    const Case cases[] = {
        {"completes row 6 and column 1, their crossing ringed once", 6, 1, 19},
        {"fits but completes nothing", 8, 5, 0},
        {"does not fit: no hint, no rings", 6, 4, 0},
    };
    for (const Case& c : cases) {
        ok("drag 0 " + std::to_string(c.row) + " " + std::to_string(c.column) + " hold");
        EXPECT_EQ(rings(), c.rings) << c.why;
        // The preview's own list must agree with the nodes on screen.
        EXPECT_EQ(play().linePreview.lit().size(), static_cast<size_t>(c.rings)) << c.why;
        ok("move " + offBoardPoint());
        EXPECT_EQ(rings(), 0) << c.why << ": off the board";
        ok("release");
    }
    ok("drag 0 6 1 hold");
    ok("release");
    ok("wait 1");
    EXPECT_EQ(rings(), 0) << "the drop clears the lines and the rings go";
    EXPECT_EQ(boardRow(6), ".......... ");
}

TEST_F(PlayDrag, LeavingACellAndComingBackShowsNoHintUntilAnotherCell) {
    startGame({"Dot", "", ""});
    ok("drag 0 3 3 hold");
    EXPECT_EQ(playState()["hint"], json::array({{3, 3}}));
    // Leaving the board removes the hint but not the memory of the last cell examined, so (3, 3)
    // is skipped on return while (3, 4) counts as new.
    ok("move " + offBoardPoint());
    EXPECT_EQ(playState()["hint"], json::array());
    ok("move " + pointerFor(3, 3));
    EXPECT_EQ(playState()["hint"], json::array()) << "the last cell examined is not examined again";
    ok("move " + pointerFor(3, 4));
    EXPECT_EQ(playState()["hint"], json::array({{3, 4}}));
}

TEST_F(PlayDrag, ReleaseJustAboveTheTopRowDropsOnTheCellBelow) {
    struct Case {
        float up;  // canvas units above the centre of cell (0, 4)
        bool placed;
    };
    // Cells are 63 units apart: 60 puts the point above the row's top edge, within 1 world unit.
    for (const Case c : {Case{60.f, true}, Case{150.f, false}}) {
        startGame({"Dot", "Dot", "Dot"});
        ok("drag 0 0 4 hold");
        ok("move " + pointerFor(0, 4, c.up));
        ok("release");
        EXPECT_EQ(boardRow(0) == "....#..... ", c.placed) << c.up << " above: " << boardRow(0);
        // Each case needs an empty board, as the first one leaves a dot in row 0.
        bootFresh();
    }
}

// A piece held while input shuts or a screen opens goes back to its slot, and letting go
// afterwards places nothing.
TEST_F(PlayDrag, AHeldPieceGoesBackWhenTheGateShutsOrADialogOpens) {
    // Each case pairs an interruption with the screen stack it must leave, so the piece's return
    // is tested with the gate shut and with it open.
    struct Case {
        const char* why;
        std::function<void()> interrupt;
        json stack;
    };
    const Case cases[] = {
        {"the back key opens the quit confirmation", [this] { ok("key escape"); },
         json::array({"GamePlay", "Quit-Confirm-Play"})},
        {"the gate shuts",
         [this] {
             // Shuts input for half a second without opening a screen; the wait of 0.6 further
             // down outlasts it.
             Norvane::Kestrune::InputManager::instance->DisableTouchForDelay(0.5f);
             ok("frames 1");
         },
         json::array({"GamePlay"})},
        {"a screen opens with the gate open",
         [this] {
             Norvane::Kestrune::GameController::instance->SpawnUIScreen("CommonDialog", true);
             ok("frames 1");
         },
         json::array({"GamePlay", "CommonDialog"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        startGame({"Dot", "", ""});
        ok("drag 0 5 5 hold");
        ASSERT_TRUE(playState()["selected"]);
        c.interrupt();
        EXPECT_EQ(state()["stack"], c.stack);
        EXPECT_FALSE(playState()["selected"]);
        EXPECT_EQ(playState()["tray"][0], "Dot");
        ok("wait 0.6");  // the gate is open again
        // The pointer still rests over (5, 5) and input is accepted again, so a piece that had
        // stayed selected would land there now. The wait that follows gives such a move time to
        // show.
        ok("release");
        ok("wait 0.5");
        EXPECT_EQ(boardRow(5), ".......... ") << "nothing lands under the dialog";
        EXPECT_EQ(playState()["moves"], 0);
        // Removes the dialog or confirmation that the case opened, so the next one starts from a
        // clean stack.
        bootFresh();
    }
}

}  // namespace
