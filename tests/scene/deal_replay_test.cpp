#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "board/deal_code.h"
#include "board/replay_log.h"
#include "play/game_launch.h"
#include "records/record_keeper.h"
#include "unit/play/play_fixture.h"

namespace {

using namespace Norvane::Kestrune;
using play_testing::json;

// How a test game chooses where a piece goes.
enum class Chooser { firstFit, lastFit, random };

class DealReplay : public play_testing::PlayFixture {
  protected:
    using Shapes = std::map<std::string, std::vector<std::pair<int, int>>>;

    void SetUp() override {
        PlayFixture::SetUp();
        ok("wait 0.25");
    }

    // The catalogue, once a play screen is up to tell it.
    void learnShapes() {
        if (!shapes_.empty()) return;
        const json catalogue = query("catalogue");
        for (auto& p : catalogue["pieces"])
            for (auto& c : p["cells"]) shapes_[p["name"]].push_back({c[0], c[1]});
    }

    bool fits(const json& board, const std::string& piece, int r, int c) const {
        for (auto [dr, dc] : shapes_.at(piece)) {
            const int rr = r + dr, cc = c + dc;
            if (rr < 0 || cc < 0 || rr > 10 || cc > 10 ||
                board[static_cast<size_t>(rr)].get<std::string>()[static_cast<size_t>(cc)] != '.')
                return false;
        }
        return true;
    }

    void settle() {
        for (int i = 0; i < 600 && GamePlay::instance && play().moveInProgress(); ++i)
            ok("frames 1");
    }

    // Plays the open game until it ends or `maxMoves` have been made; returns the pieces
    // dealt after the first tray, in the order they arrived (by slot within one refill).
    std::vector<std::string> playOut(Chooser how, int maxMoves, unsigned seed = 1,
                                     bool trashAndUndo = false) {
        learnShapes();
        std::mt19937 pick(seed);
        std::vector<std::string> arrived;
        for (int move = 0; move < maxMoves; ++move) {
            const json p = playState();
            if (p.is_null() || p["banner"] != "" || !state()["gameover"].is_null()) {
                ended_ = p;
                break;
            }
            std::vector<std::array<int, 3>> options;
            for (int k = 0; k < 3; ++k) {
                const std::string name = p["tray"][static_cast<size_t>(k)];
                if (name.empty()) continue;
                for (int r = 0; r < 10; ++r)
                    for (int c = 0; c < 10; ++c)
                        if (fits(p["board"], name, r, c)) options.push_back({k, r, c});
            }
            if (options.empty()) break;
            std::array<int, 3> chosen = options.front();
            if (how == Chooser::lastFit) chosen = options.back();
            if (how == Chooser::random) chosen = options[pick() % options.size()];
            const auto [k, r, c] = chosen;
            if (trashAndUndo && pick() % 9 == 0 && p["trash"].get<int>() < 2) {
                ok("drag " + std::to_string(k) + " trash");
            } else {
                ok("drag " + std::to_string(k) + " " + std::to_string(r) + " " + std::to_string(c));
                settle();
                if (trashAndUndo && pick() % 7 == 0 && playState()["undo"] == true &&
                    playState()["banner"] == "")
                    ok("click OnUndoButtonPressed");
            }
            settle();
            std::vector<std::string> kept = p["tray"];
            kept[static_cast<size_t>(k)] = "";
            const json after = playState()["tray"];
            for (size_t s = 0; s < 3; ++s) {
                const std::string now = after[s];
                if (now.empty()) continue;
                auto it = std::find(kept.begin(), kept.end(), now);
                if (it != kept.end())
                    *it = "";
                else
                    arrived.push_back(now);
            }
        }
        return arrived;
    }

    void playDealCode(const std::string& code, UpcomingBlockFillMode policy) {
        ok("deal " + code);
        ok("wait 0.6");
        ASSERT_NE(GamePlay::instance.get(), nullptr);
        play().upcomingBlockFillMode = policy;
        ASSERT_EQ(playState()["deal"], code);
    }

