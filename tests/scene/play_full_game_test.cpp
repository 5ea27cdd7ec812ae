/*
 * Plays a whole classic game with random legal drops, then follows it through the game-over screen
 * back to the main menu. The catalogue gives the cell offsets of the pieces by name, and these are
 * tried against a snapshot of the board. A new snapshot is taken once the last move has finished,
 * so the choice rests on a settled board and tray. The waits after the loop go in order: first the
 * score count-up, then the game-over screen.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "navigation/game_controller.h"
#include "platform/scene/node.h"
#include "play/localized_text.h"
#include "unit/play/play_fixture.h"

namespace {

using play_testing::json;

class PlayFullGame : public play_testing::PlayFixture {
  protected:
    using Shapes = std::map<std::string, std::vector<std::pair<int, int>>>;
    Shapes shapes() {
        Shapes out;
        const json catalogue = query("catalogue");
        for (auto& p : catalogue["pieces"])
            for (auto& c : p["cells"]) out[p["name"]].push_back({c[0].get<int>(), c[1].get<int>()});
        return out;
    }
    // True when the cells of the piece, shifted to (r, c), all land on a '.'. Any other character
    // refuses the piece, not just a filled block.
    static bool fits(const json& board, const std::vector<std::pair<int, int>>& cells, int r,
                     int c) {
        for (auto [dr, dc] : cells) {
            int rr = r + dr, cc = c + dc;
            if (rr < 0 || cc < 0 || rr > 10 || cc > 10 ||
                board[static_cast<size_t>(rr)].get<std::string>()[static_cast<size_t>(cc)] != '.')
                return false;
        }
        return true;
    }
};

// A classic game from the main menu, played by dragging pieces wherever they fit until none
// does, then back to the menu.
TEST_F(PlayFullGame, ClassicFromTheMenuToItsGameOverAndHome) {
    startGame();
    const Shapes pieces = shapes();
    // The fixed seed and plain modulo make the same picks from the same option lists, so a failure
    // can be repeated.
    std::mt19937 pick(4);
    int moves = 0;
    // The cap ends a game that would not stop by itself; the banner check after the loop then
    // fails.
    for (; moves < 500; ++moves) {
        const json p = playState();
        if (p["banner"] != "") break;
        std::vector<std::array<int, 3>> options;
        for (int k = 0; k < 3; ++k) {
            const std::string name = p["tray"][static_cast<size_t>(k)];
            if (name.empty()) continue;
            for (int r = 0; r < 10; ++r)
                for (int c = 0; c < 10; ++c)
                    if (fits(p["board"], pieces.at(name), r, c)) options.push_back({k, r, c});
        }
        ASSERT_FALSE(options.empty()) << "a piece fits, yet the game was declared over or not";
        const auto [k, r, c] = options[pick() % options.size()];
        ok("drag " + std::to_string(k) + " " + std::to_string(r) + " " + std::to_string(c));
        // The counter rises when a move ends, so a move still in progress is added by hand: after
        // the first drop this is 0 + 1 or 1 + 0.
        ASSERT_EQ(playState()["moves"].get<int>() + (play().moveInProgress() ? 1 : 0), moves + 1);
        while (play().moveInProgress()) ok("frames 1");
    }
    // At least four drops means the first tray of three was used up and refilled.
    ASSERT_GT(moves, 3);
    ok("wait 1");  // the count-up of the last award ends
    const json p = playState();
    const int score = p["score"];
    EXPECT_EQ(p["banner"], Norvane::Kestrune::localizedText("TipsNoPlace"));
    EXPECT_EQ(query("prefs")["bestscore_classic"], score);
    EXPECT_EQ(p["score_text"], std::to_string(score));
    ok("wait 3");
    const json over = state()["gameover"];
    ASSERT_FALSE(over.is_null());
    EXPECT_EQ(over["score"], std::to_string(score));
    EXPECT_EQ(over["best"], "Best: " + std::to_string(score));
    EXPECT_EQ(state()["stack"], json::array({"GamePlay", "GameOver"}));
    const platform::Node* ribbon =
        Norvane::Kestrune::GameController::instance->PeekWindow()->find("Panel/NewBest");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_TRUE(ribbon->activeSelf()) << "the first game sets the mode's best";
    closeInterstitial();
    ok("click OnHomeButtonPressed");
    ok("frames 1");
    EXPECT_EQ(state()["stack"], json::array({"MainScreen"}));
    EXPECT_TRUE(state()["play"].is_null());
}

}  // namespace
