#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <set>

#include "board/board_rules.h"
#include "platform/core/journal.h"
#include "platform/ui/image.h"
#include "play/coach_hint.h"
#include "play/localized_text.h"
#include "unit/play/play_fixture.h"

// Hexa on its hexagonal board: the board, its pieces and a whole game, and what becomes of a
// Hexa game stored while Hexa still played on the square board.

namespace {

using Norvane::Kestrune::BlockShapeDetails;
using Norvane::Kestrune::BoardGrid;
using play_testing::CellAddress;
using play_testing::json;
using play_testing::StoredGame;

class PlayHexa : public play_testing::PlayFixture {
  protected:
    void startHexa() { startGame({}, "OnPlayHexaButtonPressed"); }

    std::map<std::string, std::vector<BlockShapeDetails>> shapes() {
        std::map<std::string, std::vector<BlockShapeDetails>> out;
        const json catalogue = query("catalogue");
        for (auto& p : catalogue["pieces"])
            for (auto& c : p["cells"]) out[p["name"]].push_back({c[0], c[1]});
        return out;
    }
    // The board as the driver prints it, for the rules.
    static BoardGrid gridOf(const json& rows) {
        BoardGrid g;
        for (int r = 0; r < 11; ++r)
            for (int c = 0; c < 11; ++c) {
                const char ch =
                    rows[static_cast<size_t>(r)].get<std::string>()[static_cast<size_t>(c)];
                g.set(r, c,
                      ch == '.'   ? BoardGrid::Cell::Empty
                      : ch == ' ' ? BoardGrid::Cell::Missing
                                  : BoardGrid::Cell::Filled);
            }
        return g;
    }
};

TEST_F(PlayHexa, HexaPlaysOnTheHexagonAndClassicStaysSquare) {
    startHexa();
    EXPECT_EQ(state()["mode"], "hexa");
    const json rows = playState()["board"];
    EXPECT_EQ(rows[0], "    .....  ");
    EXPECT_EQ(rows[4], ".........  ");
    EXPECT_EQ(rows[8], ".....      ");
    EXPECT_EQ(rows[9], "           ");
    EXPECT_EQ(query("catalogue")["cells"].size(), 61u);
    const auto pieces = shapes();
    EXPECT_TRUE(pieces.count("Flower") && pieces.count("Line3Rise") && pieces.count("TriangleUp"));
    const json tray = playState()["tray"];
    for (const json& name : tray) EXPECT_TRUE(pieces.count(name)) << name;
    const auto* cell = board().findBlock(0, 4);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->block->shape, platform::Image::Shape::Hexagon);
    EXPECT_EQ(board().findBlock(0, 3), nullptr);
    EXPECT_EQ(play().column1List.size(), 9u);
    EXPECT_EQ(play().column2List.size(), 9u);

    ok("key escape");
    ok("wait 0.6");  // the touch gate opens again
    ok("click OnOkButtonPressed");
    ok("wait 1");
    ok("click OnPlayClassicButtonPressed");
    ok("wait 0.6");
    EXPECT_EQ(state()["mode"], "classic");
    EXPECT_EQ(playState()["board"][0], ".......... ");
    EXPECT_EQ(play().column1List.size(), 10u);
    EXPECT_TRUE(play().column2List.empty());
    EXPECT_TRUE(shapes().count("Square2")) << "the square catalogue is back";
}