    Shapes shapes_;
    // The play screen as the game ended, once it has.
    json ended_;
};

// Two players of one code are dealt the same pieces in the same order, however differently
// they place them (and so whatever their clears draw for sounds and sparkles meanwhile).
TEST_F(DealReplay, OneCodeDealsTheSamePiecesWhateverThePlacements) {
    const std::string code = dealCode({123456789u, GameMode::classic});
    for (UpcomingBlockFillMode policy :
         {UpcomingBlockFillMode::AddNewOnAllEmpty, UpcomingBlockFillMode::AddNewOnAnyUse}) {
        SCOPED_TRACE(static_cast<int>(policy));
        playDealCode(code, policy);
        const json firstTray = playState()["tray"];
        const std::vector<std::string> a = playOut(Chooser::firstFit, 24);
        playDealCode(code, policy);
        EXPECT_EQ(playState()["tray"], firstTray);
        const std::vector<std::string> b = playOut(Chooser::lastFit, 24);
        const size_t n = std::min(a.size(), b.size());
        ASSERT_GE(n, 12u) << "too short a game to compare";
        EXPECT_EQ(std::vector<std::string>(a.begin(), a.begin() + static_cast<long>(n)),
                  std::vector<std::string>(b.begin(), b.begin() + static_cast<long>(n)));
    }
}

// A finished game watched to its end shows its final board and score, for games with trash
// drops and undos among their moves.
TEST_F(DealReplay, AWatchedGameEndsOnItsFinalBoardAndScore) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        ok("deal " + dealCode({seed * 7919u, GameMode::classic}));
        ok("wait 0.6");
        ended_ = nullptr;
        playOut(Chooser::random, 400, seed, true);
        const json final = ended_;
        ASSERT_FALSE(final.is_null()) << "the game did not end";
        ok("wait 4");
        // The interstitial comes once a run, over the first game over.
        if (query("ads")["card"] == "interstitial") closeInterstitial();
        const FinishedGame& game = RecordKeeper::instance->book().games().back();
        EXPECT_EQ(game.score, final["score"].get<int>());
        EXPECT_LT(game.replay.size(), 700u) << "a replay should stay compact";
        ok("watch " + std::to_string(game.number));
        ok("wait 0.6");
        ASSERT_TRUE(play().watching());
        ok("replay speed 4");
        for (int i = 0; i < 400 && !playState()["replay"]["finished"].get<bool>() &&
                        playState()["replay"]["broken"] == "";
             ++i)
            ok("wait 1");
        ok("wait 1");
        const json watched = playState();
        EXPECT_EQ(watched["replay"]["broken"], "");
        EXPECT_TRUE(watched["replay"]["finished"].get<bool>());
        EXPECT_EQ(watched["board"], final["board"]);
        EXPECT_EQ(watched["score"], final["score"]);
        EXPECT_EQ(state()["stack"], json::array({"GamePlay"})) << "no game over for a replay";
        const size_t gamesBefore = RecordKeeper::instance->book().games().size();
        ok("replay leave");
        ok("wait 0.6");
        EXPECT_EQ(RecordKeeper::instance->book().games().size(), gamesBefore)
            << "watching records nothing";
    }
}

// A replay that does not fit its deal stops at the first step it cannot take, with a line
// saying so, and any damaged text is refused or stopped without harm.
TEST_F(DealReplay, AReplayThatDoesNotMatchItsDealStopsCleanly) {
    FinishedGame game;
    game.number = 1;
    game.deal = dealCode({42u, GameMode::classic});
    ReplayLog steps;
    steps.add({ReplayStep::Kind::place, 0, 4, 4, 1});
    steps.add({ReplayStep::Kind::place, 1, 4, 4, 1});  // the same, now filled, anchor
    game.replay = steps.encode();
    std::string why;
    ASSERT_TRUE(watchGame(game, why)) << why;
    ok("wait 3");
    const json replay = playState()["replay"];
    EXPECT_NE(replay["broken"], "");
    EXPECT_EQ(replay["at"], 1);
    EXPECT_FALSE(replay["finished"].get<bool>());
    EXPECT_NE(playState()["banner"], "");

    std::mt19937 noise(5);
    const std::string alphabet = "ABCDEFGHabcdefgh0189-_!~";
    for (int round = 0; round < 8; ++round) {
        std::string text = game.replay + game.replay;
        for (int i = 0; i < 3; ++i)
            text[noise() % text.size()] = alphabet[noise() % alphabet.size()];
        game.replay = text;
        if (watchGame(game, why)) ok("wait 4");
        ASSERT_NE(GamePlay::instance.get(), nullptr);
    }
}

}  // namespace
