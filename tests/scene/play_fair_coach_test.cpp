#include <gtest/gtest.h>

#include <set>

#include "board/board_rules.h"
#include "play/block.h"
#include "play/fair_deal_switch.h"
#include "play/localized_text.h"
#include "unit/play/play_fixture.h"

namespace {

using play_testing::json;
using namespace Norvane::Kestrune;

class PlayFairAndCoach : public play_testing::PlayFixture {
  protected:
    // Every further draw of the tray is this catalogue piece, but one draw in `oneIn` is a dot.
    void drawOnly(const std::string& name, int oneIn = 0) {
        tray().ProbabilityPool.assign(static_cast<size_t>(std::max(1, oneIn)),
                                      tray().findTemplate(name));
        if (oneIn > 0) tray().ProbabilityPool.back() = tray().findTemplate("Dot");
    }
    json lastRecord() {
        const json games = query("records")["games"];
        if (games.empty()) {
            ADD_FAILURE() << "no game recorded";
            return json::object();
        }
        return games.back();
    }
};

// A dot on the chessboard leaves only lone cells free. Dealt three big squares after it, the
// tray is dead when dealt; with two big squares left over, the board filled up under a tray
// that had its room. The game-over screen and the records tell the two apart.
TEST_F(PlayFairAndCoach, TheGameOverScreenSaysWhetherTheLastTrayWasDealtDead) {
    struct Case {
        const char* why;
        std::vector<std::string> tray;
        const char* verdictKey;
        bool dead;
    };
    const Case cases[] = {
        {"dealt dead", {"Dot", "", ""}, "TxtDealWasDead", true},
        {"filled up", {"Dot", "Square3", "Square3"}, "TxtBoardFilledUp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        startGame(c.tray);
        drawOnly("Square3");
        fillPicture(checkerboard());
        ok("drag 0 0 0");
        ASSERT_TRUE(play().gameOverRunning());
        ok("wait 4");
        const json over = state()["gameover"];
        ASSERT_FALSE(over.is_null());
        EXPECT_EQ(over["verdict"], localizedText(c.verdictKey));
        EXPECT_NE(over["verdict"], "");
        EXPECT_EQ(lastRecord()["dead_deal"], c.dead);
        EXPECT_EQ(lastRecord()["fair"], false);
        bootFresh();
    }
    // A game that ends another way says nothing about the deal: the line stays hidden.
}

TEST_F(PlayFairAndCoach, TheFairDealRedrawsAFillThatFitsNowhere) {
    platform::Engine::get().prefs().setInt(FairDealSwitch::kPrefKey, 1);
    startGame({"Dot", "", ""});
    // Nearly every draw is a big square; a fair fill must still bring the dot.
    drawOnly("Square3", 40);
    fillPicture(checkerboard());
    ok("drag 0 0 0");
    ok("wait 0.6");
    const json p = playState();
    EXPECT_FALSE(play().gameOverRunning());
    EXPECT_NE(std::find(p["tray"].begin(), p["tray"].end(), "Dot"), p["tray"].end()) << p["tray"];
    EXPECT_EQ(p["fair"], true);
    EXPECT_EQ(state()["settings"]["fairDeal"], true);
}

TEST_F(PlayFairAndCoach, TheSwitchIsRememberedAndOffByDefault) {
    EXPECT_EQ(state()["settings"]["fairDeal"], false);
    startGame();
    ok("click OnMenuButtonPressed");
    ok("wait 1.1");
    ok("tap SettingsContent/Settings-Screen-GamePlay/Content/FairDeal/Switch");
    ok("wait 0.5");
    EXPECT_EQ(state()["settings"]["fairDeal"], true);
    restart();
    EXPECT_EQ(state()["settings"]["fairDeal"], true);
}

// The ghosts show legal placements in order and close the row one dot from full; they go at
// the next drag, and the hints are counted in the game's record. Lone holes above and below
// keep the search short.
TEST_F(PlayFairAndCoach, AHintShowsTheCoachsPlacementsUntilTheNextDrag) {
    startGame({"Line2H", "Dot", "Line3H"});
    std::vector<std::string> rows = checkerboard();
    rows[3] = rows[5] = "..........";
    rows[4] = "#########.";
    fillPicture(rows);
    EXPECT_TRUE(playState()["coach"].is_null());
    ok("click OnHintButtonPressed");
    ok("wait 1");
    const json coach = playState()["coach"];
    ASSERT_TRUE(coach.is_array());
    ASSERT_EQ(coach.size(), 3u);
    BoardGrid grid = board().grid();
    std::set<int> slots;
    int lines = 0;
    for (size_t i = 0; i < coach.size(); ++i) {
        const json& m = coach[i];
        EXPECT_EQ(m["order"], static_cast<int>(i) + 1);
        const int slot = m["slot"];
        EXPECT_TRUE(slots.insert(slot).second);
        const auto& cells =
            tray().pieceIn(slot)->getComponent<Block>()->ObjectDetails.objectBlocksids;
        const CellAddress anchor{m["row"].get<int>(), m["col"].get<int>()};
        EXPECT_TRUE(pieceFits(grid, anchor, cells)) << m;
        for (const BlockShapeDetails& d : cells)
            grid.set(anchor.row + d.rowID, anchor.column + d.columnId, BoardGrid::Cell::Filled);
        for (const CompletedLine& line : findCompletedLines(grid, play().column1List, {}, 11)) {
            ++lines;
            for (CellAddress a : line.cells) grid.set(a.row, a.column, BoardGrid::Cell::Empty);
        }
    }
    EXPECT_EQ(lines, 1) << "the dot closes row 4";
    ok("drag 2 3 1");
    EXPECT_TRUE(playState()["coach"].is_null());
    // Two more hints, then the game is ended to see the count kept.
    ok("wait 1");
    ok("click OnHintButtonPressed");
    ok("wait 1");
    EXPECT_FALSE(playState()["coach"].is_null());
    ok("click OnHintButtonPressed");  // a second tap takes the ghosts away
    EXPECT_TRUE(playState()["coach"].is_null());
    play().startGameOver(GameEnd::noSpace);
    ok("wait 4");
    EXPECT_EQ(lastRecord()["hints"], 2);
}

}  // namespace