// A seeded game from the menu to its game over, played by a bot that takes the placement
// clearing the most lines: the score is the seed's formula over what each move did.
TEST_F(PlayHexa, ASeededBotGameRunsToItsGameOverScoredByTheFormula) {
    startHexa();
    const auto pieces = shapes();
    std::mt19937 pick(3);
    int expected = 0, moves = 0, multiDirection = 0;
    for (; moves < 400; ++moves) {
        const json p = playState();
        if (p["banner"] != "") break;
        const BoardGrid grid = gridOf(p["board"]);
        struct Option {
            int slot, row, column, lines;
        };
        std::vector<Option> best;
        for (int k = 0; k < 3; ++k) {
            const std::string name = p["tray"][static_cast<size_t>(k)];
            if (name.empty()) continue;
            const auto& cells = pieces.at(name);
            for (int r = 0; r < 11; ++r)
                for (int c = 0; c < 11; ++c) {
                    if (!pieceFits(grid, {r, c}, cells)) continue;
                    BoardGrid after = grid;
                    for (auto d : cells)
                        after.set(r + d.rowID, c + d.columnId, BoardGrid::Cell::Filled);
                    const int n = static_cast<int>(
                        findCompletedLines(after, play().column1List, play().column2List, 11)
                            .size());
                    if (!best.empty() && n < best.front().lines) continue;
                    if (!best.empty() && n > best.front().lines) best.clear();
                    best.push_back({k, r, c, n});
                }
        }
        ASSERT_FALSE(best.empty()) << "a piece fits, yet the game was not declared over";
        const Option o = best[pick() % best.size()];
        const std::string name = p["tray"][static_cast<size_t>(o.slot)];
        expected += Norvane::Kestrune::placementAward(static_cast<int>(pieces.at(name).size())) +
                    Norvane::Kestrune::clearAward(o.lines);
        if (o.lines >= 2) {
            auto lines = findCompletedLines(
                [&] {
                    BoardGrid after = grid;
                    for (auto d : pieces.at(name))
                        after.set(o.row + d.rowID, o.column + d.columnId, BoardGrid::Cell::Filled);
                    return after;
                }(),
                play().column1List, play().column2List, 11);
            std::array<bool, 3> families{};
            for (auto& l : lines) families[static_cast<size_t>(l.family)] = true;
            multiDirection += families[0] + families[1] + families[2] >= 2;
        }
        ok("drag " + std::to_string(o.slot) + " " + std::to_string(o.row) + " " +
           std::to_string(o.column));
        while (play().moveInProgress()) ok("frames 1");
    }
    ASSERT_GT(moves, 20);
    ASSERT_LT(moves, 400) << "the game never ended";
    ok("wait 1");
    const json p = playState();
    EXPECT_EQ(p["banner"], Norvane::Kestrune::localizedText("TipsNoPlace"));
    EXPECT_EQ(p["score"], expected);
    EXPECT_GT(multiDirection, 0) << "the bot's game cleared lines of two directions at once";
    EXPECT_EQ(query("prefs")["bestscore_hexa"], expected);
    ok("wait 3");
    ASSERT_FALSE(state()["gameover"].is_null());
    const json games = query("records")["games"];
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["mode"], "hexa");
    EXPECT_EQ(games[0]["score"], expected);
}

// A Hexa game stored on the square board is not laid onto the hexagon: it ends at the next
// start, its score in the records and the mode's best, and the menu stays.
TEST_F(PlayHexa, AHexaGameStoredOnTheSquareBoardEndsWithItsScoreKept) {
    store("GameData", StoredGame().inMode(3).withScore(340).withCells({{0, 0}, {4, 4}}).text());
    restart();
    EXPECT_EQ(state()["stack"], json::array({"MainScreen"}));
    EXPECT_TRUE(state()["play"].is_null());
    const json prefs = query("prefs");
    EXPECT_FALSE(prefs.contains("GameData"));
    EXPECT_EQ(prefs["bestscore_hexa"], 340);
    const json games = query("records")["games"];
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]["mode"], "hexa");
    EXPECT_EQ(games[0]["score"], 340);
    bool logged = false;
    const json journal = query("journal");
    for (const json& e : journal)
        logged = logged || e.dump().find("goes into the records") != std::string::npos;
    EXPECT_TRUE(logged);
    // The next Hexa game is a fresh one on the hexagon.
    skipIntroductions();
    ok("click OnPlayHexaButtonPressed");
    ok("wait 0.6");
    EXPECT_EQ(playState()["score"], 0);
    EXPECT_EQ(playState()["board"][0], "    .....  ");
}

