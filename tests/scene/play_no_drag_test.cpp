// Playing without a drag: tap a piece, tap a cell to see the hint, tap it again to place; the
// same with the keyboard's numbers, arrows and Enter. Whole games to the end, and the taps and
// keys that must not place anything.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "board/board_rules.h"
#include "platform/core/journal.h"
#include "platform/engine.h"
#include "platform/input/ui_dispatcher.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"
#include "play/block.h"
#include "unit/play/play_fixture.h"

namespace {

using play_testing::CellAddress;
using play_testing::GamePlay;
using play_testing::json;

// The helpers act only through taps, keys and the state the driver reports. playOneMove holds the
// course of a move, and each whole-game test passes in its own way to lift a piece and to place
// it, so taps and keys are held to the same checks.
class PlayNoDrag : public play_testing::PlayFixture {
  protected:
    // Slots count from 0 here, while the number keys count from 1. The frame after the tap lets
    // the game act on it before the state is read.
    void tapSlot(int k) {
        ok("tap GamePlay/GamePlay-Content/NextBlocks-Container/objcontainer_" + std::to_string(k));
        ok("frames 1");
    }
    void tapCell(CellAddress a) {
        ok("tap GamePlay/GamePlay-Content/Board/Block_" + std::to_string(a.row) + "_" +
           std::to_string(a.column));
        ok("frames 1");
    }
    // The first cell, in reading order, where the lifted piece fits.
    std::optional<CellAddress> firstFit() {
        // Nothing lifted and nothing fitting both give an empty result, so a caller that needs to
        // tell them apart has to check the lifted slot first, as playOneMove does.
        Norvane::Kestrune::Block* block = play().selectedBlock();
        if (!block) return std::nullopt;
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                if (Norvane::Kestrune::pieceFits(board().grid(), {r, c},
                                                 block->ObjectDetails.objectBlocksids))
                    return CellAddress{r, c};
        return std::nullopt;
    }
    int filledCells() {
        int n = 0;
        const json rows = playState()["board"];
        for (const auto& row : rows) {
            const std::string cells = row.get<std::string>();
            n += static_cast<int>(std::count(cells.begin(), cells.end(), '#'));
        }
        return n;
    }
    std::vector<std::string> announced() {
        std::vector<std::string> said;
        for (auto& e : platform::journal().take())
            if (e.value("kind", "") == "announce") said.push_back(e.value("text", ""));
        return said;
    }
    // Plays one move with `place` once a fitting piece is lifted by `lift`; false when no piece
    // of the tray fits anywhere.
    template <class Lift, class Place>
    bool playOneMove(Lift lift, Place place) {
        // Slots are tried in order. A piece that fits nowhere stays lifted while the next slot is
        // tried, so lifting must also replace the piece in hand; the check on "lifted" covers
        // that.
        for (int k = 0; k < 3; ++k) {
            // Once the game-over banner is up, nothing is picked any more.
            if (playState()["banner"] != "") return false;
            if (playState()["tray"][static_cast<size_t>(k)] == "") continue;
            lift(k);
            EXPECT_EQ(playState()["lifted"], k);
            const std::optional<CellAddress> at = firstFit();
            if (!at) continue;
            // Read before placing, so that the check afterwards proves this move counted exactly
            // once.
            const int moves = playState()["moves"].get<int>();
            place(*at);
            ok("wait 1");
            EXPECT_EQ(playState()["moves"], moves + 1)
                << "placed at " << at->row << "," << at->column;
            return true;
        }
        return false;
    }
    // Keyboard steps from the cursor to a cell, then Enter.
    void keysTo(CellAddress target) {
        // The steps below need a cursor to start from; when there is none yet, an arrow key brings
        // it up.
        if (playState()["cursor"].is_null()) ok("key right");
        ok("frames 1");
        // Rows are walked first, then columns: from (0, 0) to (3, 3) is three downs and three
        // rights. The longest way on a 10 x 10 board is 18 steps, so 40 is ample, and a cursor
        // that gets stuck fails the check below instead of looping forever.
        for (int guard = 0; guard < 40; ++guard) {
            const json cur = playState()["cursor"];
            const int r = cur[0], c = cur[1];
            if (r == target.row && c == target.column) break;
            ok(std::string("key ") + (r < target.row      ? "down"
                                      : r > target.row    ? "up"
                                      : c < target.column ? "right"
                                                          : "left"));
            ok("frames 1");
        }
        EXPECT_EQ(playState()["cursor"], json({target.row, target.column}));
        EXPECT_FALSE(playState()["hint"].empty()) << "the hint shows where the piece would land";
        ok("key enter");
    }
};

TEST_F(PlayNoDrag, AWholeClassicGameByTapsAlone) {
    startGame();
    int moves = 0;
    // The cap of 300 moves keeps a game that never ends from hanging the test; the last check then
    // fails, as no game-over screen is up.
    while (state()["gameover"].is_null() && moves < 300) {
        const bool moved = playOneMove([this](int k) { tapSlot(k); },
                                       [&](CellAddress a) {
                                           tapCell(a);
                                           EXPECT_FALSE(playState()["hint"].empty());
                                           // The local count goes up only after playOneMove
                                           // returns, so here it is still the number of moves
                                           // before this one.
                                           EXPECT_EQ(playState()["moves"], moves)
                                               << "the first tap on a cell only shows the hint";
                                           tapCell(a);
                                       });
        if (!moved) {
            // The game-over screen comes about 3.8 s after the banner, so 6 s is enough to see it.
            ok("wait 6");
            break;
        }
        ++moves;
    }
    EXPECT_GT(moves, 5);
    EXPECT_FALSE(state()["gameover"].is_null()) << "the game ends when nothing fits";
}

TEST_F(PlayNoDrag, AWholeClassicGameByKeysAlone) {
    startGame();
    // What was announced up to here is read and dropped; the checks at the end use the second
    // call.
    announced();
    int moves = 0;
    while (state()["gameover"].is_null() && moves < 300) {
        const bool moved = playOneMove(
            [this](int k) {
                ok("key " + std::to_string(k + 1));
                ok("frames 1");
            },
            [this](CellAddress a) { keysTo(a); });
        if (!moved) {
            ok("wait 6");
            break;
        }
        ++moves;
    }
    EXPECT_GT(moves, 5);
    EXPECT_FALSE(state()["gameover"].is_null());
    const std::vector<std::string> said = announced();
    auto has = [&](const std::string& prefix) {
        // Searching backwards from position 0 can match only at the start, so this asks whether a
        // line begins with the prefix.
        return std::any_of(said.begin(), said.end(),
                           [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has("Score ")) << "the score after each move";
    EXPECT_TRUE(has("Piece ")) << "the piece picked";
    EXPECT_TRUE(has("Row ")) << "the cursor's cell";
    EXPECT_TRUE(has("Game over")) << "and the end of the game";
}

TEST_F(PlayNoDrag, TapsAndKeysThatPutThePieceDownInsteadOfPlacingIt) {
    startGame({"Square2", "Square2", "Square2"});
    struct Case {
        const char* what;
        std::function<void()> cancel;
    };
    // Every way must leave nothing lifted, because the next round starts with a tap on slot 0,
    // which would put down a piece still in hand.
    const std::vector<Case> cases = {
        {"a second tap on the lifted piece", [this] { tapSlot(0); }},
        {"the back key",
         [this] {
             ok("key escape");
             // The back key closes the touch gate for a moment, whoever takes it.
             ok("wait 0.6");
         }},
        {"its number again",
         [this] {
             ok("key 1");
             ok("frames 1");
         }},
    };
    for (const Case& c : cases) {
        tapSlot(0);
        ASSERT_EQ(playState()["lifted"], 0) << c.what;
        tapCell({4, 4});
        // One tap on a cell shows the square's four cells but places nothing, so there is a hint
        // to take away.
        EXPECT_EQ(playState()["hint"].size(), 4u) << c.what;
        c.cancel();
        EXPECT_EQ(playState()["lifted"], -1) << c.what;
        EXPECT_FALSE(playState()["selected"]) << c.what;
        EXPECT_TRUE(playState()["hint"].empty()) << c.what;
        EXPECT_EQ(state()["stack"].back(), "GamePlay") << c.what << " opens nothing";
        EXPECT_EQ(filledCells(), 0) << c.what;
    }
}

TEST_F(PlayNoDrag, TappingElsewhereMovesTheHintAndACellWherePieceCannotGoPlacesNothing) {
    startGame({"Square2", "Line5H", "Square2"});
    fill({{0, 0}, {0, 1}});
    tapSlot(0);
    tapCell({5, 5});
    EXPECT_EQ(playState()["cursor"], json({5, 5}));
    const json first = playState()["hint"];
    tapCell({2, 2});
    EXPECT_EQ(playState()["cursor"], json({2, 2}));
    EXPECT_NE(playState()["hint"], first) << "the hint follows the tap";
    EXPECT_EQ(filledCells(), 2) << "a tap on another cell only moves the hint";
    // On a filled cell there is no hint, and tapping it twice places nothing.
    tapCell({0, 0});
    EXPECT_TRUE(playState()["hint"].empty());
    tapCell({0, 0});
    EXPECT_EQ(filledCells(), 2);
    EXPECT_EQ(playState()["lifted"], 0) << "the piece stays lifted for another try";
    // Dragging still works after a tap has lifted a piece.
    ok("drag 2 7 7");
    ok("wait 1");
    // The two cells filled at the start and the four of the dragged square; the piece lifted from
    // slot 0 has added none.
    EXPECT_EQ(filledCells(), 6);
}

TEST_F(PlayNoDrag, TheKeysTrashTheLiftedPieceAndUndoTheLastMove) {
    startGame({"Square2", "Square2", "Square2"});
    // Key 2 lifts the piece in slot 1, so the one in slot 0 is still there for key 1 after the
    // throw.
    ok("key 2");
    ok("frames 1");
    ok("key t");
    ok("wait 0.5");
    EXPECT_EQ(playState()["trash"], 5) << "T throws the lifted piece away";
    EXPECT_EQ(playState()["lifted"], -1);
    ok("key 1");
    ok("frames 1");
    keysTo({3, 3});
    ok("wait 1");
    // On an otherwise empty board the square completes no line, so all four of its cells stay for
    // the undo to take back.
    EXPECT_EQ(filledCells(), 4);
    ok("key u");
    ok("wait 1");
    EXPECT_EQ(filledCells(), 0) << "U undoes the move";
}

}  // namespace
