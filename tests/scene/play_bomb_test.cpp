/*
 * Drives the bomb mode of the play screen and checks when bombs appear, count down, warn, explode
 * and are defused. Apart from the line-clear test, the tests set TotalMoves by hand and then call
 * BombCounter, so one call stands for one finished move. A bomb exists twice, on the live board
 * and as an element of the saved game, and the checks compare both with the badge on the cell and
 * the play state.
 */
#include "appearance/motion.h"
#include "platform/tween/tween.h"
#include "play/bomb_badge.h"
#include "play/localized_text.h"
#include "unit/play/play_fixture.h"

namespace {

using Norvane::Kestrune::BombBadge;
using play_testing::CellAddress;
using play_testing::GameDataManager;
using play_testing::GamePlay;
using play_testing::json;
using play_testing::SavedGameDocument;

class PlayBomb : public play_testing::PlayFixture {
  protected:
    void SetUp() override {
        PlayFixture::SetUp();
        startGame({"Dot", "Dot", "Dot"}, "OnPlayBombPressed");
        sounds();
    }
    // Fetches the node anew on each call, so it follows the current board after a restart or a
    // fresh boot.
    platform::Node& cellNode(int r, int c) { return board().findBlock(r, c)->block->node(); }
    // The bomb elements of the live saved game: (row, col) -> number.
    std::map<std::pair<int, int>, int> storedBombs() {
        // Goes through the document's text and parses it again, so the checks see what would be
        // stored. The map makes the order of the elements irrelevant.
        std::map<std::pair<int, int>, int> bombs;
        auto doc = SavedGameDocument::parse(GameDataManager::instance->GameDoc.toText());
        for (pugi::xml_node b : doc->root().children("bomb"))
            bombs[{b.attribute("row").as_int(), b.attribute("col").as_int()}] =
                b.attribute("number").as_int();
        return bombs;
    }
    void placeBombOn(int r, int c, int countdown) {
        // Both calls are needed: the first puts the bomb on the live cell, the second writes the
        // element that storedBombs reads, and both start from the same countdown.
        play().putBombOn(*board().findBlock(r, c), countdown);
        GameDataManager::instance->createBombElement(r, c, countdown);
    }
    std::string bombOver() { return Norvane::Kestrune::localizedText("TipsBombOver"); }
};

TEST_F(PlayBomb, TheFifthMoveBringsTheFirstBombOnAFilledCell) {
    fill({{7, 2}});
    for (int move = 1; move <= 4; ++move) {
        ok("drag 0 " + std::to_string(move) + " 0");
        ok("wait 0.3");
        EXPECT_TRUE(playState()["bombs"].empty()) << "move " << move;
        if (move == 3) ok("wait 0.6");  // the tray refills once its three dots are used
    }
    GamePlay& g = play();
    // The fifth piece is whatever the tray drew; the count is what matters.
    g.TotalMoves = 5;
    // BombCounter works from TotalMoves, so the count has to be set before the call.
    g.BombCounter();
    const json bombs = playState()["bombs"];
    ASSERT_EQ(bombs.size(), 1u);
    const int counter = bombs[0]["counter"];
    EXPECT_GE(counter, 6);
    EXPECT_LE(counter, 9);
    // The test does not fix which filled cell gets the bomb. Row and column are read back, and the
    // sprite, badge and saved element are then checked against that same cell.
    const int r = bombs[0]["row"], c = bombs[0]["col"];
    EXPECT_TRUE(board().findBlock(r, c)->isFilled) << "only filled cells take bombs";
    EXPECT_EQ(board().findBlock(r, c)->block->sprite, g.dynamiteImage);
    EXPECT_EQ(BombBadge::text(cellNode(r, c)), std::to_string(counter));
    EXPECT_EQ(storedBombs(), (std::map<std::pair<int, int>, int>{{{r, c}, counter}}));
}

TEST_F(PlayBomb, ABombNeverLandsOnAnEmptyCellOrOnAnotherBomb) {
    fill({{2, 2}});
    GamePlay& g = play();
    g.TotalMoves = 105;  // three bombs wanted, one filled cell to take them
    g.BombCounter();
    ASSERT_EQ(playState()["bombs"].size(), 1u);
    EXPECT_EQ(playState()["bombs"][0]["row"], 2);
    // A bomb starts at 6 to 9, so this second count leaves it at 5 or more. It cannot explode here
    // and free the cell for another bomb.
    g.TotalMoves = 110;
    g.BombCounter();
    EXPECT_EQ(playState()["bombs"].size(), 1u) << "no second bomb on the same cell";
    g.clearBombs();
    fill({});
    // The cell's own flag is lowered too, so that when 115 moves call for bombs no cell qualifies.
    board().findBlock(2, 2)->isFilled = false;
    g.TotalMoves = 115;
    g.BombCounter();
    EXPECT_TRUE(playState()["bombs"].empty()) << "an empty board takes no bomb";
}

TEST_F(PlayBomb, TheCountdownFallsByOneOnScreenAndInTheSavedGameAndWarnsInTheLastTwoMoves) {
    fill({{4, 4}, {5, 5}});
    placeBombOn(4, 4, 4);
    placeBombOn(5, 5, 9);
    GamePlay& g = play();
    // Move counts 1 and 2 come before the first bomb is due at 5, so just the two placed bombs
    // change: 4 to 3 to 2, and 9 to 8 to 7. The warning starts at 2, as 3 does not warn yet.
    g.TotalMoves = 1;
    g.BombCounter();
    EXPECT_EQ(BombBadge::text(cellNode(4, 4)), "3");
    EXPECT_FALSE(BombBadge::warns(cellNode(4, 4)));
    EXPECT_EQ(storedBombs(), (std::map<std::pair<int, int>, int>{{{4, 4}, 3}, {{5, 5}, 8}}))
        << "the saved game keeps the countdown as it stands";
    EXPECT_EQ(countPrefix(sounds(), "bomb_tick"), 0);

    g.TotalMoves = 2;
    g.BombCounter();
    EXPECT_EQ(BombBadge::text(cellNode(4, 4)), "2");
    EXPECT_TRUE(BombBadge::warns(cellNode(4, 4)));
    EXPECT_FALSE(BombBadge::warns(cellNode(5, 5)));
    EXPECT_TRUE(g.tween(cellNode(4, 4)).isTweening()) << "it throbs";
    EXPECT_EQ(countPrefix(sounds(), "bomb_tick"), 1) << "one tick per warning move";
    ok("wait 2");
    EXPECT_FALSE(g.tween(cellNode(4, 4)).isTweening())
        << "the throb ends, so an idle board stops animating";
    // The throb works on the scale, which must end at 1 or the cell would stay drawn at the wrong
    // size.
    EXPECT_FLOAT_EQ(cellNode(4, 4).rect().scale.x, 1.f);
}

TEST_F(PlayBomb, TwoBombsAtOneTheFirstExplodesTheSecondIsNotCountedAndTheGameEnds) {
    fill({{1, 1}, {8, 8}, {3, 3}});
    placeBombOn(1, 1, 1);
    placeBombOn(8, 8, 1);
    GamePlay& g = play();
    g.TotalMoves = 7;
    // The bomb at (1, 1) is counted first and falls from 1 to 0. The explosion ends the count
    // there, before (8, 8) has its turn.
    g.BombCounter();
    EXPECT_TRUE(playState()["bombs"].empty()) << "the explosion sweeps every bomb away";
    EXPECT_FALSE(BombBadge::has(cellNode(8, 8)));
    EXPECT_EQ(board().findBlock(8, 8)->block->sprite, g.blockImage);
    EXPECT_TRUE(board().findBlock(8, 8)->isFilled) << "the cells stay filled";
    // The live bombs are gone but the saved element remains. An absent element would read as 0
    // here, because the map's operator[] creates missing entries with 0, so 1 proves that it still
    // exists and was not lowered.
    EXPECT_EQ((storedBombs()[{8, 8}]), 1) << "the second bomb was not counted down";
    ok("frames 3");
    EXPECT_EQ(playState()["banner"], bombOver());
    EXPECT_EQ(countPrefix(sounds(), "bomb_explode"), 1);

    // Pieces can still be dragged under the banner: the countdown is over for this game.
    placeBombOn(3, 3, 1);
    // Ten moves would bring a new bomb in a running game, and the bomb at 1 would explode. Both
    // stay away because the game has already ended.
    g.TotalMoves = 10;
    g.BombCounter();
    EXPECT_EQ(playState()["bombs"].size(), 1u) << "no second explosion, no new bombs";
    EXPECT_EQ(playState()["bombs"][0]["counter"], 1);
    ok("wait 4");
    EXPECT_EQ(state()["gameover"]["reason"], bombOver());
}

TEST_F(PlayBomb, ClearingTheLineDefusesABombInTheMoveThatWouldExplodeIt) {
    std::vector<CellAddress> row;
    for (int c = 1; c < 10; ++c) row.push_back({0, c});
    fill(row);
    // The dot at (0, 0) completes the row. The line has to clear before the countdown runs: in the
    // other order the 1 would reach 0 and the banner would appear.
    placeBombOn(0, 5, 1);
    ok("drag 0 0 0");
    ok("wait 1");
    const json p = playState();
    EXPECT_TRUE(p["bombs"].empty());
    EXPECT_EQ(p["board"][0], ".......... ") << p["board"];
    EXPECT_EQ(p["banner"], "") << "defused in time: no explosion";
    EXPECT_FALSE(BombBadge::has(cellNode(0, 5)));
    EXPECT_TRUE(storedBombs().empty());
}

TEST_F(PlayBomb, LeavingAndComingBackKeepsEachBombsCurrentCountdown) {
    fill({{6, 3}, {6, 4}});
    placeBombOn(6, 3, 8);
    placeBombOn(6, 4, 6);
    GamePlay& g = play();
    // Three counts take 8 to 5 and 6 to 3. These lower values, not the starting ones, must come
    // back after the restart.
    for (int move = 1; move <= 3; ++move) {
        g.TotalMoves = move;
        g.BombCounter();
    }
    // The score is set on the live keeper and in the document, so the two agree when the loss of
    // focus stores the game.
    g.scoreKeeper().set(40);
    GameDataManager::instance->GameDoc.setCurrentScore(40);
    ok("focus lost");
    restart();
    EXPECT_EQ(state()["mode"], "bomb");
    EXPECT_EQ(playState()["bombs"], json::parse(R"([{"row":6,"col":3,"counter":5},
                                                     {"row":6,"col":4,"counter":3}])"));
    EXPECT_EQ(BombBadge::text(board().findBlock(6, 4)->block->node()), "3");
}

TEST_F(PlayBomb, TheExplosionFillsTheScreenUnlessMotionIsToStayCalm) {
    struct Case {
        bool calm;
        const char* burst;
        bool shakes;
    };
    for (const Case c :
         {Case{false, "Bomb_Explosion", true}, Case{true, "Bomb_Explosion_Calm", false}}) {
        Norvane::Kestrune::setReducedMotion(c.calm);
        fill({{4, 4}});
        placeBombOn(4, 4, 1);
        play().TotalMoves = 7;
        play().BombCounter();
        platform::Node* zone = play().node().find("GamePlay-Content/ParticleZone");
        ASSERT_NE(zone, nullptr);
        // The names are read straight after BombCounter, with no frame run in between, so the
        // burst is still in the zone. Comparing the whole list also catches a second burst.
        std::vector<std::string> bursts;
        for (const auto& child : zone->children()) bursts.push_back(child->name());
        EXPECT_EQ(bursts, std::vector<std::string>{c.burst}) << c.calm;
        EXPECT_EQ(play().tween(*play().node().find("GamePlay-Content")).isTweening(), c.shakes)
            << c.calm;
        // The setting is not part of the play screen, so it is put back before the next case or
        // test. The fresh boot then replaces the game that the explosion ended.
        Norvane::Kestrune::setReducedMotion(false);
        bootFresh();
        startGame({"Dot", "Dot", "Dot"}, "OnPlayBombPressed");
    }
}

}  // namespace