// A game stored on the hexagon comes back on it, as it was.
TEST_F(PlayHexa, AHexaGameOnTheHexagonResumesOnIt) {
    startHexa();
    const auto pieces = shapes();
    const std::string first = playState()["tray"][0];
    // The centre takes any piece on an empty board.
    ok("drag 0 4 4");
    ok("wait 1");
    const json before = playState();
    ASSERT_EQ(before["score"], 10 * static_cast<int>(pieces.at(first).size()));
    ok("focus lost");
    ok("quit");
    restart();
    EXPECT_EQ(state()["stack"], json::array({"GamePlay"}));
    EXPECT_EQ(state()["mode"], "hexa");
    for (const char* key : {"board", "tray", "score"})
        EXPECT_EQ(playState()[key], before[key]) << key;
    EXPECT_EQ(query("records")["games"].size(), 0u);
}

// The coach searches the hexagon with its three line families: its ghosts are placements that
// fit in order, and the first-listed order closes the row that the dot completes.
TEST_F(PlayHexa, TheCoachsHintsArePlacementsOnTheHexagon) {
    startGame({"Dot", "Line2Rise", "TriangleUp"}, "OnPlayHexaButtonPressed");
    // Everything filled but the two top rows and the centre, which closes row 4.
    std::vector<CellAddress> filled;
    for (int r = 2; r < 9; ++r)
        for (int c = 0; c < 9; ++c)
            if (board().findBlock(r, c) && !(r == 4 && c == 4)) filled.push_back({r, c});
    fill(filled);
    ok("click OnHintButtonPressed");
    ok("frames 600");  // the search runs a slice a frame until it has its answer
    const json coach = playState()["coach"];
    ASSERT_TRUE(coach.is_array());
    ASSERT_EQ(coach.size(), 3u);
    BoardGrid grid = board().grid();
    int lines = 0;
    for (const json& m : coach) {
        const int slot = m["slot"];
        const auto& cells = tray()
                                .pieceIn(slot)
                                ->getComponent<Norvane::Kestrune::Block>()
                                ->ObjectDetails.objectBlocksids;
        const CellAddress anchor{m["row"].get<int>(), m["col"].get<int>()};
        ASSERT_TRUE(pieceFits(grid, anchor, cells)) << m;
        for (const BlockShapeDetails& d : cells)
            grid.set(anchor.row + d.rowID, anchor.column + d.columnId, BoardGrid::Cell::Filled);
        for (const auto& line :
             findCompletedLines(grid, play().column1List, play().column2List, 11)) {
            ++lines;
            for (CellAddress a : line.cells) grid.set(a.row, a.column, BoardGrid::Cell::Empty);
        }
    }
    EXPECT_GE(lines, 1) << "the dot on the centre closes row 4";
}

// Keyboard play on the hexagon: from every cell the arrows lead to a cell of the board (rows
// left and right, one slanted family up and down), never to an address the hexagon lacks, and
// walking right along a row and then down reaches all 61 cells; Enter places the lifted piece.
TEST_F(PlayHexa, TheArrowKeysWalkTheHexagonAndEnterPlaces) {
    startHexa();
    ok("key 1");
    ok("frames 2");
    const BoardGrid grid = gridOf(playState()["board"]);
    std::set<std::pair<int, int>> seen;
    const auto cursor = [&] {
        const json c = playState()["cursor"];
        return std::pair<int, int>{c[0].get<int>(), c[1].get<int>()};
    };
    ok("key up");
    ok("frames 1");
    for (int i = 0; i < 12; ++i) {
        ok("key up");
        ok("frames 1");
    }
    for (int row = 0; row < 12; ++row) {
        for (int i = 0; i < 12; ++i) {
            ok("key left");
            ok("frames 1");
        }
        for (int i = 0; i < 12; ++i) {
            const auto [r, c] = cursor();
            ASSERT_NE(grid.at({r, c}), BoardGrid::Cell::Missing) << r << "," << c;
            seen.insert({r, c});
            ok("key right");
            ok("frames 1");
        }
        ok("key down");
        ok("frames 1");
    }
    EXPECT_EQ(seen.size(), 61u);
    ok("key enter");
    ok("wait 1");
    EXPECT_EQ(playState()["moves"], 1);
}

}  // namespace
